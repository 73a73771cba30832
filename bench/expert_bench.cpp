// The expert's card decisions: the time of one decision over positions taken from simulated
// demo hands (every position a computer seat met, with the table as it stood), with the
// median, the 99th percentile and the longest of the decisions.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "game/expert/expert_bid.h"
#include "game/expert/expert_choice.h"
#include "tests/support/demo_hands.h"

namespace varnel {
namespace {

double percentile(std::vector<double> times, double fraction) {
    std::sort(times.begin(), times.end());
    const auto at = static_cast<std::size_t>(fraction * static_cast<double>(times.size() - 1));
    return times[at];
}

// Milliseconds `work` takes.
template <class Work>
double millisecondsOf(Work work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

void reportTimes(benchmark::State& st, const std::vector<double>& times) {
    st.counters["median_ms"] = percentile(times, 0.5);
    st.counters["p99_ms"] = percentile(times, 0.99);
    st.counters["max_ms"] = percentile(times, 1.0);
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
        times.push_back(millisecondsOf([&] {
            benchmark::DoNotOptimize(expert::chooseCardByExpert(s, game, sampling, samples));
        }));
    }
    reportTimes(st, times);
}
BENCHMARK(BM_ExpertDecision)
    ->Arg(expert::kDefaultSamples)
    ->Iterations(960)
    ->Unit(benchmark::kMillisecond);

// Bidding situations dealt from a seed: four hands, a dealer, and the bids of the players
// before the seat on turn as the rules make them.
std::vector<expert::BiddingView> biddingViews(std::uint64_t seed, int count) {
    SeededRandom random(seed);
    std::vector<expert::BiddingView> views;
    for (int i = 0; i < count; ++i) {
        expert::CardSet deck = expert::kAllCards;
        expert::CardSet hands[5] = {};
        for (int p = 1; p <= kPlayers; ++p) {
            for (int c = 0; c < kHandSize; ++c) {
                int skip = randomWhole(random, expert::cardCount(deck)) - 1;
                expert::CardSet rest = deck;
                while (skip-- > 0) rest &= rest - 1;
                const int card = expert::lowestCard(rest);
                deck &= ~expert::bitOf(card);
                hands[p] |= expert::bitOf(card);
            }
        }
        expert::BiddingView view;
        view.dealer = randomWhole(random, kPlayers);
        const int position = randomWhole(random, kPlayers) - 1;
        int high = 0;
        for (int at = 0; at < position; ++at) {
            const int player = (view.dealer + at) % kPlayers + 1;
            const int bid = expert::rulesBid(player, hands[player], high, false);
            view.bids.push_back({player, bid});
            high = std::max(high, bid);
        }
        view.seat = (view.dealer + position) % kPlayers + 1;
        view.own = hands[view.seat];
        views.push_back(view);
    }
    return views;
}

// One bid per iteration over 200 bidding situations.
void BM_ExpertBid(benchmark::State& st) {
    static const std::vector<expert::BiddingView> views = biddingViews(11, 200);
    const int samples = static_cast<int>(st.range(0));
    SeededRandom sampling(2);
    std::vector<double> times;
    std::size_t next = 0;
    double deals = 0;
    for (auto _ : st) {
        const expert::BiddingView& view = views[next++ % views.size()];
        times.push_back(
            millisecondsOf([&] { deals += expert::adviseBid(view, sampling, samples).samples; }));
    }
    reportTimes(st, times);
    st.counters["deals"] = deals / static_cast<double>(times.size());
}
BENCHMARK(BM_ExpertBid)
    ->Arg(expert::kDefaultBidSamples)
    ->Iterations(200)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace varnel
