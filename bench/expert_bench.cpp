// The expert's card decisions: the time of one decision over positions taken from simulated
// demo hands (every position a computer seat met, with the table as it stood), with the
// median, the 99th percentile and the longest of the decisions.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "game/expert/expert_choice.h"
#include "tests/support/demo_hands.h"

namespace varnel {
namespace {

double percentile(std::vector<double> times, double fraction) {
    std::sort(times.begin(), times.end());
    const auto at = static_cast<std::size_t>(fraction * static_cast<double>(times.size() - 1));
    return times[at];
}

// One decision per iteration, over the positions of 40 hands in turn (960 decisions), so
// that a run covers every stage of a hand equally.
void BM_ExpertDecision(benchmark::State& st) {
    static const std::vector<TableState> taken = collectPositions(7, 40);
    const int samples = static_cast<int>(st.range(0));
    SeededRandom game(1), sampling(2);
    std::vector<double> times;
    std::size_t next = 0;
    for (auto _ : st) {
        st.PauseTiming();
        TableState s = taken[next++ % taken.size()];
        st.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(expert::chooseCardByExpert(s, game, sampling, samples));
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    st.counters["median_ms"] = percentile(times, 0.5);
    st.counters["p99_ms"] = percentile(times, 0.99);
    st.counters["max_ms"] = percentile(times, 1.0);
}
BENCHMARK(BM_ExpertDecision)
    ->Arg(expert::kDefaultSamples)
    ->Iterations(960)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace varnel
