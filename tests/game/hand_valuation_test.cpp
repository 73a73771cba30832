#include "game/rules/hand_valuation.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "game/base/cards.h"
#include "game/base/random_source.h"

namespace varnel {
namespace {

TableState withHand(int player, StringList hand) {
    TableState s;
    s.List2[player] = std::move(hand);
    return s;
}

struct ValuationCase {
    const char* name;
    StringList hand;
    int highBid;
    HandValue expected;
};

TEST(HandValuation, BidRulesInOrder) {
    const ValuationCase cases[] = {
        {"rule 1: A K Q x", {"14h", "13h", "12h", "5h", "3c", "4s"}, 0, {4, 1, false}},
        {"rule 4, two hearts: safe", {"14h", "13h", "3c", "4s", "6s", "7c"}, 0, {3, 1, false}},
        {"rule 4, three hearts: risky", {"14h", "13h", "4h", "4s", "6s", "7c"}, 0, {3, 1, true}},
        {"rule 12: A and the off-jack", {"14h", "11d", "3c", "4s", "6s", "7c"}, 0, {2, 1, true}},
        {"A 9 alone passes", {"14h", "9h", "3c", "4s", "6s", "7c"}, 0, {0, 0, false}},
        {"rule 13: A 9 4", {"14h", "9h", "4h", "4s", "6s", "7c"}, 0, {2, 1, false}},
        {"rule 10: K Q", {"13s", "12s", "3c", "4h", "6d", "7c"}, 0, {2, 4, false}},
        {"rule 8: Q J and the off-jack", {"12s", "11s", "11c", "4h", "6d", "7h"}, 0, {2, 4, true}},
        {"rule 14: Q 2 off-jack", {"11d", "2h", "12h", "3c", "4s", "6s"}, 0, {2, 1, false}},
        {"rule 14 in another order", {"2h", "12h", "11d", "3c", "4s", "6s"}, 0, {2, 1, false}},
        {"equal value: earlier suit", {"14d", "13d", "14s", "13s", "3c", "4h"}, 0, {3, 2, false}},
        {"rule 2: A K off-jack", {"14h", "13h", "11d", "3c", "4s", "6s"}, 0, {3, 1, true}},
        {"rule 6: A x 2 with J", {"14c", "11c", "2c", "3h", "4d", "6d"}, 0, {2, 3, true}},
        {"rule 15: K J 2", {"13c", "11c", "2c", "3h", "4d", "6d"}, 0, {2, 3, false}},
        {"risky 3 against 3 is raised", {"14h", "13h", "11d", "3c", "4s", "6s"}, 3, {4, 1, true}},
        {"safe 3 against 3 stays", {"14h", "13h", "3c", "4s", "6s", "7c"}, 3, {3, 1, false}},
    };
    for (const ValuationCase& c : cases) {
        TableState s = withHand(2, c.hand);
        EXPECT_EQ(valueHand(s, 2, c.highBid), c.expected) << c.name;
        EXPECT_TRUE(s.List3.empty()) << c.name;  // the worksheet is scratch space
    }
}

TEST(HandValuation, LowCardAdjustment) {
    // An honour as the low card with nothing between it and the top becomes the second.
    EXPECT_EQ(suitFigures(StringList{"12", "11", "J"}), (SuitFigures{3, true, 12, 0, 11, 0, 0}));
    // A low pip card is set apart and not counted as second.
    EXPECT_EQ(suitFigures(StringList{"14", "2", "9"}), (SuitFigures{3, false, 14, 2, 9, 0, 0}));
    // With two entries there is no low card.
    EXPECT_EQ(suitFigures(StringList{"14", "9"}), (SuitFigures{2, false, 14, 0, 9, 0, 0}));
}

TEST(HandValuation, ComputerBidDecision) {
    struct Case {
        int value, high;
        bool dealer;
        int bid;
    };
    const Case cases[] = {
        {4, 2, true, 3},   // the dealer bids only what it must
        {3, 0, true, 2},   //
        {0, 0, true, 0},   // a passing dealer is forced later by the bidding
        {3, 2, false, 3},  // other bidders bid their value, over a partner too
        {3, 3, false, 0},  // equal to the high bid: pass
        {4, 3, false, 4},  // a raised risky 3
    };
    for (const Case& c : cases) {
        EXPECT_EQ(computerBidDecision(c.value, c.high, c.dealer), c.bid)
            << c.value << " vs " << c.high;
    }
}

TEST(HandValuation, TrumpLadder) {
    TableState s = withHand(3, {"14d", "3d", "13c", "5c", "4h", "8s"});
    EXPECT_EQ(trumpLadder(s, 3), 2);  // category 14 over 12 and 3
    s.List2[3] = {"2h", "3h", "5h", "4d", "8c", "7s"};
    EXPECT_EQ(trumpLadder(s, 3), 2);  // a single card (3) beats three low hearts (1)
    s.List2[3] = {"13h", "11d", "4c", "14s", "5s", "9s"};
    EXPECT_EQ(trumpLadder(s, 3), 4);  // an Ace (14) over a King with the off-jack (13)
    EXPECT_TRUE(s.List3.empty());
}

TEST(HandValuation, LadderCategories) {
    const std::pair<StringList, int> cases[] = {
        {{"14", "13"}, 16},   {{"14", "J"}, 16}, {{"14", "10"}, 15},
        {{"14", "9"}, 14},    {{"13", "J"}, 13}, {{"13", "4"}, 12},
        {{"13"}, 11},         {{"12", "5"}, 10}, {{"11", "J"}, 9},
        {{"10", "4"}, 8},     {{"9", "4"}, 7},   {{"8", "4"}, 6},
        {{"7", "4"}, 5},      {{"6", "4"}, 4},   {{"5"}, 3},
        {{"6", "4", "2"}, 1}, {{}, 0},
    };
    for (const auto& [worksheet, category] : cases) {
        EXPECT_EQ(trumpLadderCategory(suitFigures(worksheet)), category)
            << worksheet.at(0) << "," << worksheet.at(1);
    }
}

// The valuation and the ladder read the hand directly; they give what filling the worksheet
// List3 suit by suit and reading its figures gives, for dealt hands of every shape and for
// texts that are no dealt code (a capital suit letter is no off-jack, ranks outside 2..14).
TEST(HandValuation, AgreesWithTheWorksheetSuitBySuit) {
    const auto byWorksheet = [](TableState& s, int player, int high) {
        HandValue best;
        int ladderSuit = 0;
        int ladderCategory = 0;
        for (int suit = 1; suit <= 4; ++suit) {
            fillWorksheet(s, player, suit);
            const SuitFigures figures = suitFigures(s.List3);
            const BidRule rule = firstBidRule(figures, best.bid);
            if (rule.rule != 0) best = {rule.value, suit, rule.risky};
            if (trumpLadderCategory(figures) > ladderCategory) {
                ladderCategory = trumpLadderCategory(figures);
                ladderSuit = suit;
            }
        }
        s.List3.clear();
        if (best.bid > 0 && best.risky && best.bid == high) best.bid += 1;
        return std::pair(best, ladderSuit);
    };
    std::vector<StringList> hands = {
        {"11D", "14h", "13h", "11d"}, {"2H", "11h", "x", ""},    {},
        {"16h", "14h", "2h"},         {"-3d", "9d", "0d", "5d"}, {"0s", "11c", "3s", "0s"}};
    SeededRandom random(5);
    for (int k = 0; k < 2000; ++k) {
        StringList hand;
        const int size = 1 + k % 6;
        for (int card = 0; card < size; ++card) {
            hand.append(deckNumberToCode(randomWhole(random, 52)));
        }
        hands.push_back(hand);
    }
    for (const StringList& hand : hands) {
        for (int high = 0; high <= 4; ++high) {
            TableState expected = withHand(3, hand);
            const auto [value, ladder] = byWorksheet(expected, 3, high);
            TableState s = withHand(3, hand);
            EXPECT_EQ(valueHand(s, 3, high), value) << hand << " against " << high;
            EXPECT_EQ(trumpLadder(s, 3), ladder) << hand;
            EXPECT_EQ(s, expected) << hand;
        }
    }
}

}  // namespace
}  // namespace varnel
