#pragma once

#include <string>

#include "game/base/random_source.h"
#include "game/base/table_state.h"

namespace varnel {

// The trick loop's own play for a computer seat whose card choice played nothing: the last
// card of the led suit in hand order, else the off-jack on a trump lead, else a random card.
// Plays it (trick slot, PlayPile, out of the hand) and hides one of the player's hand
// pictures unless all hands are shown. Returns the card played, "" for an empty hand.
std::string playFallbackCard(TableState& state, int player, RandomSource& random);

}  // namespace varnel
