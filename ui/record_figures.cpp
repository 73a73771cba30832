#include "ui/record_figures.h"

#include <algorithm>

namespace varnel {
namespace {

constexpr std::size_t kRecent = 100;

void count(RecordFigures::Part& part, const RecordedHands::Hand& h, std::array<long, 3>& run) {
    ++part.hands;
    part.points[1] += h.points[1];
    part.points[2] += h.points[2];
    const int bidTeam = h.bidder % 2 == 1 ? 1 : 2;
    auto& tally = h.made ? part.made : part.set;
    ++tally[static_cast<std::size_t>(bidTeam)];
    if (h.bidder == 4) ++tally[0];
    if (h.winner == 0) return;
    ++part.games;
    const auto won = static_cast<std::size_t>(h.winner);
    const std::size_t lost = 3 - won;
    ++part.wins[won];
    ++run[won];
    run[lost] = 0;
    part.longestRun[won] = std::max(part.longestRun[won], run[won]);
}

}  // namespace

RecordFigures figuresOf(const std::vector<RecordedHands::Hand>& hands) {
    RecordFigures f;
    std::array<long, 3> runStandard{}, runExpert{}, runAll{};
    for (const RecordedHands::Hand& h : hands) {
        const bool expert = h.strength == ComputerPlayers::Expert;
        count(expert ? f.expert : f.standard, h, expert ? runExpert : runStandard);
        count(f.all, h, runAll);
    }
    if (!hands.empty()) {
        const long long current = hands.back().game;
        for (const RecordedHands::Hand& h : hands) {
            RecordFigures::Totals* game = h.game == current       ? &f.currentGame
                                          : h.game == current - 1 ? &f.lastGame
                                                                  : nullptr;
            if (game == nullptr) continue;
            for (int t = 1; t <= 2; ++t) {
                game->byTeam[static_cast<std::size_t>(t)].push_back(h.totals[t]);
            }
        }
    }
    const std::size_t from = hands.size() > kRecent ? hands.size() - kRecent : 0;
    for (std::size_t i = from; i < hands.size(); ++i) {
        for (int t = 1; t <= 2; ++t) {
            f.recentPoints[static_cast<std::size_t>(t)].push_back(hands[i].points[t]);
        }
    }
    return f;
}

}  // namespace varnel
