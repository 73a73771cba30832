// varnel-expert-loss [--seed S] [--hands H] [--per-trick K] [--reference N]: how much the
// expert's card choice loses, trick by trick, against a reference that solves N deals (1,000
// unless told) with no budget of positions and no early stop. The positions are those of the
// first H demo hands dealt from S (every seat played by the rules), at most K decisions a
// trick in which the seat has more than one card it may play. The loss of a decision is the
// reference's mean for its best card less its mean for the expert's card; the decision's time
// is the expert's alone.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/expert/expert_choice.h"
#include "tests/support/demo_hands.h"

namespace {

using varnel::TableState;
namespace expert = varnel::expert;

double percentile(std::vector<double> values, double fraction) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1))];
}

double meanOf(const expert::ExpertAdvice& advice, const std::string& card) {
    for (const expert::CardMean& c : advice.cards) {
        if (c.card == card) return c.mean;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::uint64_t seed = 1;
    long hands = 40;
    std::size_t perTrick = 40;
    int reference = 1000;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string arg = argv[i];
        const long value = std::strtol(argv[i + 1], nullptr, 10);
        if (arg == "--seed") seed = static_cast<std::uint64_t>(value);
        if (arg == "--hands") hands = value;
        if (arg == "--per-trick") perTrick = static_cast<std::size_t>(value);
        if (arg == "--reference") reference = static_cast<int>(value);
    }
    const std::vector<TableState> positions = varnel::collectPositions(seed, hands);
    // The expert as it plays, and as it might: each against the same reference.
    struct Results {
        std::vector<double> loss[7], times[7];
        int same[7] = {};
    };
    struct Config {
        const char* name;
        expert::Effort effort;
        Results results = {};
    };
    Config configs[] = {
        {.name = "as it plays", .effort = expert::Effort{}},
        {.name = "early looks", .effort = expert::Effort{.firstLook = 8, .lookEvery = 4}},
        {.name = "twice the positions, early looks",
         .effort =
             expert::Effort{
                 .positions = 2 * expert::kCardPositionBudget, .firstLook = 8, .lookEvery = 4}},
    };
    varnel::SeededRandom referenceSampling(seed + 1000);
    std::size_t counted[7] = {};
    for (const TableState& s : positions) {
        const int played = s.WinPlays[1].count() + s.WinPlays[2].count();
        const int trick = played / 4 + 1;
        if (trick < 1 || trick > 6 || counted[trick] >= perTrick) continue;
        const int seat = s.CurrentPlayer;
        const expert::ExpertAdvice truth = expert::adviseCard(
            s, seat, referenceSampling,
            expert::Effort{.samples = reference, .positions = INT64_MAX, .stopEarly = false});
        if (truth.cards.size() < 2) continue;
        ++counted[trick];
        for (Config& config : configs) {
            const expert::Effort& effort = config.effort;
            Results& c = config.results;
            varnel::SeededRandom sampling(seed + 2000 + counted[trick] * 7 +
                                          static_cast<std::uint64_t>(trick));
            const auto start = std::chrono::steady_clock::now();
            const expert::ExpertAdvice chosen = expert::adviseCard(s, seat, sampling, effort);
            c.times[trick].push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count());
            c.loss[trick].push_back(truth.best().mean - meanOf(truth, chosen.best().card));
            if (chosen.best().card == truth.best().card) ++c.same[trick];
        }
    }
    for (const Config& config : configs) {
        const Results& c = config.results;
        std::printf("%s\ntrick decisions loss/decision same-card median-ms p99-ms max-ms\n",
                    config.name);
        std::vector<double> all;
        for (int t = 1; t <= 6; ++t) {
            double sum = 0;
            for (const double l : c.loss[t]) sum += l;
            const double n = static_cast<double>(c.loss[t].size());
            std::printf("%5d %9zu %13.4f %9d %9.2f %6.2f %6.2f\n", t, c.loss[t].size(),
                        n > 0 ? sum / n : 0.0, c.same[t], percentile(c.times[t], 0.5),
                        percentile(c.times[t], 0.99), percentile(c.times[t], 1.0));
            all.insert(all.end(), c.times[t].begin(), c.times[t].end());
        }
        std::printf("every decision above: median-ms %.2f p99-ms %.2f\n", percentile(all, 0.5),
                    percentile(all, 0.99));
    }
    return 0;
}
