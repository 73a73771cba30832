#pragma once

#include <functional>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "game/flow/host.h"

namespace varnel {

// The host a hand is played again on from its journal: a clock the replay sets to each
// event's time, an alarm that is only noted (the journal says when it went off), messages
// noted and never shown (the journal holds their answers), and computations run at once but
// reported finished only when the journal says they were.
class ReplayHost final : public Host {
public:
    explicit ReplayHost(double time) : clock_(time) {}

    void setTime(double time) { clock_ = time; }
    double now() override { return clock_; }
    void wakeAt(double time) override { alarm = time; }
    void showMessage(const Message& message) override { message_ = message; }
    void tableChanged() override {}
    void shutDown() override { shutDownAsked = true; }
    bool compute(std::function<void()> work, std::function<void()> done) override {
        work();
        finishes_.push_back(std::move(done));
        return true;
    }

    // Reports computation `number` (0 for the hand's first) finished; false when there is
    // none of that number or it was reported already.
    bool finish(int number) {
        if (number < 0 || number >= static_cast<int>(finishes_.size())) return false;
        auto& done = finishes_[static_cast<std::size_t>(number)];
        if (!done) return false;
        auto call = std::move(done);
        done = nullptr;
        call();
        return true;
    }
    // The computations not yet reported finished, in the order asked for: they were running
    // when the journal ends.
    std::vector<std::function<void()>> takeUnfinished() {
        std::vector<std::function<void()>> left;
        for (auto& done : finishes_) {
            if (done) left.push_back(std::move(done));
        }
        finishes_.clear();
        return left;
    }
    // The message last shown, until taken.
    std::optional<Message> takeMessage() { return std::exchange(message_, std::nullopt); }

    std::optional<double> alarm;
    bool shutDownAsked = false;

private:
    double clock_;
    std::vector<std::function<void()>> finishes_;
    std::optional<Message> message_;
};

}  // namespace varnel
