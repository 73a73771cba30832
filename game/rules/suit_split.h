#pragma once

#include "game/base/table_state.h"

namespace varnel {

// Splits the hand of CurrentPlayer into TempPlayerHand(1..4) by suit index (the off-jack
// under its printed suit), reads TrumpIndex from the trump choice and, at the player's first
// split of the hand, records the trump count (the off-jack included) in List4.
void splitHandBySuit(TableState& state);

}  // namespace varnel
