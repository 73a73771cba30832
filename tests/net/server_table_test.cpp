#include "net/server_table.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "game/base/cards.h"
#include "tests/net/json_texts.h"
#include "tests/net/secrets.h"

namespace varnel::net {
namespace {

using nlohmann::json;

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
    json last[5];
    int hands = 0, refusals = 0;
    ASSERT_EQ(table.receive(1, StartTable{}), "");
    for (int step = 0; step < 5000 && hands < 3; ++step) {
        for (const SeatMessage& m : table.takeOutbox()) {
            const json message = json::parse(m.text);
            if (message["type"] != "table") continue;
            const std::set<std::string> texts = testing::textsOf(message);
            for (const std::string& card : testing::hiddenFrom(table.state(), m.seat)) {
                ASSERT_EQ(texts.count(card), 0u) << "seat " << m.seat << " is sent " << card;
            }
            last[m.seat] = message;
        }
        bool acted = false;
        for (int seat = 1; seat <= kPlayers && !acted; ++seat) {
            if (last[seat].is_null()) continue;
            const json& panels = last[seat]["panels"];
            if (panels["bid"]) {
                acted = table.receive(seat, MakeBid{0}).empty();
            } else if (panels["trump"]) {
                acted = table.receive(seat, NameTrump{1}).empty();
            } else if (panels["play"]) {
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
            if (acted) last[seat] = json();
        }
        if (!acted) {
            const auto next = table.nextEvent();
            ASSERT_TRUE(next) << "the table waits and nobody is asked anything";
            table.advanceTo(*next);
        }
    }
    EXPECT_EQ(hands, 3);
    EXPECT_GT(refusals, 0) << "some first cards may not be played: following suit is checked";
}

TEST(ServerTable, RefusesWhatIsNotTheSeatsToDo) {
    ServerTable table(
        tableOf({SeatKind::Standard, SeatKind::Person, SeatKind::Expert, SeatKind::Person}), 5,
        0.0);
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
    const int other = asked == 2 ? 4 : 2;
    EXPECT_EQ(table.receive(other, MakeBid{3}), "It is not this seat's turn to bid");
    EXPECT_EQ(table.receive(asked, NameTrump{2}), "It is not this seat's turn to name trump");
    EXPECT_EQ(table.receive(asked, MakeBid{0}), "");
}

}  // namespace
}  // namespace varnel::net
