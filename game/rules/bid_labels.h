#pragma once

#include "game/base/table_state.h"

namespace varnel {

// Who won the bid, read from the bid labels Bids(1..4) as the game reads it in two places.
// Both take the last player in seat order (4 down to 1) whose label qualifies; 0 when none does.

// A label that is not empty, "Pass" included: how the start of play and the discard read it.
int lastPlayerWithABidLabel(const TableState& state);

// A label that reads as a bid above 0 ("Pass" reads as 0): how the hand's scoring and its
// result line read it.
int lastPlayerWithANumberBid(const TableState& state);

}  // namespace varnel
