/*
 * Runs one server table: a Table driven by its own TableHost, with people's messages checked
 * against whose turn it is before they reach the table. receive checks each move. While an
 * announcement is up, the move is only checked and then kept, and makeHeldMoves makes it after
 * advanceTo moves the clock on. takeOutbox gathers refused held moves, then announcements, then
 * each person seat's table text. host_.changed marks that tables may need sending, and lastSent_
 * keeps a seat from being sent the same text twice.
 */
#include "net/server_table.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <utility>

#include "game/base/cards.h"
#include "game/base/random_source.h"
#include "game/expert/computer_players.h"
#include "game/json/table_json.h"
#include "game/rules/computer_turn.h"
#include "game/rules/hand_valuation.h"
#include "game/rules/person_play.h"
#include "net/seat_view.h"

namespace varnel::net {
namespace {

using nlohmann::json;

// Whether the bid dialog or the trump dialog waits for `seat`.
bool waitsFor(const Table& table, int seat, bool Shown::*panel) {
    // A panel waits for a seat only when it is shown, the table names that seat to act, and the
    // table is not in demo mode.
    return table.state().shown.*panel && table.seatToAct() == seat && !table.state().DemoMode;
}

}  // namespace

ServerTable::ServerTable(const LobbyTable& plan, std::uint64_t seed, double startTime,
                         TableHost::Away away)
    : host_(startTime, std::move(away)), table_(host_, std::make_unique<SeededRandom>(seed)) {
    // The host is attached and the expert seats set before programStart runs the table.
    host_.attach(table_);
    ExpertSeats experts;
    for (int p = 1; p <= kPlayers; ++p) {
        experts.seat[p] = plan.seats[static_cast<std::size_t>(p)].kind == SeatKind::Expert;
    }
    // Expert seats are handed to the table only when at least one seat is an expert's.
    if (experts.any()) table_.setExpertSeats(experts);
    table_.addObserver(counter_);
    table_.programStart();
    for (int p = 1; p <= kPlayers; ++p) {
        table_.state().personSeat[p] =
            plan.seats[static_cast<std::size_t>(p)].kind == SeatKind::Person;
    }
}

std::string ServerTable::receive(int seat, const ClientMessage& message) {
    if (!personsSeat(table_.state(), seat)) return "This seat is not a person's";
    // While a message is open, take only checks the move. A move that passes is kept and replaces
    // any move that seat had kept before.
    const bool announcing = table_.messageOpen();
    std::string why = take(seat, message, !announcing);
    if (why.empty() && announcing) held_[seat] = message;
    return why;
}

std::string ServerTable::take(int seat, const ClientMessage& message, bool act) {
    const TableState& s = table_.state();
    if (std::holds_alternative<StartTable>(message)) {
        if (!s.shown.startButton) return "The game has started";
        if (act) table_.startGameClicked();
    } else if (std::holds_alternative<DealNext>(message)) {
        if (!s.shown.resultPanel) return "There is no hand to deal yet";
        if (!mayDeal(seat)) return "It is not this seat's turn to deal";
        if (act) table_.okClicked(2);
    } else if (const auto* bid = std::get_if<MakeBid>(&message)) {
        if (!waitsFor(table_, seat, &Shown::bidPanel)) return "It is not this seat's turn to bid";
        // A bid of 0 is a pass and is never refused here. Any other bid must beat the high bid:
        // with the high bid at 3, a 3 is refused and a 4 is taken.
        if (bid->bid != 0 && bid->bid <= highBid(s)) return "A bid must be above the high bid";
        if (act) {
            // The OK of the bid dialog is 0, the trump dialog's is 1 and the result panel's is 2,
            // the same numbers the client's okClicked sends.
            table_.selectBidOption(bid->bid == 0 ? kPassOption : bid->bid);
            table_.okClicked(0);
        }
    } else if (const auto* trump = std::get_if<NameTrump>(&message)) {
        if (!waitsFor(table_, seat, &Shown::trumpPanel))
            return "It is not this seat's turn to name trump";
        if (act) {
            table_.selectTrump(trump->suit);
            table_.okClicked(1);
        }
    } else if (const auto* card = std::get_if<PlayCard>(&message)) {
        return play(seat, card->card, act);
    } else {
        return "This message is for the lobby, not for a table";
    }
    return {};
}

std::string ServerTable::play(int seat, const std::string& card, bool act) {
    const TableState& s = table_.state();
    if (!table_.personToPlay() || s.CurrentPlayer != seat)
        return "It is not this seat's turn to play";
    // The search goes through the seat's hand positions while they are below both the hand's count
    // and kHandSize. A card matches only if its picture slot is visible.
    for (int k = 0; k < s.List2[seat].count() && k < kHandSize; ++k) {
        const int slot = handSlot(seat, k);
        if (s.List2[seat].at(k) == card && s.Image1[slot].visible) {
            if (!personMayPlay(s, slot, seat))
                return "This card may not be played: follow suit or play trump";
            if (act) table_.pictureClicked(slot);
            return {};
        }
    }
    return "This seat does not hold this card";
}

void ServerTable::makeHeldMoves() {
    // Seats are tried in order 1 to 4. The loop stops as soon as a message opens again, and the
    // moves still kept wait for the next advanceTo.
    for (int p = 1; p <= kPlayers && !table_.messageOpen(); ++p) {
        if (!held_[p]) continue;
        // The kept move is cleared before it is taken, so each kept move is tried once only.
        const ClientMessage move = *std::exchange(held_[p], std::nullopt);
        if (std::string why = take(p, move, true); !why.empty()) {
            // A refused kept move queues an error for that seat and forces its table to be sent
            // again, so its window shows the table as it now stands.
            refusals_.push_back({p, json{{"type", "error"}, {"text", why}}.dump()});
            resend(p);
        }
    }
}

void ServerTable::advanceTo(double time) {
    host_.advanceTo(time);
    // The pause of an announcement may end as the clock moves on, so kept moves are tried after
    // every advance.
    makeHeldMoves();
}

void ServerTable::resend(int seat) {
    if (seat < 1 || seat > kPlayers) return;
    // Clearing the last text makes the next table text differ from it, and setting changed makes
    // takeOutbox build the texts at all.
    lastSent_[seat].clear();
    host_.changed = true;
}

Asked ServerTable::asked(int seat) const {
    return {waitsFor(table_, seat, &Shown::bidPanel), waitsFor(table_, seat, &Shown::trumpPanel),
            table_.personToPlay() && table_.state().CurrentPlayer == seat};
}

void ServerTable::setPeople(int hostSeat, const std::array<bool, 5>& present) {
    // Nothing changed: no seat is sent its table again.
    if (hostSeat == hostSeat_ && present == present_) return;
    hostSeat_ = hostSeat;
    present_ = present;
    host_.changed = true;  // who may deal may have changed
}

void ServerTable::setStandIn(int seat, bool standIn) {
    if (seat < 1 || seat > kPlayers || standIn_[static_cast<std::size_t>(seat)] == standIn) return;
    standIn_[static_cast<std::size_t>(seat)] = standIn;
    host_.changed = true;
}

bool ServerTable::mayDeal(int seat) const {
    const TableState& s = table_.state();
    if (!s.shown.resultPanel || seat < 1 || seat > kPlayers) return false;
    // The hand scored was dealt by `Deals` (0 standing for seat 4); the seat after it deals next.
    const int next = (s.Deals == 0 ? kPlayers : s.Deals) % kPlayers + 1;
    if (seat == hostSeat_ || seat == next) return true;
    const bool hostHere = hostSeat_ >= 1 && present_[static_cast<std::size_t>(hostSeat_)];
    const bool dealerHere = personsSeat(s, next) && present_[static_cast<std::size_t>(next)];
    // Any other seat may deal only when neither a connected host nor a connected person who is the
    // next dealer is there. A computer player as the next dealer never counts as there.
    return !hostHere && !dealerHere;
}

std::vector<SeatMessage> ServerTable::takeOutbox() {
    // Refusals come first, then each announcement to every person's seat, then the tables.
    std::vector<SeatMessage> out = std::exchange(refusals_, {});
    for (const std::string& text : host_.announced) {
        const std::string announcement = json{{"type", "announce"}, {"text", text}}.dump();
        for (int p = 1; p <= kPlayers; ++p) {
            if (personsSeat(table_.state(), p)) out.push_back({p, announcement});
        }
    }
    host_.announced.clear();
    // With no change, only the refusals and announcements go out.
    if (!host_.changed) return out;
    host_.changed = false;
    const TableState& s = table_.state();
    for (int p = 1; p <= kPlayers; ++p) {
        if (!personsSeat(s, p)) continue;
        // A seat a computer player keeps for its person is shown no bid, trump or play panel.
        const bool standIn = standIn_[static_cast<std::size_t>(p)];
        const json panels = {{"bid", !standIn && waitsFor(table_, p, &Shown::bidPanel)},
                             {"trump", !standIn && waitsFor(table_, p, &Shown::trumpPanel)},
                             {"play", !standIn && table_.personToPlay() && s.CurrentPlayer == p},
                             {"result", s.shown.resultPanel},
                             {"deal", mayDeal(p)},
                             {"start", s.shown.startButton},
                             {"standIn", standIn}};
        // "announcing": an announcement is up; a window takes it off once a table says not.
        // Written as its JSON would dump (keys in order), the table's state as text: a seat's
        // table is written at every change of the table, and a tree of it costs.
        const auto flag = [](bool b) { return b ? std::string("true") : std::string("false"); };
        std::string text =
            "{\"announcing\":" + flag(table_.messageOpen()) + ",\"panels\":" + panels.dump() +
            ",\"scored\":" + std::to_string(counter_.scored) + ",\"seat\":" + std::to_string(p) +
            ",\"state\":" + toJsonText(viewForSeat(s, p)) +
            ",\"toAct\":" + std::to_string(table_.seatToAct()) + ",\"type\":\"table\"}";
        // A seat whose text is the same as the one it was last sent gets nothing. A change that
        // leaves this seat's view as it was sends nothing to it.
        if (text == lastSent_[p]) continue;
        lastSent_[p] = text;
        out.push_back({p, std::move(text)});
    }
    return out;
}

}  // namespace varnel::net
