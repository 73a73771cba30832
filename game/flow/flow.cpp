/*
 * Runs the waits of a hand. Each awaiter parks the coroutine handle in `wait_` or `messageHand_`.
 * Only `poke`, `answer` and a finished computation's callback lead to it being resumed, always
 * through `resume()`. `resume()` sets `running_`, so a poke or answer that arrives while the hand
 * runs is refused. The host's alarm is asked for only in `armAlarm`, at the earlier of the wait's
 * deadline and the prompt's hide time.
 */
#include "game/flow/flow.h"

#include <algorithm>

#include "game/flow/timings.h"

namespace varnel {

Flow::Flow(TableState& s, RandomSource& r, Host& h) : state(s), random(r), host(&h) {}

bool Flow::ComputeAwaiter::await_suspend(std::coroutine_handle<> hand) {
    auto token = std::make_shared<ComputeToken>();
    flow.compute_ = token;
    std::weak_ptr<ComputeToken> watch = token;
    Flow* self = &flow;
    // Taken before the count goes up: the first computation sent away is number 0.
    const int number = flow.computesAway;
    // `done` runs on the event loop: the flow is still there while its token is, and the
    // hand still waits for this computation while the token is current. The hand is then
    // resumed from the host's alarm, as from every wait.
    const bool away = flow.host->compute(std::move(work), [watch, self, number] {
        const std::shared_ptr<ComputeToken> current = watch.lock();
        if (!current || self->compute_ != current || !self->wait_) return;
        if (self->computeFinished) self->computeFinished(number);
        current->finished = true;
        // Moving the deadline to now ends the wait in `poke` even before `done()` is tested; the
        // alarm brings that poke.
        self->wait_->deadline = self->now();
        self->armAlarm();
    });
    if (away) ++flow.computesAway;
    // The host ran the work here: returning false resumes the hand at once, with the work
    // finished.
    if (!away) {
        flow.compute_.reset();
        finished = true;
        return false;
    }
    flow.wait_ = PendingWait{hand, kForever, ComputeDone{&flow.state, std::move(token)}};
    return true;
}

bool Flow::ComputeDone::operator()() const { return token->finished || state->ExitRequested; }

void Flow::suspend(std::coroutine_handle<> hand, double deadline, std::function<bool()> done) {
    wait_ = PendingWait{hand, deadline, std::move(done)};
    armAlarm();
}

bool Flow::ComputeAwaiter::await_resume() noexcept {
    // A confirmed close can end the wait first; the token then still reads unfinished and the
    // result is refused.
    if (flow.compute_) finished = finished || flow.compute_->finished;
    flow.compute_.reset();
    return finished;
}

void Flow::MessageAwaiter::await_suspend(std::coroutine_handle<> hand) {
    flow.messageHand_ = hand;
    flow.host->showMessage(message);
}

double Flow::nextWake() const { return std::min(deadline(), promptHideAt_); }

void Flow::armAlarm() {
    const double wake = nextWake();
    if (wake != kForever) host->wakeAt(wake);
}

void Flow::hidePromptSoon() {
    promptHideAt_ = now() + timings::kRefusedPrompt;
    armAlarm();
}

bool Flow::poke() {
    if (held_ || running_) return false;
    if (promptHideAt_ != kForever && now() >= promptHideAt_) {
        promptHideAt_ = kForever;
        state.PlayerFourDisplay.clear();
        state.shown.prompt = false;
        changed();
    }
    // While a message box is open, only `answer` resumes the hand.
    if (!wait_ || messageHand_) return false;
    if (!wait_->done() && now() < wait_->deadline) {
        armAlarm();  // the host's alarm may have been set for a change that is now made
        return false;
    }
    const std::coroutine_handle<> hand = wait_->hand;
    // Cleared before resuming, because the hand may set its next wait while it runs.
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
    // Repeated calls ask the host only once.
    if (shutDown_) return;
    shutDown_ = true;
    host->shutDown();
}

void Flow::forget() {
    compute_.reset();
    wait_.reset();
    messageHand_ = nullptr;
    promptHideAt_ = kForever;
}

void Flow::resume(std::coroutine_handle<> hand) {
    running_ = true;
    hand.resume();
    running_ = false;
}

}  // namespace varnel
