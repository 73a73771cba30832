#pragma once

#include <string>

#include "game/base/random_source.h"
#include "game/base/table_state.h"

namespace varnel {

// What one call of the computer's card choice did.
struct CardChoice {
    bool played = false;  // a card of CurrentPlayer went from the hand to the trick
    std::string card;     // the card played, "" when none
    int rule = 0;         // PlayNumber(CurrentPlayer) after the call, as a number
};

// ChooseCard: the computer's card choice for CurrentPlayer. Computes the facts of the trick
// and hand, runs the leading or following rules, records the deciding rule code in
// PlayNumber(CurrentPlayer) and plays the named card: moved from List2 to the end of
// PlayPile, shown in the player's trick slot, one hand picture hidden.
//
// Plays nothing when a close has been requested, for the person's seat outside the demo
// (PlayNumber(4) becomes "0" and GamePts is counted), and when the rules name no card that
// can be played. The trick loop's fallback play is not part of it.
CardChoice chooseCard(TableState& state, RandomSource& random);

}  // namespace varnel
