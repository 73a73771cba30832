// The closing steps a hand takes: once a close is confirmed, the handler that started the
// hand ends the program when the hand has unwound.
#include "game/flow/phases.h"

namespace varnel {

void closeFromFlow(Flow& flow) {
    TableState& s = flow.state;
    if (s.ExitRequested && s.UnloadPending && !s.DemoMode) flow.shutDown();
}

bool closeIfRequested(Flow& flow) {
    TableState& s = flow.state;
    if (!s.ExitRequested) return false;
    s.UnloadPending = true;
    s.DemoMode = false;
    closeFromFlow(flow);
    return true;
}

void closingCheck(Flow& flow) {
    if (!closeIfRequested(flow)) flow.state.UnloadPending = false;
}

}  // namespace varnel
