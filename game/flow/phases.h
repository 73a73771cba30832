#pragma once

#include "game/flow/flow.h"
#include "game/flow/task.h"

namespace varnel {

// The phases of a hand, each calling the next, as coroutines that suspend at their waits.
// A close confirmed during a hand ends every wait at once; each phase then gives up and the
// calls return to the handler that started the hand, whose closing check ends the program.

// Start Game: resets the table, moves the deal on, shuffles and deals; the whole hand runs
// inside it. Ends with the closing check.
Task<> startGame(Flow& flow);
// Deals and shows the cards two at a time and runs the bidding.
Task<> dealCards(Flow& flow);
// The round of four bids, the trump choice, then the discard.
Task<> takeBids(Flow& flow);
// Cuts the hands to trump, announces bidder and trump, pauses, draws and starts play.
Task<> discard(Flow& flow);
// Sets up the first lead and plays the six tricks.
Task<> startOfPlay(Flow& flow);
Task<> playTricks(Flow& flow);
Task<> playTurn(Flow& flow);
// The person's turn: prompts, reminds, and returns once the person's card lies in the trick.
Task<> personTurn(Flow& flow);
// Scores the hand after its sixth trick, with the pause before the result panel.
Task<> scoreHand(Flow& flow);

// The closing check at the end of every handler that runs hands.
void closingCheck(Flow& flow);
// Its first half: with a close confirmed, marks the window to be unloaded, ends the demo and
// closes; returns whether it did.
bool closeIfRequested(Flow& flow);

// Requests to close from inside the flow: with a close already confirmed this shuts down
// once UnloadPending is set and the demo is off; it never asks.
void closeFromFlow(Flow& flow);

}  // namespace varnel
