// The computer's card choice on its own: decisions per second over positions taken from
// simulated demo hands (every position a computer seat met, with the state as it stood).
#include <benchmark/benchmark.h>

#include <vector>

#include "game/choice/choose_card.h"
#include "game/flow/headless_host.h"
#include "game/flow/table.h"

namespace varnel {
namespace {

struct HandCounter final : FlowObserver {
    long hands = 0;
    void onScore(const TableState&) override { ++hands; }
};

// The table state before each card choice of `hands` demo hands.
std::vector<TableState> positions(long hands) {
    std::vector<TableState> taken;
    HeadlessHost host;
    Table table(host, std::make_unique<SeededRandom>(7));
    host.attach(table);
    HandCounter counter;
    table.setObserver(&counter);
    table.setCardChoice([&taken](TableState& s, RandomSource& random) {
        taken.push_back(s);
        return chooseCardByRules(s, random);
    });
    table.programStart();
    table.gameDemo();
    while (counter.hands < hands && host.fireNextAlarm()) {
    }
    return taken;
}

void BM_ChooseCard(benchmark::State& st) {
    static const std::vector<TableState> taken = positions(200);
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
