#pragma once

#include <cstddef>
#include <vector>

#include "game/base/string_list.h"
#include "game/expert/decision_record.h"
#include "game/flow/flow.h"

namespace varnel {

// The person's decisions noted in the flow's record as the hand goes: each with the table as
// it stood when the decision was asked for, its choice filled in once made. The demo notes
// nothing. None of this changes the table.

// A new hand: the record starts afresh.
void startRecord(Flow& flow);

// The person is asked for a decision: notes the table as it stands, the round's bids so far
// and the person's dealt cards. Gives the decision's place in the record, for its choice, or
// kNotNoted in the demo.
inline constexpr std::size_t kNotNoted = static_cast<std::size_t>(-1);
std::size_t noteDecision(Flow& flow, expert::DecisionKind kind,
                         const std::vector<expert::BidMade>& bids = {});
// The decision noted at `place`, for its choice; null for kNotNoted.
expert::PersonsDecision* notedDecision(Flow& flow, std::size_t place);

// A complete trick (`cards` in the order played from `leader` on).
void noteTrick(Flow& flow, int leader, const StringList& cards, int winner);
// The hand has been scored.
void noteScored(Flow& flow);
// "Show All Cards" has been turned on: while the hand is still to be scored, its hands are
// on show.
void noteAllCardsShown(Flow& flow);

}  // namespace varnel
