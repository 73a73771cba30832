#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/flow/host.h"
#include "game/flow/table.h"
#include "game/flow/timings.h"

namespace varnel::net {

// The host of one table of the server: no window and nobody to answer a message box. Its
// clock is the server's to move; a message is announced to every seat for its reading time
// and then answered Ok, as the window's announcement strip answers it; the computer players'
// work runs at once.
class TableHost final : public Host {
public:
    explicit TableHost(double startTime) : clock_(startTime) {}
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
    std::optional<double> alarm_;
    std::optional<double> answerAt_;
};

}  // namespace varnel::net
