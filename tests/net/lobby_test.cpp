/*
 * Exercises the Lobby. Opening a table seats its host, and joining by a typed code fills the next
 * person's seat until none is left. A seat token gives a seat back after leaving, while unknown
 * codes and tables past the limit are refused. Given first letters decide how codes begin.
 */
#include "net/lobby.h"

#include <gtest/gtest.h>

#include <set>

#include "game/base/random_source.h"
#include "net/join_code.h"

namespace varnel::net {
namespace {

struct LobbyFixture : ::testing::Test {
    SeededRandom random{5};
    // The first argument caps this lobby at two tables, as the refusal of a third open shows.
    Lobby lobby{2, [this](int n) { return randomWhole(random, n) - 1; }};
    const CreateTable twoPeople{
        "Friday", {SeatKind::Standard, SeatKind::Person, SeatKind::Expert, SeatKind::Person}};
};

TEST_F(LobbyFixture, PeopleTakeThePersonsSeatsInOrderUntilTheTableIsFull) {
    const Lobby::Taken host = lobby.open(twoPeople, "Ana");
    ASSERT_TRUE(host.ok()) << host.refusal;
    // Seats count from 1 in the order of the kinds, so Standard, Person, Expert, Person puts the
    // host in seat 2 and leaves seat 4 for the next person.
    EXPECT_EQ(host.seat, 2);
    EXPECT_EQ(host.token.size(), static_cast<std::size_t>(Lobby::kTokenLength));

    // The code as a person types it.
    std::string typed = host.code;
    // Codes are capital letters, so shifting each by 'a' - 'A' lowers it; with the hyphen after
    // the fourth letter, "HKTRMPWA" becomes "hktr-mpwa".
    for (char& c : typed) c = static_cast<char>(c - 'A' + 'a');
    typed.insert(4, "-");
    const Lobby::Taken guest = lobby.join(typed, "", "Ben");
    ASSERT_TRUE(guest.ok()) << guest.refusal;
    EXPECT_EQ(guest.seat, 4);
    EXPECT_NE(guest.token, host.token);

    // Both Person seats are held, so a third person with no token is turned away.
    const Lobby::Taken third = lobby.join(host.code, "", "Cy");
    EXPECT_FALSE(third.ok());
    EXPECT_EQ(third.refusal, "The table is full");
    EXPECT_EQ(lobby.find(host.code)->seats[4].person, "Ben");
}

TEST_F(LobbyFixture, ASeatTokenGivesTheSeatBack) {
    const Lobby::Taken host = lobby.open(twoPeople, "Ana");
    const Lobby::Taken guest = lobby.join(host.code, "", "Ben");
    // Leaving keeps the seat for its holder, only marked not connected.
    lobby.leave(host.code, guest.seat);
    EXPECT_FALSE(lobby.find(host.code)->seats[4].connected);

    const Lobby::Taken back = lobby.join(host.code, guest.token, "Ben");
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(back.seat, 4);
    EXPECT_TRUE(lobby.find(host.code)->seats[4].connected);
    // A wrong token reclaims nothing, and with both Person seats held there is no seat free.
    EXPECT_FALSE(lobby.join(host.code, "NotTheToken", "Eve").ok());
}

TEST_F(LobbyFixture, RefusesWrongCodesAndTablesBeyondItsMost) {
    const Lobby::Taken first = lobby.open(twoPeople, "Ana");
    ASSERT_TRUE(first.ok());
    const std::string cut = first.code.substr(0, 7);
    for (const std::string& code :
         {std::string(), std::string("ACDEFGHJ"), std::string("0000"), cut}) {
        const Lobby::Taken wrong = lobby.join(code, "", "Eve");
        EXPECT_FALSE(wrong.ok()) << code;
        EXPECT_EQ(wrong.refusal, "No table has this join code") << code;
    }
    ASSERT_TRUE(lobby.open(twoPeople, "Ben").ok());
    EXPECT_EQ(lobby.open(twoPeople, "Cy").refusal, "This server holds as many tables as it may");
    lobby.close(first.code);
    // Closing the first table frees room for one more, leaving two open.
    EXPECT_TRUE(lobby.open(twoPeople, "Cy").ok());
    EXPECT_EQ(lobby.tables(), 2);
}

TEST(Lobby, GivenFirstLettersMakesOnlyCodesThatStartWithThem) {
    SeededRandom random{7};
    // Room for 300 tables, and every code must start with 'M' or 'Q'.
    Lobby lobby{300, [&random](int n) { return randomWhole(random, n) - 1; }, "MQ"};
    const CreateTable table{
        "Load", {SeatKind::Person, SeatKind::Person, SeatKind::Standard, SeatKind::Standard}};
    std::set<char> first;
    for (int i = 0; i < 300; ++i) {
        const Lobby::Taken taken = lobby.open(table, "Host");
        ASSERT_TRUE(taken.ok()) << taken.refusal;
        ASSERT_EQ(typedJoinCode(taken.code), taken.code);
        first.insert(taken.code[0]);
        ASSERT_TRUE(lobby.join(taken.code, "", "Guest").ok());
    }
    // Across 300 codes both given letters turn up, and no other.
    EXPECT_EQ(first, (std::set<char>{'M', 'Q'}));
}

}  // namespace
}  // namespace varnel::net
