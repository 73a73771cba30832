// Whole demo hands on the headless table: deal, bidding, discard, draw, six tricks by the
// computer's card choice, scoring. Reports hands per second.
#include <benchmark/benchmark.h>

#include "headless_host.h"
#include "table.h"

namespace varnel {
namespace {

struct HandCounter final : FlowObserver {
    long hands = 0;
    void onScore(const TableState&) override { ++hands; }
};

void BM_DemoHand(benchmark::State& st) {
    HeadlessHost host;
    Table table(host, std::make_unique<SeededRandom>(1));
    host.attach(table);
    HandCounter counter;
    table.setObserver(&counter);
    // As in the simulator, the waits of a hand pass at once until it has been scored.
    long target = 1;
    host.runAhead = [&] { return counter.hands < target; };
    table.programStart();
    table.gameDemo();
    for (auto _ : st) {
        target = counter.hands + 1;
        while (counter.hands < target && host.fireNextAlarm()) {
        }
    }
    st.SetItemsProcessed(st.iterations());
    st.counters["hands_per_second"] =
        benchmark::Counter(static_cast<double>(st.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DemoHand)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace varnel
