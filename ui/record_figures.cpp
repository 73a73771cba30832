/*
 * Works out the record window's figures from the recorded hands, in the order given, and the words
 * that describe its three charts. figuresOf() counts each hand once into the part for its computer
 * strength and once into the part for all, each part keeping its own run of consecutive game wins;
 * it also gathers the running totals of the last hand's game and the game before it, and both
 * teams' points in the last hundred hands. chartWords() reads those figures back as sentences.
 */
#include "ui/record_figures.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <numeric>

namespace varnel {
namespace {

constexpr std::size_t kRecent = 100;

// Adds one hand to a part: both teams' points, a made or a set for the bidding team (odd seats
// team 1, even seats team 2), and, when the hand ended a game, the win and the winning team's run.
void count(RecordFigures::Part& part, const RecordedHands::Hand& h, std::array<long, 3>& run) {
    ++part.hands;
    part.points[1] += h.points[1];
    part.points[2] += h.points[2];
    const int bidTeam = h.bidder % 2 == 1 ? 1 : 2;
    auto& tally = h.made ? part.made : part.set;
    ++tally[static_cast<std::size_t>(bidTeam)];
    // Index 0, which chartWords() words as "You", counts only seat 4's bids, besides its count for
    // team 2.
    if (h.bidder == 4) ++tally[0];
    // A winner of 0 leaves the game running: no game, win or run is counted.
    if (h.winner == 0) return;
    ++part.games;
    const auto won = static_cast<std::size_t>(h.winner);
    // The other team: 3 - 1 is 2 and 3 - 2 is 1.
    const std::size_t lost = 3 - won;
    ++part.wins[won];
    ++run[won];
    // A win resets the losers' run: team 1 winning three games in a row has a run of 3, and team
    // 2's next win sets it back to 0 while the longest run stays 3.
    run[lost] = 0;
    part.longestRun[won] = std::max(part.longestRun[won], run[won]);
}

// "after 3 hands: Team 1 (their team) 7, Team 2 (your team) 4".
QString standing(const RecordFigures::Totals& game) {
    // The count of totals is the count of hands; chartWords() calls this only for a game with at
    // least one hand, as back() needs.
    const std::size_t hands = game.byTeam[1].size();
    return QStringLiteral("after %1 %2: %3 %4, %5 %6")
        .arg(hands)
        .arg(hands == 1 ? QStringLiteral("hand") : QStringLiteral("hands"))
        .arg(teamName(1))
        .arg(game.byTeam[1].back())
        .arg(teamName(2))
        .arg(game.byTeam[2].back());
}

QString meanOf(const std::vector<int>& points) {
    const double sum = std::accumulate(points.begin(), points.end(), 0.0);
    // Mean to one decimal: {7, 4, 10} gives "7.0"; chartWords() never passes an empty list.
    return QString::number(sum / static_cast<double>(points.size()), 'f', 1);
}

}  // namespace

QString teamName(int team) {
    return team == 2 ? QStringLiteral("Team 2 (your team)") : QStringLiteral("Team 1 (their team)");
}

// The axis always reaches above the highest value: 12 gives 13, and 12.4 gives 13 too.
double axisTop(double highest) { return std::floor(highest) + 1.0; }

std::array<ChartWords, 3> chartWords(const RecordFigures& f) {
    std::array<ChartWords, 3> words;
    words[0].name = QStringLiteral("Running totals");
    // Team 1's list and team 2's are filled together, so one of them tells whether the game has
    // hands.
    if (f.currentGame.byTeam[1].empty()) {
        words[0].description = QStringLiteral("No hands played yet.");
    } else {
        words[0].description =
            QStringLiteral("This game ") + standing(f.currentGame) + QLatin1Char('.');
        if (!f.lastGame.byTeam[1].empty()) {
            words[0].description += QStringLiteral(" The last game, dashed, ended ") +
                                    standing(f.lastGame) + QLatin1Char('.');
        }
    }
    words[1].name = QStringLiteral("Bids made and set");
    // In the order of the made and set tallies: the seat 4 bids, team 1, team 2.
    const QString who[3] = {QStringLiteral("You"), teamName(1), teamName(2)};
    QStringList bids;
    for (std::size_t i = 0; i < 3; ++i) {
        bids << QStringLiteral("%1: %2 made, %3 set.")
                    .arg(who[i])
                    .arg(f.all.made[i])
                    .arg(f.all.set[i]);
    }
    words[1].description = bids.join(QLatin1Char(' '));
    words[2].name = QStringLiteral("Points per hand, the last 100 hands");
    const std::size_t recent = f.recentPoints[1].size();
    if (recent == 0) {
        words[2].description = QStringLiteral("No hands played yet.");
    } else {
        words[2].description =
            QStringLiteral("Over the last %1 %2, %3 took %4 points a hand and %5 %6. ")
                .arg(recent)
                .arg(recent == 1 ? QStringLiteral("hand") : QStringLiteral("hands"))
                .arg(teamName(1))
                .arg(meanOf(f.recentPoints[1]))
                .arg(teamName(2))
                .arg(meanOf(f.recentPoints[2])) +
            QString::fromUtf8(kMeanOfTenCaption);
    }
    return words;
}

RecordFigures figuresOf(const std::vector<RecordedHands::Hand>& hands) {
    RecordFigures f;
    std::array<long, 3> runStandard{}, runExpert{}, runAll{};
    for (const RecordedHands::Hand& h : hands) {
        const bool expert = h.strength == ComputerPlayers::Expert;
        count(expert ? f.expert : f.standard, h, expert ? runExpert : runStandard);
        count(f.all, h, runAll);
    }
    if (!hands.empty()) {
        // Games are told apart by their number, not their place in the list: with games 7, 7, 8,
        // 8, 8 the current game is 8 and its three hands go to currentGame, the two of game 7 to
        // lastGame.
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
    // Only the last 100 hands count: of 250 hands the points from index 150 on, of 40 hands all of
    // them.
    const std::size_t from = hands.size() > kRecent ? hands.size() - kRecent : 0;
    for (std::size_t i = from; i < hands.size(); ++i) {
        for (int t = 1; t <= 2; ++t) {
            f.recentPoints[static_cast<std::size_t>(t)].push_back(hands[i].points[t]);
        }
    }
    return f;
}

}  // namespace varnel
