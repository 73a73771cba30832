#pragma once

#include "game/base/table_state.h"

namespace varnel {

// The position (0-based, in PlayPile) of the card that takes the trick: the off-jack when it
// lies in the trick and no Jack or higher of the trump suit does; else the highest trump-suit
// card; without trumps the highest card of the led suit; the earliest on equal ranks.
// Also fills TempScore with the candidates and marks TrumpPlay; -1 for an empty trick.
int winningPosition(TableState& state);

// Resolves a complete trick: the winner (WinningHand), the trump marks, LastWinHand, the
// message line, the won cards and the trick record. Returns true when it was the hand's last
// trick (player 1's hand is empty): the hand is then to be scored, and after that the trick
// cleared with clearTrick().
bool resolveTrick(TableState& state);

// Updates TrumpPlayed(1..4) and the winning team's GameWins from a four-card trick.
void recordTrick(TableState& state);

// Empties TempScore and PlayPile after a resolution; at the end of a demo hand (not while
// closing) also clears a finished game's scores, as the demo deals on without "Deal".
void clearTrick(TableState& state);

// The whole resolution with the hand's scoring, no pauses: what the probe runs.
void resolveTrickWithoutPauses(TableState& state);

}  // namespace varnel
