#pragma once

#include <functional>
#include <string>

#include "game/base/random_source.h"
#include "game/base/table_state.h"

namespace varnel {

// The computer's card choice for CurrentPlayer: plays a card and returns true, or plays
// nothing and returns false. It records its rule code in PlayNumber(CurrentPlayer).
using ChooseCardFn = std::function<bool(TableState&, RandomSource&)>;

// The library's own card choice, the numbered rules.
bool chooseCardByRules(TableState& state, RandomSource& random);

struct TurnResult {
    ShortText card;         // the card played, "" when none was
    int rule = 0;           // PlayNumber(player) after the turn
    bool fallback = false;  // the trick loop's own play chose the card
};

// One turn of CurrentPlayer up to its card, without the pause that follows: the trump-void
// mark of a computer seat, the suit split, the card choice, and the fallback play for every
// seat the computer plays (players 1 to 3, and player 4 in the demo) when the choice played
// nothing. For the person's seat outside the demo nothing is played.
TurnResult playTurnCard(TableState& state, RandomSource& random, const ChooseCardFn& choose);
// The same in two steps, for a choice made away from the table between them: the trump-void
// mark and the suit split, then the card choice and the fallback play. `handSplit` tells that
// TempPlayerHand already holds the split of CurrentPlayer's hand as it stands (the hand's flow
// has just made it): the split would write the same again, so it is left out.
void prepareTurn(TableState& state, bool handSplit = false);
TurnResult playChosenCard(TableState& state, RandomSource& random, const ChooseCardFn& choose);

// A seat a person plays, the demo's or not: player 4 at a table on one computer.
bool personsSeat(const TableState& state, int player);
// A computer seat: every seat but the people's, and theirs while the demo runs.
bool computerSeat(const TableState& state, int player);

}  // namespace varnel
