// The expert's bidding: the deals it samples at the bid, the discard and draw it plays on
// them checked against the game's own, and the bids and suits it comes to on hands whose
// right answer is plain.
#include "game/expert/expert_bid.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/base/cards.h"
#include "game/expert/bid_deals.h"
#include "game/rules/deal.h"
#include "game/rules/discard.h"
#include "game/rules/hand_valuation.h"
#include "tests/game/expert/card_sets.h"

namespace varnel::expert {
namespace {

// A table dealt from `seed` with player 4 dealing.
TableState dealtTable(std::uint64_t seed) {
    SeededRandom random(seed);
    TableState s;
    s.Deals = 0;
    shuffleDeck(s, random);
    dealCardsAtOnce(s);
    return s;
}

TEST(ExpertBidDeals, TheDiscardAndDrawAreTheGames) {
    // Every suit named on many deals: the hands the expert works out from the dealt hands
    // and the stock are those the game's discard and draw leave.
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        const TableState dealt = dealtTable(seed);
        BidDeal deal;
        for (int p = 1; p <= 4; ++p) deal.hands[p] = cardSetOf(dealt.List2[p]);
        for (int i = 0; i < 24; ++i) {
            deal.stock[i] = cardOfCode(deckNumberToCode(numberOf(dealt.List1.at(i))));
        }
        for (int suit = 1; suit <= 4; ++suit) {
            TableState s = dealt;
            s.Option1 = suit;
            s.Bids[1] = "2";
            ASSERT_EQ(discardHands(s), DiscardOutcome::Discarded);
            drawCards(s);
            CardSet hands[5];
            handsAfterDraw(deal, suit, hands);
            for (int p = 1; p <= 4; ++p) {
                EXPECT_EQ(hands[p], cardSetOf(s.List2[p]))
                    << "seed " << seed << " suit " << suit << " player " << p;
            }
        }
    }
}

TEST(ExpertBidDeals, TheValuationReadFromBitsIsTheRules) {
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
        TableState s = dealtTable(seed);
        for (int p = 1; p <= 4; ++p) {
            for (const int high : {0, 2, 3}) {
                EXPECT_EQ(valuationOf(cardSetOf(s.List2[p]), high), valueHand(s, p, high))
                    << "seed " << seed << " player " << p << " high " << high;
            }
            EXPECT_EQ(trumpLadderOf(cardSetOf(s.List2[p])), trumpLadder(s, p));
        }
    }
}

TEST(ExpertBidDeals, SampledHandsExplainTheBidsMadeAndHideNothingTwice) {
    SeededRandom random(3);
    BiddingView view;
    view.seat = 4;
    view.dealer = 3;  // players 4, 1, 2 bid before the dealer
    view.own = cardSetOf(std::vector<const char*>{"14h", "13h", "5h", "9c", "3s", "7d"});
    view.seat = 2;
    view.bids = {{4, 0}, {1, 3}};  // the person passed, player 1 bid 3
    for (int i = 0; i < 100; ++i) {
        const BidDeal deal = sampleBidDeal(view, random);
        EXPECT_EQ(deal.hands[2], view.own);
        CardSet seen = 0;
        for (int p = 1; p <= 4; ++p) {
            EXPECT_EQ(cardCount(deal.hands[p]), 6);
            EXPECT_EQ(seen & deal.hands[p], 0u);
            seen |= deal.hands[p];
        }
        for (const int card : deal.stock) {
            EXPECT_FALSE(holds(seen, card));
            seen |= bitOf(card);
        }
        EXPECT_EQ(rulesBid(4, deal.hands[4], 0, false), 0);
        EXPECT_EQ(rulesBid(1, deal.hands[1], 0, false), 3);
    }
}

constexpr std::int64_t kUnlimited = std::int64_t{1} << 40;

struct BidCase {
    const char* name;
    std::vector<const char*> hand;
    int dealer;
    std::vector<BidMade> bids;
    int seat;
    // What the bid must be: at least `lowest`, at most `highest` (0: a pass).
    int lowest, highest;
    int suit;  // the suit it names, 0 when not asked
};

TEST(ExpertBid, PlainHandsGetPlainBids) {
    const std::vector<BidCase> cases = {
        {"top of hearts with the off-jack bids",
         {"14h", "13h", "11h", "11d", "12h", "3c"},
         4,
         {},
         1,
         3,
         5,
         1},
        {"nothing passes", {"2h", "4d", "6c", "8s", "3c", "5s"}, 4, {}, 1, 0, 0, 0},
        {"a dealer facing no bid takes it with a fair hand",
         {"14s", "10s", "4s", "9d", "3c", "7h"},
         1,
         {{2, 0}, {3, 0}, {4, 0}},
         1,
         2,
         5,
         4},
        {"a weak hand does not overcall a bid of 4",
         {"14c", "6c", "9d", "3h", "5s", "8h"},
         4,
         {{1, 4}},
         2,
         0,
         0,
         0},
    };
    for (const BidCase& c : cases) {
        BiddingView view;
        view.seat = c.seat;
        view.dealer = c.dealer;
        view.own = cardSetOf(c.hand);
        view.bids = c.bids;
        SeededRandom sampling(9);
        // Enough deals for the answer to be settled, whatever the budget of a game's bid.
        const BidAdvice advice = adviseBid(view, sampling, 48, kUnlimited);
        ASSERT_FALSE(advice.empty()) << c.name;
        EXPECT_GE(advice.best().bid, c.lowest) << c.name;
        EXPECT_LE(advice.best().bid, c.highest) << c.name;
        if (c.suit != 0) {
            EXPECT_EQ(advice.best().suit, c.suit) << c.name;
        }
        // Every bid it may make is weighed, and the pass.
        EXPECT_NE(advice.optionFor(0), nullptr) << c.name;
        for (int bid = std::max(2, view.highBid() + 1); bid <= 5; ++bid) {
            EXPECT_NE(advice.optionFor(bid), nullptr) << c.name << " bid " << bid;
        }
    }
}

TEST(ExpertBid, NamesTheSuitItHoldsAndReplaysBySeed) {
    BiddingView view;
    view.seat = 3;
    view.dealer = 3;
    view.own = cardSetOf(std::vector<const char*>{"14d", "13d", "12d", "2d", "11h", "4s"});
    view.bids = {{4, 0}, {1, 0}, {2, 0}, {3, 3}};
    SeededRandom a(5), b(5);
    const TrumpAdvice first = adviseTrump(view, 3, a, 24, kUnlimited);
    const TrumpAdvice again = adviseTrump(view, 3, b, 24, kUnlimited);
    EXPECT_EQ(first.best(), 2);
    ASSERT_EQ(first.suits.size(), again.suits.size());
    for (std::size_t i = 0; i < first.suits.size(); ++i) {
        EXPECT_EQ(first.suits[i].suit, again.suits[i].suit);
        EXPECT_EQ(first.suits[i].mean, again.suits[i].mean);
    }
}

}  // namespace
}  // namespace varnel::expert
