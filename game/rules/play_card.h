#pragma once

#include "game/base/random_source.h"
#include "game/base/table_state.h"

namespace varnel {

// Plays entry `position` of player p's hand: the card shows in p's trick slot, goes to the
// end of PlayPile and leaves List2(p); then one of p's hand pictures is hidden: with all
// hands face up the played card's own picture, otherwise any picture still showing (the hand
// is face down, so which one is immaterial), found by drawing slots at random.
// Returns the card played.
ShortText playFromHand(TableState& state, int player, int position, RandomSource& random);

}  // namespace varnel
