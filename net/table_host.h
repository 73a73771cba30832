#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/flow/host.h"
#include "game/flow/table.h"
#include "game/flow/timings.h"

namespace varnel::net {

// The host of one table of the server: no window and nobody to answer a message box. Its
// clock is the server's to move; a message is announced to every seat for its reading time
// and then answered Ok, as the window's announcement strip answers it; the computer players'
// work goes to `away`, or runs at once without one.
class TableHost final : public Host {
public:
    // Takes a computation of the table's computer players: true when it will run it elsewhere
    // and call `done` on the server's thread afterwards, false when it has run it already.
    using Away = std::function<bool(std::function<void()> work, std::function<void()> done)>;

    explicit TableHost(double startTime, Away away = {})
        : clock_(startTime), away_(std::move(away)) {}
    void attach(Table& table) { table_ = &table; }

    double now() override { return clock_; }
    void wakeAt(double time) override { alarm_ = time; }
    void showMessage(const Message& message) override {
        announced.push_back(message.text);
        answerAt_ = clock_ + timings::readingTime(message.text.size());
        changed = true;
    }
    void tableChanged() override { changed = true; }
    void shutDown() override {}
    bool setClock(double time) override {
        clock_ = time;
        return true;
    }
    bool compute(std::function<void()> work, std::function<void()> done) override {
        if (away_) return away_(std::move(work), std::move(done));
        work();
        return false;
    }

    // The next time the table has something to do: its alarm, or the end of an announcement.
    std::optional<double> nextEvent() const { return answerAt_ ? answerAt_ : alarm_; }

    // Moves the clock on to `time`, ending the announcement and setting off the alarms that
    // fall due on the way, in their order.
    void advanceTo(double time) {
        for (int guard = 0; guard < 100000; ++guard) {
            const std::optional<double> next = nextEvent();
            if (!next || *next > time) break;
            clock_ = std::max(clock_, *next);
            if (answerAt_) {
                answerAt_.reset();
                table_->answerMessage(Answer::Ok);
            } else {
                alarm_.reset();
                table_->onAlarm();
            }
        }
        clock_ = std::max(clock_, time);
    }

    bool changed = false;
    std::vector<std::string> announced;  // since the table last took them

private:
    Table* table_ = nullptr;
    double clock_;
    Away away_;
    std::optional<double> alarm_;
    std::optional<double> answerAt_;
};

}  // namespace varnel::net
