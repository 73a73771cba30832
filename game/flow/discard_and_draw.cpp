// The discard and the draw: every hand cut to its trumps, bidder and trump announced, the
// hands filled back to six, and play begins.
#include "game/flow/phases.h"
#include "game/flow/timings.h"
#include "game/rules/deal.h"
#include "game/rules/discard.h"

namespace varnel {

Task<> discard(Flow& flow) {
    TableState& s = flow.state;
    const DiscardOutcome outcome = discardHands(s);
    if (outcome == DiscardOutcome::NoTrumpSelected) {
        co_await flow.message(kSelectTrumpMessage);
        co_return;
    }
    if (outcome != DiscardOutcome::Discarded) co_return;
    flow.changed();
    co_await flow.pause(timings::kAnnounce);
    if (s.ExitRequested) co_return;
    drawCards(s);
    if (flow.observer) flow.observer->onDraw(s);
    flow.changed();
    co_await startOfPlay(flow);
}

}  // namespace varnel
