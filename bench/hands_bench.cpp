// Whole demo hands on the headless table: deal, bidding, discard, draw, six tricks by the
// computer's card choice, scoring. Reports hands per second.
#include <benchmark/benchmark.h>

#include "game/flow/headless_host.h"
#include "game/flow/table.h"

namespace varnel {
namespace {

// Counts the hands scored and lets the host's waits pass at once until the target is reached.
struct HandCounter final : FlowObserver {
    HeadlessHost* host = nullptr;
    long hands = 0;
    long target = 1;
    void onScore(const TableState&) override {
        ++hands;
        host->runAhead = hands < target;
    }
};

void BM_DemoHand(benchmark::State& st) {
    HeadlessHost host;
    Table table(host, std::make_unique<SeededRandom>(1));
    host.attach(table);
    HandCounter counter;
    counter.host = &host;
    table.setObserver(&counter);
    // As in the simulator, the waits of a hand pass at once until it has been scored.
    host.runAhead = true;
    table.programStart();
    table.gameDemo();
    for (auto _ : st) {
        counter.target = counter.hands + 1;
        host.runAhead = true;
        while (counter.hands < counter.target && host.fireNextAlarm()) {
        }
    }
    st.SetItemsProcessed(st.iterations());
    st.counters["hands_per_second"] =
        benchmark::Counter(static_cast<double>(st.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DemoHand)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace varnel
