#pragma once

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "game/flow/host.h"
#include "game/flow/table.h"

namespace varnel {

// A host without a window, on a virtual clock: for the tests, the probe and the simulator.
// Time passes only when asked to, so a hand with 70 seconds of pauses plays in microseconds,
// and a test can answer message boxes, click, and advance time.
class HeadlessHost final : public Host {
public:
    explicit HeadlessHost(double startTime = 0.0) : clock_(startTime) {}

    void attach(Table& table) { table_ = &table; }

    double now() override { return clock_; }
    void wakeAt(double time) override {
        alarm_ = time;
        passesInARow_ = 0;
    }
    void showMessage(const Message& message) override {
        shown.push_back(message);
        open = message;
        openedAt = clock_;
    }
    void tableChanged() override { ++changes; }
    bool setClock(double time) override {
        clock_ = time;
        return true;
    }
    // Waits end at once while runAhead is set: with nothing open and no input to come, the
    // clock moves straight to each deadline, as the alarms would move it one by one. The
    // simulator and the benchmark run ahead until their hands are played, their observers
    // clearing the flag when the last is scored; the tests, which act between the alarms,
    // keep them. A flag rather than a test asked at every wait: a hand has some seventy
    // waits. Every kMostPassesInARow-th wait still goes through the alarm: a hand that never
    // suspends would never unwind the stack either, and where the compiler does not turn the
    // tasks' hand-overs into jumps (unoptimised builds) each hand-over is a call.
    static constexpr int kMostPassesInARow = 64;
    bool runAhead = false;
    bool passTo(double time) override {
        if (!runAhead || open || shutDownRequested) return false;
        if (++passesInARow_ >= kMostPassesInARow) {
            passesInARow_ = 0;
            return false;
        }
        clock_ = std::max(clock_, time);
        return true;
    }
    void shutDown() override { shutDownRequested = true; }

    // Computations run at once, unless a test holds them back to finish them itself.
    bool compute(std::function<void()> work, std::function<void()> done) override {
        if (!holdComputations) {
            work();
            return false;
        }
        held_.push_back({std::move(work), std::move(done)});
        return true;
    }
    // Runs the computations held back and reports each finished, as a worker thread would.
    void finishComputations() {
        std::vector<Held> held = std::move(held_);
        held_.clear();
        for (Held& c : held) {
            c.work();
            c.done();
        }
    }
    int heldComputations() const { return static_cast<int>(held_.size()); }

    // Moves the clock on by `seconds`, setting off every alarm that falls due on the way.
    void advance(double seconds) {
        const double target = clock_ + seconds;
        while (alarm_ && *alarm_ <= target && fireNextAlarm()) {
        }
        clock_ = std::max(clock_, target);
    }

    // Runs the table on until it waits for something other than time: the person, an open
    // message box, or nothing at all. Returns the seconds of virtual time that passed.
    double runUntilIdle() {
        const double start = clock_;
        while (fireNextAlarm()) {
        }
        return clock_ - start;
    }

    // Sets off the next alarm, moving the clock to it. False when none is pending, a message
    // box is open or the program has ended.
    bool fireNextAlarm() {
        if (!alarm_ || open || shutDownRequested) return false;
        clock_ = std::max(clock_, *alarm_);
        alarm_.reset();
        table_->onAlarm();
        return true;
    }

    // Answers the open message box.
    void answer(Answer answer) {
        open.reset();
        table_->answerMessage(answer);
    }

    std::optional<Message> open;  // the message box on show
    double openedAt = 0;          // when it was shown
    std::vector<Message> shown;   // every message box shown, in order
    int changes = 0;
    bool shutDownRequested = false;
    bool holdComputations = false;

private:
    struct Held {
        std::function<void()> work;
        std::function<void()> done;
    };
    std::vector<Held> held_;
    Table* table_ = nullptr;
    double clock_;
    std::optional<double> alarm_;
    int passesInARow_ = 0;  // waits passed at once since the flow last suspended
};

}  // namespace varnel
