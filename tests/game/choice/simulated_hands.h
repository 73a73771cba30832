#pragma once

#include <functional>
#include <string>

#include "choice/chooser.h"
#include "random_source.h"
#include "table_state.h"

namespace varnel::testing {

// One computer decision as the simulated trick loop saw it: the table just before the call
// (suit split done) and what the call did.
struct Decision {
    const TableState& before;
    const TableState& after;
    const CardChooser& chooser;
    const CardChoice& choice;
};

// Plays whole hands with the computer on all four seats: deal, bids by the hand valuation,
// discard and draw, then six tricks in which every turn is the computer's card choice, with
// the trick loop's fallback play when it plays nothing. `onDecision` sees every call.
void playSimulatedHands(int hands, std::uint64_t seed,
                        const std::function<void(const Decision&)>& onDecision);

// Whether `card`, played by the player whose hand was `hand`, follows suit as the game
// requires: a player holding a card of the suit led (the off-jack not counting) plays that
// suit or a trump (the off-jack is a trump).
bool followsSuit(const TableState& before, const std::string& card);

}  // namespace varnel::testing
