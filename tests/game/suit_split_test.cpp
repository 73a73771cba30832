/*
 * Checks splitHandBySuit. It sorts the current player's List2 hand into TempPlayerHand by suit,
 * cutting off the suit letter, and sets TrumpIndex from Option1. It also appends to that player's
 * List4 a count of trumps that includes the off-jack.
 */
#include "game/rules/suit_split.h"

#include <gtest/gtest.h>

namespace varnel {
namespace {

TEST(SuitSplit, SplitsByIndexAndCountsTrumpsOnce) {
    TableState s;
    s.CurrentPlayer = 2;
    s.Option1 = 1;
    // Hearts land in slot 1, diamonds in 2, clubs in 3 and spades in 4, each keeping the hand's
    // order.
    s.List2[2] = {"14h", "11d", "3h", "10s", "2h", "5c"};
    s.List4[2] = {"3"};
    splitHandBySuit(s);
    EXPECT_EQ(s.TempPlayerHand[1], StringList({"14", "3", "2"}));
    EXPECT_EQ(s.TempPlayerHand[2], StringList({"11"}));
    EXPECT_EQ(s.TempPlayerHand[3], StringList({"5"}));
    EXPECT_EQ(s.TempPlayerHand[4], StringList({"10"}));
    EXPECT_EQ(s.TrumpIndex, 1);
    EXPECT_EQ(s.List4[2], StringList({"3", "4"}));  // three hearts and the off-jack

    splitHandBySuit(s);  // written once
    EXPECT_EQ(s.List4[2].count(), 2);
}

TEST(SuitSplit, OffJackIsFoundUnderThePartnerSuit) {
    const std::tuple<int, StringList, const char*> cases[] = {
        {3, {"11s", "2c", "3h", "4h", "5d", "6d"}, "2"},  // clubs: off-jack among spades
        {4, {"11c", "2s", "3h", "4h", "5d", "6d"}, "2"},  // spades: among clubs
        {1, {"2s", "3s", "4c", "5c", "6d", "7d"}, "0"},   // no trump at all
    };
    for (const auto& [trump, hand, count] : cases) {
        TableState s;
        s.CurrentPlayer = 1;
        s.Option1 = trump;
        s.List2[1] = hand;
        // With one entry already in List4, the appended count is read at index 1.
        s.List4[1] = {"1"};
        splitHandBySuit(s);
        EXPECT_EQ(s.List4[1].at(1), count) << trump;
    }
}

// A two-card hand is still split by suit, but no trump count is appended to List4.
TEST(SuitSplit, NoCountForAShortHand) {
    TableState s;
    s.CurrentPlayer = 3;
    s.Option1 = 2;
    s.List2[3] = {"14d", "3d"};
    s.List4[3] = {"2"};
    splitHandBySuit(s);
    EXPECT_EQ(s.List4[3].count(), 1);
    EXPECT_EQ(s.TempPlayerHand[2], StringList({"14", "3"}));
}

}  // namespace
}  // namespace varnel
