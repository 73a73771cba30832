/*
 * Samples the cards a bidding seat cannot see: each other player who bid gets random six-card
 * hands, retried until the rules' bid for one matches the bid made, the players left get random
 * hands, and the stock takes the rest. figuresOfHand feeds the valuation that rulesBid compares,
 * and handsAfterDraw turns a sampled deal into the hands after trump is named.
 */
#include "game/expert/bid_deals.h"

#include <array>

#include "game/base/cards.h"

namespace varnel::expert {
namespace {

// Hands drawn per bidder; after this many, the last one drawn is kept even when its rules' bid
// differs.
constexpr int kTries = 200;

}  // namespace

std::array<SuitFigures, 5> figuresOfHand(CardSet hand) {
    std::array<SuitFigures, 5> figures{};
    for (int suit = 1; suit <= 4; ++suit) {
        const TrumpOrder order(suit);
        const CardSet suitCards = hand & (CardSet{0x1fff} << (13 * (suit - 1)));
        // Shifting left by 2 puts rank r at bit r, so an ace sets bit 14.
        const auto ranks = static_cast<unsigned>(suitCards >> (13 * (suit - 1))) << 2;
        const bool offJack = holds(hand, order.offJack);
        figures[static_cast<std::size_t>(suit)] =
            figuresOfRanks(ranks, cardCount(suitCards) + (offJack ? 1 : 0), offJack);
    }
    return figures;
}

namespace {

// One card taken at random out of `from`, each equally likely.
int takeOne(CardSet& from, RandomSource& random) {
    // Clears the lowest `skip` cards of a copy and takes the lowest one left; with {3, 7, 9} and
    // skip 1 it takes 7.
    int skip = randomWhole(random, cardCount(from)) - 1;
    CardSet rest = from;
    while (skip-- > 0) rest &= rest - 1;
    const int card = lowestCard(rest);
    from &= ~bitOf(card);
    return card;
}

CardSet takeSix(CardSet& from, RandomSource& random) {
    CardSet taken = 0;
    for (int i = 0; i < kHandSize; ++i) taken |= bitOf(takeOne(from, random));
    return taken;
}

}  // namespace

int BiddingView::highBid() const {
    int high = 0;
    for (const BidMade& made : bids) high = made.bid > high ? made.bid : high;
    return high;
}

int BiddingView::highBidder() const {
    int high = 0, who = 0;
    for (const BidMade& made : bids) {
        // Strict > keeps the first player to reach the top bid; when every bid is a pass, who
        // stays 0.
        if (made.bid > high) {
            high = made.bid;
            who = made.player;
        }
    }
    return who;
}

HandValue valuationOf(CardSet hand, int highBid) {
    return valueOfFigures(figuresOfHand(hand), highBid);
}

int trumpLadderOf(CardSet hand) { return varnel::trumpLadderOf(figuresOfHand(hand)); }

int rulesBid(int player, CardSet hand, int highBid, bool fourthBidder) {
    const int value = valuationOf(hand, highBid).bid;
    if (player == 4) return value > highBid ? value : 0;
    return computerBidDecision(value, highBid, fourthBidder);
}

BidDeal sampleBidDeal(const BiddingView& view, RandomSource& random) {
    BidDeal deal;
    CardSet pool = kAllCards & ~view.own;
    bool dealt[5] = {};
    dealt[view.seat] = true;
    deal.hands[view.seat] = view.own;
    int high = 0;
    for (std::size_t i = 0; i < view.bids.size(); ++i) {
        const BidMade& made = view.bids[i];
        if (dealt[made.player]) continue;
        // Fourth by place in the list of bids, not by seat number.
        const bool fourth = i + 1 == static_cast<std::size_t>(kPlayers);
        CardSet hand = 0;
        for (int attempt = 0; attempt < kTries; ++attempt) {
            // Each attempt draws from a copy, so a rejected hand's cards stay in the pool.
            CardSet rest = pool;
            hand = takeSix(rest, random);
            if (rulesBid(made.player, hand, high, fourth) == made.bid) break;
        }
        deal.hands[made.player] = hand;
        pool &= ~hand;
        dealt[made.player] = true;
        // The running high bid is the one the next bidder faced, so each bidder is tested against
        // the bid before it.
        if (made.bid > high) high = made.bid;
    }
    for (int p = 1; p <= kPlayers; ++p) {
        if (!dealt[p]) {
            deal.hands[p] = takeSix(pool, random);
        }
    }
    // Drawn card by card from what is left, so the stock's order is random.
    for (int& card : deal.stock) card = takeOne(pool, random);
    return deal;
}

void handsAfterDraw(const BidDeal& deal, int trumpSuit, CardSet (&hands)[5]) {
    const TrumpOrder order(trumpSuit);
    hands[0] = 0;
    for (int p = 1; p <= kPlayers; ++p) {
        CardSet hand = deal.hands[p] & order.trumps;
        const int kept = cardCount(hand);
        const int base = kHandSize * (p - 1);
        if (kept < kHandSize) {
            hand |= bitOf(deal.stock[base]);
            // Draws 6 - kept cards, stock[base] and then base+kept+1 up to base+5; with kept 2 and
            // base 0 that is stock 0, 3, 4 and 5.
            for (int at = base + kept + 1; at <= base + kHandSize - 1; ++at) {
                hand |= bitOf(deal.stock[at]);
            }
        }
        hands[p] = hand;
    }
}

}  // namespace varnel::expert
