#include "game/expert/sampling.h"

#include <algorithm>

#include "game/base/cards.h"

namespace varnel::expert {
namespace {

constexpr int kTries = 50;

// Takes `count` cards at random out of `from` (each remaining card equally likely at each
// draw) and returns them; fewer when `from` runs short.
CardSet takeRandom(CardSet& from, int count, RandomSource& random) {
    CardSet taken = 0;
    for (int i = 0; i < count && from != 0; ++i) {
        int skip = randomWhole(random, cardCount(from)) - 1;
        CardSet rest = from;
        while (skip-- > 0) rest &= rest - 1;
        const CardSet card = rest & (~rest + 1);
        taken |= card;
        from &= ~card;
    }
    return taken;
}

CardSet allowedFor(const SeatKnowledge& k, const TrumpOrder& order, int player) {
    CardSet allowed = kAllCards;
    for (int suit = 1; suit <= 4; ++suit) {
        if (k.voids[player][suit]) allowed &= ~order.suitCards[suit];
    }
    return allowed;
}

bool tryDeal(const SeatKnowledge& k, const TrumpOrder& order, const int* others,
             RandomSource& random, SampledDeal& deal) {
    CardSet pool = kAllCards & ~k.own & ~k.played & ~k.ownDiscards;
    for (int i = 0; i < 3; ++i) {
        const int p = others[i];
        const int need = k.trumpsStillHeld(p);
        CardSet trumps = pool & order.trumps;
        deal.hands[p] = takeRandom(trumps, need, random);
        if (cardCount(deal.hands[p]) < need) return false;
        pool &= ~deal.hands[p];
    }
    // The cards thrown away at the discard: every card nobody kept, none of them a trump; the
    // seat's own are known when it remembers its deal.
    int discarded = 0;
    int stillToDeal = 0;
    for (int p = 1; p <= kPlayers; ++p) {
        if (p == k.seat && k.discardsKnown) continue;
        discarded += kHandSize - std::clamp(k.keptCards[p], 0, kHandSize);
    }
    for (int i = 0; i < 3; ++i)
        stillToDeal += k.handSize[others[i]] - cardCount(deal.hands[others[i]]);
    CardSet nonTrumps = pool & ~order.trumps;
    discarded = std::min(discarded, cardCount(nonTrumps) - stillToDeal);
    if (discarded > 0) pool &= ~takeRandom(nonTrumps, discarded, random);

    for (int i = 0; i < 3; ++i) {
        const int p = others[i];
        const int need = k.handSize[p] - cardCount(deal.hands[p]);
        CardSet allowed = pool & allowedFor(k, order, p);
        const CardSet drawn = takeRandom(allowed, need, random);
        if (cardCount(drawn) < need) return false;
        deal.hands[p] |= drawn;
        pool &= ~drawn;
    }
    return true;
}

}  // namespace

SampledDeal sampleDeal(const SeatKnowledge& k, RandomSource& random) {
    const TrumpOrder order(k.trumpSuit);
    // The most constrained players first: those with the fewest cards they may hold.
    int others[3];
    int n = 0;
    for (int p = 1; p <= kPlayers; ++p) {
        if (p != k.seat) others[n++] = p;
    }
    const CardSet unseen = kAllCards & ~k.own & ~k.played & ~k.ownDiscards;
    std::sort(others, others + 3, [&](int a, int b) {
        return cardCount(unseen & allowedFor(k, order, a)) <
               cardCount(unseen & allowedFor(k, order, b));
    });

    SampledDeal deal;
    for (int attempt = 0; attempt < kTries; ++attempt) {
        deal = {};
        if (tryDeal(k, order, others, random, deal)) {
            deal.hands[k.seat] = k.own;
            return deal;
        }
    }
    // The knowledge cannot be met: deal the unseen cards freely.
    deal = {};
    CardSet pool = unseen;
    for (int i = 0; i < 3; ++i) {
        deal.hands[others[i]] = takeRandom(pool, k.handSize[others[i]], random);
    }
    deal.hands[k.seat] = k.own;
    return deal;
}

}  // namespace varnel::expert
