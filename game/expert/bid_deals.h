#pragma once

#include <array>
#include <vector>

#include "game/base/random_source.h"
#include "game/expert/deal_cards.h"
#include "game/rules/hand_valuation.h"

namespace varnel::expert {

// One bid of the round as every seat saw it: the player and its bid, 0 for a pass.
struct BidMade {
    int player = 0;
    int bid = 0;
};

// What a seat knows when it bids or names trump: its six dealt cards, the dealer and the bids
// made before its turn, in the order made.
struct BiddingView {
    int seat = 0;
    int dealer = 0;  // 1..4
    CardSet own = 0;
    std::vector<BidMade> bids;

    // The high bid after the bids made so far, and who holds it (0 for nobody).
    int highBid() const;
    int highBidder() const;
};

// The valuation's figures of each candidate suit (at 1..4) for a set of cards.
std::array<SuitFigures, 5> figuresOfHand(CardSet hand);
// The rules' hand valuation of a set of six cards against the high bid.
HandValue valuationOf(CardSet hand, int highBid);
// The suit the trump ladder names for a set of cards.
int trumpLadderOf(CardSet hand);
// The bid the rules make for `player` with this hand: the person's seat bids the valuation's
// suggestion, the others by the computer bid decision. 0 for a pass.
int rulesBid(int player, CardSet hand, int highBid, bool fourthBidder);

// The cards a seat cannot see at the bidding, dealt: the other players' six cards and the
// stock the draw takes them from (positions 0..23; the rest of the deck is never drawn).
struct BidDeal {
    CardSet hands[5] = {};
    int stock[24] = {};
};

// Deals the cards the seat has not seen. Each player who has bid gets a hand for which the
// rules' bid is the bid it made, where a few tries find one (the seats may play by other
// means than the rules, so a bid that no hand explains is let go); the stock is the rest in
// random order. Every random number comes from `random`.
BidDeal sampleBidDeal(const BiddingView& view, RandomSource& random);

// The six cards each player holds after the discard and the draw with `trumpSuit` named:
// each keeps its trumps and the off-jack and draws the rest from its own places in the stock,
// as the game's draw does.
void handsAfterDraw(const BidDeal& deal, int trumpSuit, CardSet (&hands)[5]);

}  // namespace varnel::expert
