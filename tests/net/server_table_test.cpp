/*
 * These tests drive a ServerTable directly. Each table is built from a lobby plan of seat kinds
 * and a seed, and its moves go in through receive, which returns an empty string when it accepts a
 * move and a refusal text when it does not. What each seat is sent is collected with takeOutbox
 * and read as JSON. When no seat is asked to act, the tests move the table on by passing its
 * nextEvent to advanceTo.
 */
#include "net/server_table.h"

#include <gtest/gtest.h>

#include <array>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>

#include "game/base/cards.h"
#include "net/seat_choice.h"
#include "tests/net/json_texts.h"
#include "tests/net/secrets.h"

namespace varnel::net {
namespace {

using nlohmann::json;

// Seats are numbered from 1, so the first kind fills seats[1] and seats[0] is never set; four
// kinds fill seats 1 to 4.
LobbyTable tableOf(std::initializer_list<SeatKind> kinds) {
    LobbyTable plan;
    int p = 1;
    for (const SeatKind kind : kinds) plan.seats[static_cast<std::size_t>(p++)].kind = kind;
    return plan;
}

// Four people play hands through the table's messages alone: each acts on the last table it
// was sent (passing, naming hearts when forced, playing the first card the table takes), and
// no message to a seat names a card another seat holds.
TEST(ServerTable, FourPeoplePlayHandsByMessagesAndSeeNoOtherHand) {
    ServerTable table(
        tableOf({SeatKind::Person, SeatKind::Person, SeatKind::Person, SeatKind::Person}), 11, 0.0);
    // Indexed by seat 1 to 4, with index 0 unused; a null entry means the seat has no table left
    // to act on.
    json last[5];
    int hands = 0, refusals = 0;
    ASSERT_EQ(table.receive(1, StartTable{}), "");
    // The step cap makes a stuck table fail the test instead of hanging it; the loop ends once
    // three results are counted.
    for (int step = 0; step < 5000 && hands < 3; ++step) {
        for (const SeatMessage& m : table.takeOutbox()) {
            const json message = json::parse(m.text);
            if (message["type"] != "table") continue;
            const std::set<std::string> texts = testing::textsOf(message);
            // Every table message is checked against the cards that the current state hides from
            // the seat it is sent to.
            for (const std::string& card : testing::hiddenFrom(table.state(), m.seat)) {
                ASSERT_EQ(texts.count(card), 0u) << "seat " << m.seat << " is sent " << card;
            }
            last[m.seat] = message;
        }
        bool acted = false;
        // At most one seat acts per step, so new messages are read before the next move is made.
        for (int seat = 1; seat <= kPlayers && !acted; ++seat) {
            if (last[seat].is_null()) continue;
            const json& panels = last[seat]["panels"];
            if (panels["bid"]) {
                acted = table.receive(seat, MakeBid{0}).empty();
            } else if (panels["trump"]) {
                acted = table.receive(seat, NameTrump{1}).empty();
            } else if (panels["play"]) {
                // Cards are tried in the order of the seat's own list; each refusal is counted and
                // the next card is tried.
                for (const json& card : last[seat]["state"]["List2"][std::to_string(seat)]) {
                    if (table.receive(seat, PlayCard{card.get<std::string>()}).empty()) {
                        acted = true;
                        break;
                    }
                    ++refusals;
                }
            } else if (panels["result"] && seat == 1) {
                ++hands;
                acted = table.receive(seat, DealNext{}).empty();
            }
            // Clearing the seat's last table stops it acting twice on the same table before a new
            // one arrives.
            if (acted) last[seat] = json();
        }
        // When no seat could act, a timed event must be pending; if none is, the table is stuck
        // and the test fails.
        if (!acted) {
            const auto next = table.nextEvent();
            ASSERT_TRUE(next) << "the table waits and nobody is asked anything";
            table.advanceTo(*next);
        }
    }
    EXPECT_EQ(hands, 3);
    EXPECT_GT(refusals, 0) << "some first cards may not be played: following suit is checked";
}

// Plays the table's hand to its result, each person's seat making the rules' move as soon as
// it is asked; the last table each seat was sent, by seat.
std::array<json, 5> playToResult(ServerTable& table) {
    std::array<json, 5> last;
    for (int step = 0; step < 10000 && !table.handScored(); ++step) {
        int seat = 0;
        // While the table shows a message, no seat is picked, so the loop advances the clock
        // instead.
        for (int p = 1; p <= kPlayers && seat == 0 && !table.table().messageOpen(); ++p) {
            const Asked asked = table.asked(p);
            if (asked.bid || asked.trump || asked.play) seat = p;
        }
        if (seat == 0) {
            const auto next = table.nextEvent();
            if (!next) break;
            table.advanceTo(*next);
            continue;
        }
        const std::optional<ClientMessage> move =
            rulesChoice(table.state(), seat, table.asked(seat));
        // A missing or refused move ends the loop early, and the caller's handScored check then
        // fails.
        if (!move || !table.receive(seat, *move).empty()) break;
    }
    // The outbox is drained only here, so each entry holds the last table that seat was sent.
    for (const SeatMessage& m : table.takeOutbox()) {
        const json message = json::parse(m.text);
        if (message["type"] == "table") last[static_cast<std::size_t>(m.seat)] = message;
    }
    return last;
}

// Only the seat whose turn it is to deal, or the host, deals the next hand, and the table says
// so to each seat; when neither of them is at the table, whoever is there deals.
TEST(ServerTable, TheNextDealerOrTheHostDeals) {
    ServerTable table(
        tableOf({SeatKind::Person, SeatKind::Person, SeatKind::Person, SeatKind::Person}), 4, 0.0);
    table.setPeople(1, {false, true, true, true, true});
    ASSERT_EQ(table.receive(1, StartTable{}), "");
    playToResult(table);
    ASSERT_TRUE(table.handScored());
    // A Deals of 0 is read as seat 4 having dealt; next is dealt % 4 + 1, so dealt 4 gives 1 and
    // dealt 2 gives 3.
    const int dealt = table.state().Deals == 0 ? 4 : table.state().Deals;
    const int next = dealt % 4 + 1;
    ASSERT_NE(next, 1) << "a seed whose next dealer is not the host shows more";
    const struct {
        const char* about;
        std::array<bool, 5> present;
        std::set<int> dealers;
    } cases[] = {
        {"everyone there", {false, true, true, true, true}, {1, next}},
        {"the host away", {false, false, true, true, true}, {1, next}},
        {"the host and the next dealer away",
         {false, false, next == 2 ? false : true, next == 3 ? false : true,
          next == 4 ? false : true},
         {1, 2, 3, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.about);
        table.setPeople(1, c.present);
        // Each seat is sent its table again so that the outbox reflects the new presence.
        for (int p = 1; p <= kPlayers; ++p) table.resend(p);
        std::array<json, 5> last;
        for (const SeatMessage& m : table.takeOutbox()) {
            const json message = json::parse(m.text);
            if (message["type"] == "table") last[static_cast<std::size_t>(m.seat)] = message;
        }
        for (int p = 1; p <= kPlayers; ++p) {
            const bool dealer = c.dealers.count(p) != 0;
            EXPECT_EQ(table.mayDeal(p), dealer) << "seat " << p;
            ASSERT_FALSE(last[static_cast<std::size_t>(p)].is_null()) << "seat " << p << " is told";
            EXPECT_EQ(last[static_cast<std::size_t>(p)]["panels"]["deal"], dealer) << "seat " << p;
        }
    }
    // With everyone present again, a third seat's DealNext is refused and leaves the result up;
    // the next dealer's DealNext is taken and starts a hand.
    table.setPeople(1, {false, true, true, true, true});
    const int other = next == 2 ? 3 : 2;  // neither the host nor the next dealer
    EXPECT_EQ(table.receive(other, DealNext{}), "It is not this seat's turn to deal");
    EXPECT_TRUE(table.handScored());
    EXPECT_EQ(table.receive(next, DealNext{}), "");
    EXPECT_FALSE(table.handScored());
}

TEST(ServerTable, RefusesWhatIsNotTheSeatsToDo) {
    ServerTable table(
        tableOf({SeatKind::Standard, SeatKind::Person, SeatKind::Expert, SeatKind::Person}), 5,
        0.0);
    // The refusals come in order: a start from a computer's seat, a deal before any hand, and a
    // play out of turn; seat 2's start is then accepted, and a second start is refused.
    EXPECT_EQ(table.receive(1, StartTable{}), "This seat is not a person's");
    EXPECT_EQ(table.receive(2, DealNext{}), "There is no hand to deal yet");
    EXPECT_EQ(table.receive(2, PlayCard{"10h"}), "It is not this seat's turn to play");
    EXPECT_EQ(table.receive(2, StartTable{}), "");
    EXPECT_EQ(table.receive(4, StartTable{}), "The game has started");
    EXPECT_EQ(table.receive(4, Hello{1, "Eve"}), "This message is for the lobby, not for a table");
    // On to the first bid of a person: the other person may not bid for it.
    for (int guard = 0; guard < 1000 && !table.state().shown.bidPanel; ++guard) {
        table.advanceTo(*table.nextEvent());
    }
    ASSERT_TRUE(table.state().shown.bidPanel);
    const int asked = table.table().seatToAct();
    // Seats 2 and 4 are the only people, so the other person is whichever of them is not asked.
    const int other = asked == 2 ? 4 : 2;
    EXPECT_EQ(table.receive(other, MakeBid{3}), "It is not this seat's turn to bid");
    EXPECT_EQ(table.receive(asked, NameTrump{2}), "It is not this seat's turn to name trump");
    EXPECT_EQ(table.receive(asked, MakeBid{0}), "");
}

}  // namespace
}  // namespace varnel::net
