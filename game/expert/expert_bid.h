#pragma once

#include <cstdint>
#include <vector>

#include "game/base/random_source.h"
#include "game/base/table_state.h"
#include "game/expert/bid_deals.h"

namespace varnel::expert {

// The most deals sampled for a bid or a choice of trump unless told otherwise; fewer once the
// decision has spent its budget of searched positions (at least four are solved). A hand
// solved from its first card costs about 100,000 positions, and a deal of the bid costs two
// or three of them; counting positions rather than time keeps every game replayable.
inline constexpr int kDefaultBidSamples = 48;
inline constexpr std::int64_t kBidPositionBudget = 1'500'000;

// One thing the seat may do at its bid: a bid (0 for the pass) with the trump it would name
// and its mean value over the sampled deals, in points of score difference for the seat's
// team (the hand's score of its team minus the other team's).
struct BidOption {
    int bid = 0;
    int suit = 0;  // the suit it would name should it win the bid, 0 when it cannot
    double mean = 0;
};

// What the expert makes of a seat's bid: every bid it may make and the pass, best first. A
// bid comes before the rules' own only when its lead over it is clear: the deals are few, and
// the best of several uncertain means would be too good on average.
struct BidAdvice {
    std::vector<BidOption> options;
    int standardBid = 0;  // the bid the rules make with this hand, 0 for a pass
    int samples = 0;      // the deals solved

    bool empty() const { return options.empty(); }
    const BidOption& best() const { return options.front(); }
    const BidOption* optionFor(int bid) const;
};

// The value of naming each suit, best first: a suit comes before the one the rules would name
// only when its lead over it is clear, as with the bid.
struct SuitOption {
    int suit = 0;
    double mean = 0;
};
struct TrumpAdvice {
    std::vector<SuitOption> suits;
    int samples = 0;

    bool empty() const { return suits.empty(); }
    int best() const { return suits.empty() ? 0 : suits.front().suit; }
};

// The seat's view at its turn to bid: its six cards, the dealer, and `bids`, the round so far.
BiddingView biddingViewOf(const TableState& state, int seat, const std::vector<BidMade>& bids);

// The expert's bid for the seat. For each deal sampled it plays out the rest of the round as
// the rules bid it, and solves the hand that follows with all cards open: the discard and the
// draw of each suit the seat could name, the bidder's team held to its bid. The pass is
// valued by what the bidding then comes to, the other team's bid included. Changes nothing.
BidAdvice adviseBid(const BiddingView& view, RandomSource& sampling,
                    int samples = kDefaultBidSamples, std::int64_t positions = kBidPositionBudget);

// The suit the seat names after winning the round with `bid` (2 for a dealer forced to take
// it): `view.bids` holds the whole round.
TrumpAdvice adviseTrump(const BiddingView& view, int bid, RandomSource& sampling,
                        int samples = kDefaultBidSamples,
                        std::int64_t positions = kBidPositionBudget);

}  // namespace varnel::expert
