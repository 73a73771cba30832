#pragma once

#include <cstdint>
#include <vector>

#include "game/base/table_state.h"
#include "game/flow/headless_host.h"
#include "game/flow/observer.h"
#include "game/flow/table.h"
#include "game/rules/computer_turn.h"

namespace varnel {

// Demo hands on the headless table for the tests and the benchmarks: the computer plays all
// four seats on the host's virtual clock, so the pauses of a hand take no real time.
class DemoHands {
public:
    // How the waits of a hand pass. AlarmByAlarm: each through the host's alarm. RunAhead:
    // at once, as the simulator plays, until the hands asked for are scored (the first hand
    // before any are asked for).
    enum class Pace { AlarmByAlarm, RunAhead };

    // Deals from `seed` and starts the demo; every seat chooses its cards by `cardChoice`.
    explicit DemoHands(std::uint64_t seed, ChooseCardFn cardChoice = chooseCardByRules,
                       Pace pace = Pace::AlarmByAlarm);
    DemoHands(const DemoHands&) = delete;
    DemoHands& operator=(const DemoHands&) = delete;

    // Plays on until `hands` more hands are scored, or until no hand runs or the table waits
    // for something other than time. Returns the hands scored on the way.
    long playHands(long hands);

private:
    // Counts the hands scored; running ahead, stops the waits passing at once at the target.
    struct Scores final : FlowObserver {
        Scores(HeadlessHost& onHost, Pace atPace) : host(onHost), pace(atPace) {}
        void onScore(const TableState&) override {
            ++scored;
            if (pace == Pace::RunAhead) host.runAhead = scored < target;
        }
        HeadlessHost& host;
        Pace pace;
        long scored = 0;
        long target = 1;
    };

    HeadlessHost host_;
    Scores scores_;
    Table table_;
};

// The positions of the first `hands` demo hands dealt from `seed`, every seat played by the
// numbered rules: the table state before each card choice, as it stood when the seat chose.
std::vector<TableState> collectPositions(std::uint64_t seed, long hands);

}  // namespace varnel
