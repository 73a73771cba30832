/*
 * Plays the client's side of the table protocol for one person. hello opens the talk, and receive
 * reads each server text and answers with the texts to send back. Along the way it keeps the seat,
 * code and token, the lobby's counts and names, and the latest table view with its panels. The
 * move methods answer a JSON text to send, or "" when the move is not allowed now. answer lets
 * only one move through for each turn key, until an error opens that turn again. shown builds the
 * state the window draws, from the view turned so that the person's own seat is at place kPlayers.
 */
#include "net/table_client.h"

#include <exception>
#include <nlohmann/json.hpp>

#include "game/base/cards.h"
#include "game/json/table_json.h"
#include "game/rules/hand_valuation.h"
#include "game/rules/hint.h"
#include "game/rules/person_play.h"

namespace varnel::net {
namespace {

using nlohmann::json;

}  // namespace

std::string TableClient::hello() const {
    return json{{"type", "hello"}, {"protocol", kProtocolVersion}, {"name", plan_.name}}.dump();
}

std::vector<std::string> TableClient::receive(std::string_view text) {
    std::vector<std::string> out;
    // Once closed, every message is passed over.
    if (closed_) return out;
    // Parsing does not throw. A text that is not JSON gives a value that is not an object and is
    // passed over.
    const json message = json::parse(text, nullptr, false);
    if (!message.is_object()) return out;
    const std::string type = message.value("type", "");
    // A message of another shape than this program's is passed over: the table that follows
    // is drawn as it comes.
    try {
        if (type == "welcome") {
            // A seat already known means the connection was made again: the kept code and token
            // ask for the same seat back. rejoining_ makes a refusal of this request close the
            // client.
            if (seat_ != 0) {
                rejoining_ = true;
                out.push_back(json{{"type", "join"}, {"code", code_}, {"token", token_}}.dump());
            } else if (plan_.hosting()) {
                json seats = json::array();
                for (const SeatKind kind : plan_.seats) seats.push_back(seatKindName(kind));
                out.push_back(
                    json{{"type", "create"}, {"name", plan_.tableName}, {"seats", seats}}.dump());
            } else {
                // After the kept token was refused once, the join asks with an empty token.
                const std::string token = keptTokenRefused_ ? std::string() : plan_.token;
                out.push_back(
                    json{{"type", "join"}, {"code", plan_.code}, {"token", token}}.dump());
            }
        } else if (type == "seated") {
            rejoining_ = false;
            code_ = message.value("code", "");
            seat_ = message.value("seat", 0);
            token_ = message.value("token", "");
            // A seat outside 1..4 leaves the client unseated.
            if (seat_ < 1 || seat_ > kPlayers) seat_ = 0;
        } else if (type == "lobby") {
            onLobby(message);
        } else if (type == "table") {
            onTable(message);
        } else if (type == "announce") {
            const std::string said = message.value("text", "");
            passes_.heard(said);
            // The pass tracker hears the raw text, and the text kept for showing has the seats'
            // names put in.
            announced_.push_back(withSeatNames(said, names_));
            announcing_ = true;
        } else if (type == "error") {
            lastError_ = message.value("text", "");
            movedIn_.clear();  // the move was refused: the turn is still to answer
            // This retry happens only once, for a person who joins without hosting and has a kept
            // token.
            if (seat_ == 0 && !plan_.hosting() && !plan_.token.empty() && !keptTokenRefused_) {
                // The kept token is not one of this table's (a table of the same code that
                // has since closed and opened again): a new seat is asked for instead.
                keptTokenRefused_ = true;
                lastError_.clear();
                out.push_back(json{{"type", "join"}, {"code", plan_.code}, {"token", ""}}.dump());
                return out;
            }
            // Refused a seat (a wrong code, a full table, a table gone while the connection
            // was lost): nothing to wait for.
            if (seat_ == 0 || rejoining_) {
                closed_ = true;
                closedWhy_ = lastError_;
            }
        } else if (type == "closed") {
            closed_ = true;
            closedWhy_ = message.value("text", "The server closed the connection");
        }
    } catch (const std::exception&) {
        lastError_ = "The server sent a message this program cannot read";
    }
    return out;
}

void TableClient::onLobby(const json& message) {
    host_ = message.value("host", 0);
    started_ = message.value("started", false);
    // The counts are rebuilt from each lobby message.
    peopleWanted_ = 0;
    peopleSeated_ = 0;
    const auto seats = message.find("seats");
    if (seats == message.end() || !seats->is_array()) return;
    for (const json& seat : *seats) {
        const int n = seat.value("seat", 0);
        // Seats outside 1..4 are skipped.
        if (n < 1 || n > kPlayers) continue;
        const bool person = seat.value("kind", "") == "person";
        const std::string name = seat.value("person", "");
        if (person) ++peopleWanted_;
        if (person && seat.value("connected", false)) ++peopleSeated_;
        // Named alike in every window: by the person's name or the seat's compass point.
        names_[static_cast<std::size_t>(n)] = seatName(n, seat_, person, name);
    }
}

void TableClient::onTable(const json& message) {
    const auto state = message.find("state");
    const auto panels = message.find("panels");
    // A table without state or panels is passed over whole, and the last view stays.
    if (state == message.end() || panels == message.end() || !panels->is_object()) return;
    TableState view = stateFromJson(*state);
    const Asked asked{panels->value("bid", false), panels->value("trump", false),
                      panels->value("play", false)};
    // A dialog newly up starts with nothing chosen; the bid dialog, once the table is read,
    // with the bid the hand is worth (or the pass, for a hand worth no more than the high bid).
    const bool bidAsked = asked.bid && !asked_.bid;
    if (bidAsked) bidChoice_ = 0;
    if (asked.trump && !asked_.trump) trumpChoice_ = 0;
    asked_ = asked;
    resultUp_ = panels->value("result", false);
    mayDeal_ = panels->value("deal", false);
    standIn_ = panels->value("standIn", false);
    toAct_ = message.value("toAct", 0);
    scored_ = message.value("scored", 0);
    announcing_ = message.value("announcing", false);
    started_ = true;
    view_ = std::move(view);
    passes_.seen(*view_, toAct_);
    // The preset bid is read through shown() after the view and the panels are stored, so the hint
    // sees the new table.
    if (bidAsked && seat_ != 0) chooseBid(bidHintForPerson(shown({})).option);
}

// With no table yet, the key is "".
std::string TableClient::turn() const { return view_ ? turnKey(*view_, asked_, scored_) : ""; }

std::string TableClient::answer(std::string move) {
    // An empty move, or a second move for a turn already answered, sends nothing. An error clears
    // movedIn_, so the turn can be answered again.
    if (move.empty() || movedIn_ == turn()) return {};
    movedIn_ = turn();
    lastError_.clear();
    return move;
}

std::string TableClient::playSlot(int slot) {
    if (!mayPlay(slot)) return {};
    const TableState t = turnedView(*view_, seat_, names_);
    // The card's index in the turned hand is the slot minus place kPlayers' first hand slot.
    const std::string card(t.List2[kPlayers].at(slot - handSlot(kPlayers, 0)));
    return answer(json{{"type", "play"}, {"card", card}}.dump());
}

bool TableClient::mayPlay(int slot) const {
    if (!view_ || !asked_.play || announcing_ || closed_ || movedIn_ == turn()) return false;
    // Only the slots from handSlot(kPlayers, 0) up to, but not including, handSlot(kPlayers,
    // kHandSize) are the person's own hand.
    if (slot < handSlot(kPlayers, 0) || slot >= handSlot(kPlayers, kHandSize)) return false;
    const TableState t = turnedView(*view_, seat_, names_);
    const int k = slot - handSlot(kPlayers, 0);
    return k < t.List2[kPlayers].count() && t.Image1[slot].visible && personMayPlay(t, slot);
}

std::string TableClient::okClicked(int which) {
    if (closed_) return {};
    // A bid choice of 0 means nothing was chosen, and okClicked sends nothing then.
    if (which == 0 && asked_.bid && bidChoice_ != 0 && bidAllowed(bidChoice_)) {
        const int bid = bidChoice_ == kPassOption ? 0 : bidChoice_;
        std::string move = answer(json{{"type", "bid"}, {"bid", bid}}.dump());
        // The pass tracker is told of a bid only when it is sent.
        if (!move.empty()) passes_.sent(seat_, bid);
        return move;
    }
    if (which == 1 && asked_.trump && trumpChoice_ != 0) {
        return answer(json{{"type", "trump"}, {"suit", trumpChoice_}}.dump());
    }
    if (which == 2 && mayDeal()) return answer(json{{"type", "deal"}}.dump());
    return {};
}

bool TableClient::bidAllowed(int option) const {
    if (option == kPassOption) return true;
    // Bids run from 2 to 5 and must beat the high bid: with the high bid at 3, only 4 and 5 are
    // allowed.
    return view_ && option >= 2 && option <= 5 && option > highBid(*view_);
}

std::string TableClient::closeClicked() const {
    if (!isHost() || closed_) return {};
    return json{{"type", "close"}}.dump();
}

std::string TableClient::startClicked() {
    // Start is sent only before any table has arrived.
    if (!isHost() || view_) return {};
    return json{{"type", "start"}}.dump();
}

int TableClient::placeToAct() const {
    // The answer is 0 when there is no seat or the seat to act is outside 1..4.
    return toAct_ >= 1 && toAct_ <= kPlayers && seat_ ? placeOf(toAct_, seat_) : 0;
}

std::string TableClient::lobbyLine() const {
    if (seat_ == 0) return "Joining the table…";
    // One line the message line shows in its own type: the join code is on the status line.
    return std::to_string(peopleSeated_) + " of " + std::to_string(peopleWanted_) +
           " people seated" +
           (isHost() ? ": Start Game when all are here" : ": waiting for the host");
}

TableState TableClient::shown(const std::string& cardsDir) const {
    TableState t;
    if (view_ && seat_) {
        t = turnedView(*view_, seat_, names_);
        // The panels follow the server's flags, not the view's own. The start button is never
        // shown once a table has arrived.
        t.shown.startButton = false;
        t.shown.bidPanel = asked_.bid;
        t.shown.trumpPanel = asked_.trump;
        t.shown.resultPanel = resultUp_;
        for (int team = 1; team <= 2; ++team)
            t.shown.gameWins[team] = resultUp_ && !t.GameWins[team].empty();
        t.Option2 = asked_.bid ? bidChoice_ : 0;
        // Only while trump is asked does the person's choice take the place of the view's own
        // trump choice.
        if (asked_.trump) t.Option1 = trumpChoice_;
    } else {
        // Before the game, the captions are the seats' names by place around this person's seat.
        for (int place = 1; place <= kPlayers && seat_; ++place) {
            t.Command1[place] = names_[static_cast<std::size_t>(seatAt(place, seat_))];
        }
        t.shown.startButton = isHost();
        t.GameDisplay = lobbyLine();
    }
    t.CardsDir = cardsDir;
    // Only place kPlayers is marked as a person's, the place where the window draws its own
    // player.
    t.personSeat = {};
    t.personSeat[kPlayers] = true;
    return t;
}

}  // namespace varnel::net
