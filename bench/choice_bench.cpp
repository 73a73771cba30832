// The computer's card choice on its own: decisions per second over positions taken from
// simulated demo hands (every position a computer seat met, with the state as it stood).
#include <benchmark/benchmark.h>

#include <vector>

#include "game/choice/choose_card.h"
#include "tests/support/demo_hands.h"

namespace varnel {
namespace {

void BM_ChooseCard(benchmark::State& st) {
    static const std::vector<TableState> taken = collectPositions(7, 200);
    constexpr std::size_t kBatch = 256;
    std::vector<TableState> batch(kBatch);
    SeededRandom random(1);
    std::size_t next = 0;
    for (auto _ : st) {
        st.PauseTiming();
        for (TableState& s : batch) s = taken[next++ % taken.size()];
        st.ResumeTiming();
        for (TableState& s : batch) benchmark::DoNotOptimize(chooseCard(s, random));
    }
    st.SetItemsProcessed(st.iterations() * static_cast<std::int64_t>(kBatch));
}
BENCHMARK(BM_ChooseCard)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace varnel
