#pragma once

#include "game/base/random_source.h"
#include "game/expert/knowledge.h"

namespace varnel::expert {

// One way the cards a seat cannot see may lie: the cards each player 1..4 holds now (the
// seat's own hand as it is).
struct SampledDeal {
    CardSet hands[5] = {};
};

// Deals the cards the seat has not seen to the other three players, consistent with what it
// has seen: each holds as many cards as it has left, none of a suit it has shown to lack, and
// at least the trumps it kept at the discard and has not played yet. It follows how the hand
// came about: each player's kept trumps are drawn from the unseen trumps, the non-trumps
// thrown away at the discard (as many as the players did not keep, unknown which) leave the
// game, and the rest of each hand is drawn from what remains, which is the stock. Every
// random number comes from `random`.
//
// When the constraints cannot be met in a few tries (the seat's knowledge would have to be
// wrong), the voids and the kept trumps are let go and the unseen cards are dealt freely.
SampledDeal sampleDeal(const SeatKnowledge& knowledge, RandomSource& random);

}  // namespace varnel::expert
