#include "game/base/cards.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace varnel {
namespace {

TEST(Cards, DeckNumbersOnTheRangeBorders) {
    const std::pair<int, const char*> cases[] = {
        {1, "2h"},   {13, "14h"}, {14, "2d"},  {26, "14d"}, {27, "2s"},
        {39, "14s"}, {40, "2c"},  {52, "14c"}, {0, ""},     {53, ""},
    };
    for (const auto& [n, code] : cases) EXPECT_EQ(deckNumberToCode(n), code) << n;
}

TEST(Cards, RankAndSuitSplitAtTheLastCharacter) {
    EXPECT_EQ(rankOf("10h"), 10);
    EXPECT_EQ(suitOf("10h"), 'h');
    EXPECT_EQ(rankOf("2c"), 2);
    EXPECT_EQ(rankOf("14S"), 14);
    EXPECT_EQ(suitOf("14S"), 's');
    EXPECT_EQ(rankOf(""), 0);
}

// A card as a player writes it: face letters and the suit's sign; nothing for a text that is
// no card.
TEST(Cards, NamesAsAPlayerWritesThem) {
    const std::pair<const char*, const char*> cases[] = {
        {"2h", "2\u2665"},  {"10d", "10\u2666"}, {"11c", "J\u2663"}, {"12s", "Q\u2660"},
        {"13H", "K\u2665"}, {"14d", "A\u2666"},  {"", ""},           {"15h", ""},
        {"1h", ""},         {"9x", ""},
    };
    for (const auto& [code, name] : cases) EXPECT_EQ(cardName(code), name) << code;
}

// Every number is spelled as std::to_string spells it, whichever way it takes, also in a card
// code.
TEST(Cards, NumbersSpelledAsToString) {
    const int numbers[] = {0,    7,  10,   99,   100,  551,     999,     1000,
                           4096, -1, -100, -999, 1234, INT_MAX, INT_MIN, 65535};
    for (int n : numbers) {
        EXPECT_EQ(NumberText(n).view(), std::to_string(n)) << n;
        if (n > -100 && n < 10000) {
            EXPECT_EQ(cardCode(n, 'c'), std::to_string(n) + "c") << n;
        }
    }
    EXPECT_EQ(NumberText(11, 'h').view(), "11h");
    EXPECT_EQ(NumberText(160, 's').view(), "160s");
}

TEST(Cards, NumbersReadAsTheTableStoresThem) {
    EXPECT_EQ(numberOf(""), 0);
    EXPECT_EQ(numberOf("2D"), 2);
    EXPECT_EQ(numberOf(" 11"), 11);
    EXPECT_EQ(numberOf("-3"), -3);
    EXPECT_EQ(numberOf("Out"), 0);
    // Short texts that start with a digit are read directly; every text reads as the
    // general reading reads it.
    const std::string_view texts[] = {"0",   "7",     "42",  "551", "007", "999", "1000", "12a",
                                      "1a",  "a1",    " 5",  "+4",  "-12", "2D",  "",     "14h",
                                      "Out", "Off-J", "1 2", "9 ",  "9h",  "1a2", "10-",  "-"};
    for (std::string_view text : texts) EXPECT_EQ(numberOf(text), numberOfText(text)) << text;
    EXPECT_EQ(numberOf("551"), 551);
    EXPECT_EQ(numberOf("007"), 7);
    EXPECT_EQ(numberOf("1000"), 1000);
    // Beyond a billion a number saturates instead of wrapping: 2^32 + 1 does not read as 1.
    EXPECT_EQ(numberOf("1000000000"), 1'000'000'000);
    EXPECT_EQ(numberOf("4294967297"), 1'000'000'000);
    EXPECT_EQ(numberOf("-99999999999999h"), -1'000'000'000);
}

TEST(Cards, SuitsPartnersAndOffJacks) {
    EXPECT_EQ(suitIndexOf('h'), 1);
    EXPECT_EQ(suitIndexOf('D'), 2);
    EXPECT_EQ(suitIndexOf('c'), 3);
    EXPECT_EQ(suitIndexOf('s'), 4);
    EXPECT_EQ(suitIndexOf('x'), 0);
    EXPECT_EQ(offJackOf('h'), "11d");
    EXPECT_EQ(offJackOf('d'), "11h");
    EXPECT_EQ(offJackOf('c'), "11s");
    EXPECT_EQ(offJackOf('s'), "11c");
    EXPECT_EQ(suitName(3), "Clubs");
}

TEST(Cards, GameValues) {
    EXPECT_EQ(gameValue("14h") + gameValue("10s") + gameValue("11c") + gameValue("12d"), 17);
    EXPECT_EQ(gameValue("13c"), 3);
    EXPECT_EQ(gameValue("9h"), 0);
}

TEST(Cards, PlayersTeamsAndSlots) {
    EXPECT_EQ(teamOf(1), 1);
    EXPECT_EQ(teamOf(3), 1);
    EXPECT_EQ(teamOf(2), 2);
    EXPECT_EQ(teamOf(4), 2);
    EXPECT_EQ(nextPlayer(4), 1);
    EXPECT_EQ(nextPlayer(2), 3);
    EXPECT_EQ(handSlot(1, 0), 1);
    EXPECT_EQ(handSlot(4, 5), 24);
    EXPECT_EQ(trickSlot(3), 27);
}

}  // namespace
}  // namespace varnel
