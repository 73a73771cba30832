#include "game/rules/discard.h"

#include <gtest/gtest.h>

#include <array>

#include "game/rules/bid_labels.h"

namespace varnel {
namespace {

// Hearts trump; the stock is still there, player 3 won the bid.
TableState beforeDiscard() {
    TableState s;
    s.List1 = {"1", "2", "3"};
    s.Option1 = 1;
    s.Bids[3] = "3";
    s.LastBidder = 2;
    s.List2[1] = {"14h", "11d", "11h", "11s", "11c", "2d"};
    s.List2[2] = {"3c", "4c", "5c", "6c", "7c", "8c"};
    s.List2[3] = {"9s", "5h", "4h", "3h", "2h", "11d"};
    s.List2[4] = {"4d", "14h", "3c", "13h", "5s", "6s"};
    return s;
}

TEST(Discard, KeepsTrumpsAndTheOffJackInOrder) {
    TableState s = beforeDiscard();
    ASSERT_EQ(discardHands(s), DiscardOutcome::Discarded);
    EXPECT_EQ(s.List2[1], StringList({"14h", "11d", "11h"}));
    EXPECT_TRUE(s.List2[2].empty());
    EXPECT_EQ(s.List2[3], StringList({"5h", "4h", "3h", "2h", "11d"}));
    EXPECT_EQ(s.List2[4], StringList({"14h", "13h"}));
    EXPECT_EQ(s.OffJackSuit, "d");
    EXPECT_EQ(s.OffJackIndex, 2);
    for (int p = 1; p <= 4; ++p) EXPECT_EQ(s.List4[p].count(), 1);
    EXPECT_EQ(s.List4[1].at(0), "3");
    EXPECT_EQ(s.List4[2].at(0), "0");
    EXPECT_EQ(s.GameDisplay, "Player 3 Bid Hearts");
    EXPECT_EQ(s.GameDetail[1], "Bidder # 3");
    EXPECT_EQ(s.GameDetail[2], "Trump = Hearts");
}

TEST(Discard, OffJackPairsForEverySuit) {
    // Own Jack and off-jack stay; the 2h and 2c stay only under their own trump.
    const std::tuple<int, const char*, int> cases[] = {
        {1, "11d", 3}, {2, "11h", 2}, {3, "11s", 3}, {4, "11c", 2}};
    for (const auto& [suit, offJack, kept] : cases) {
        TableState s = beforeDiscard();
        s.Option1 = suit;
        s.List2[2] = {"11d", "11h", "11s", "11c", "2h", "2c"};
        discardHands(s);
        EXPECT_TRUE(s.List2[2].end() !=
                    std::find(s.List2[2].begin(), s.List2[2].end(), std::string(offJack)))
            << suit;
        EXPECT_EQ(s.List2[2].count(), kept) << suit;
    }
}

TEST(Discard, DefaultBidMarksOnlyTheDealer) {
    TableState s = beforeDiscard();
    s.Default = "D";
    s.LastBidder = 3;
    discardHands(s);
    EXPECT_EQ(s.List4[3].at(0), "5D");
    EXPECT_EQ(s.List4[1].at(0), "3");
    EXPECT_EQ(s.Default, "");
}

TEST(Discard, EmptiedSlotsShowBacksOnlyWhenAllHandsAreShown) {
    for (bool showAll : {false, true}) {
        TableState s = beforeDiscard();
        s.Check1 = showAll;
        s.CardBack = "g";
        for (int slot = 1; slot <= 24; ++slot) s.Image1[slot] = {true, "b"};
        discardHands(s);
        // Player 1 kept three: slots 1-3 stay, 4-6 get the back.
        EXPECT_EQ(s.Image1[1].picture, showAll ? "14h" : "b");
        EXPECT_TRUE(s.Image1[3].visible);
        EXPECT_EQ(s.Image1[4].picture, "g");
        EXPECT_EQ(s.Image1[4].visible, showAll);
        // The person's kept cards show their faces in the first slots.
        EXPECT_EQ(s.Image1[19].picture, "14h");
        EXPECT_EQ(s.Image1[20].picture, "13h");
        EXPECT_EQ(s.Image1[21].visible, showAll);
    }
}

TEST(Discard, GuardsChangeNothingElse) {
    TableState s = beforeDiscard();
    s.Option1 = 0;
    TableState before = s;
    EXPECT_EQ(discardHands(s), DiscardOutcome::NoTrumpSelected);
    EXPECT_EQ(s, before);

    s = beforeDiscard();
    s.List1.clear();
    before = s;
    EXPECT_EQ(discardHands(s), DiscardOutcome::AlreadyDrawn);
    EXPECT_EQ(s, before);

    s = beforeDiscard();
    s.ExitRequested = true;
    before = s;
    EXPECT_EQ(discardHands(s), DiscardOutcome::Closing);
    EXPECT_EQ(s, before);
}

}  // namespace
}  // namespace varnel

namespace varnel {
namespace {

// The two readings of who won the bid: any label ("Pass" too) for the start of play and the
// discard, a label above 0 for the scoring; both the last player in seat order.
TEST(BidLabels, TheTwoReadingsOfTheBidWinner) {
    struct Case {
        std::array<const char*, 4> bids;
        int anyLabel, numberBid;
    };
    const Case cases[] = {
        {{"", "", "", ""}, 0, 0},
        {{"3", "Pass", "", ""}, 2, 1},
        {{"2", "", "4", "Pass"}, 4, 3},
        {{"", "", "", "5"}, 4, 4},
    };
    for (const Case& c : cases) {
        TableState s;
        for (int p = 1; p <= 4; ++p) s.Bids[p] = c.bids[static_cast<std::size_t>(p - 1)];
        EXPECT_EQ(lastPlayerWithABidLabel(s), c.anyLabel) << c.anyLabel;
        EXPECT_EQ(lastPlayerWithANumberBid(s), c.numberBid) << c.numberBid;
    }
}

}  // namespace
}  // namespace varnel
