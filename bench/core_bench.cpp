// Benchmarks of the game library's hot paths: the deal and the bidding valuation that every
// simulated hand runs.
#include <benchmark/benchmark.h>

#include "game/rules/deal.h"
#include "game/rules/hand_valuation.h"

namespace varnel {
namespace {

void BM_ShuffleAndDeal(benchmark::State& st) {
    SeededRandom random(1);
    TableState s;
    for (auto _ : st) {
        resetForNewHand(s);
        nextDealer(s);
        shuffleDeck(s, random);
        dealCardsAtOnce(s);
        benchmark::DoNotOptimize(s.List2[4]);
    }
}
BENCHMARK(BM_ShuffleAndDeal);

void BM_ValueFourHands(benchmark::State& st) {
    SeededRandom random(1);
    TableState s;
    nextDealer(s);
    shuffleDeck(s, random);
    dealCardsAtOnce(s);
    for (auto _ : st) {
        for (int p = 1; p <= 4; ++p) benchmark::DoNotOptimize(valueHand(s, p, 2));
    }
}
BENCHMARK(BM_ValueFourHands);

}  // namespace
}  // namespace varnel
