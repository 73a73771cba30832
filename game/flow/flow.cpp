#include "flow.h"

namespace varnel {

Flow::Flow(TableState& s, RandomSource& r, Host& h) : state(s), random(r), host(h) {}

void Flow::WaitAwaiter::await_suspend(std::coroutine_handle<> hand) {
    flow.wait_ = PendingWait{hand, deadline, std::move(done)};
    if (deadline != kForever) flow.host.wakeAt(deadline);
}

Flow::WaitAwaiter Flow::pause(double seconds) {
    return waitUntil(now() + seconds, [this] { return state.ExitRequested; });
}

void Flow::MessageAwaiter::await_suspend(std::coroutine_handle<> hand) {
    flow.messageHand_ = hand;
    flow.host.showMessage(message);
}

bool Flow::poke() {
    if (!wait_ || held_ || running_ || messageHand_) return false;
    if (!wait_->done() && now() < wait_->deadline) {
        // The host's alarm may have been replaced by another wait's: ask again.
        if (wait_->deadline != kForever) host.wakeAt(wait_->deadline);
        return false;
    }
    const std::coroutine_handle<> hand = wait_->hand;
    wait_.reset();
    resume(hand);
    return true;
}

bool Flow::answer(Answer a) {
    if (!messageHand_ || running_) return false;
    lastAnswer_ = a;
    const std::coroutine_handle<> hand = messageHand_;
    messageHand_ = nullptr;
    resume(hand);
    return true;
}

void Flow::shutDown() {
    if (shutDown_) return;
    shutDown_ = true;
    host.shutDown();
}

void Flow::forget() {
    wait_.reset();
    messageHand_ = nullptr;
}

void Flow::resume(std::coroutine_handle<> hand) {
    running_ = true;
    hand.resume();
    running_ = false;
}

}  // namespace varnel
