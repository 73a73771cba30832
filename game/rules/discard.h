#pragma once

#include "game/base/table_state.h"

namespace varnel {

enum class DiscardOutcome {
    Closing,          // a close has been requested: nothing done
    NoTrumpSelected,  // the caller shows "Select Trump Suit!"; nothing else changes
    AlreadyDrawn,     // the stock is gone: the draw of this hand has already taken place
    Discarded,        // hands cut and announced; the pause, the draw and play follow
};

inline constexpr const char* kSelectTrumpMessage = "Select Trump Suit!";

// Fixes the off-jack from the selected trump, cuts every hand to its trumps and the
// off-jack, redisplays the hand slots, notes the kept counts in List4 and announces bidder
// and trump. The pause, the draw and the start of play are the hand flow's.
DiscardOutcome discardHands(TableState& state);

}  // namespace varnel
