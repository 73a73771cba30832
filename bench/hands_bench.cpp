// Whole demo hands on the headless table: deal, bidding, discard, draw, six tricks by the
// computer's card choice, scoring. Reports hands per second.
#include <benchmark/benchmark.h>

#include "tests/support/demo_hands.h"

namespace varnel {
namespace {

void BM_DemoHand(benchmark::State& st) {
    // As in the simulator, the waits of a hand pass at once until it has been scored.
    DemoHands demo(1, chooseCardByRules, DemoHands::Pace::RunAhead);
    for (auto _ : st) {
        demo.playHands(1);
    }
    st.SetItemsProcessed(st.iterations());
    st.counters["hands_per_second"] =
        benchmark::Counter(static_cast<double>(st.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DemoHand)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace varnel
