#pragma once

#include <QString>
#include <array>
#include <vector>

#include "ui/game_record.h"

namespace varnel {

// What the statistics window shows of the record, worked out from its hands: plain numbers,
// no widget.
struct RecordFigures {
    // The figures of the hands played against one strength of computer players, or of all.
    struct Part {
        long games = 0;              // games played to their end
        std::array<long, 3> wins{};  // games won by team 1 and 2
        long hands = 0;
        std::array<long, 3> points{};      // points taken by team 1 and 2, over all hands
        std::array<long, 3> longestRun{};  // the most games won in a row by team 1 and 2
        // Bids made and set: [0] the person's, [1] team 1's, [2] team 2's (the person's too).
        std::array<long, 3> made{}, set{};
        double pointsPerHand(int team) const {
            return hands > 0 ? static_cast<double>(points[static_cast<std::size_t>(team)]) /
                                   static_cast<double>(hands)
                             : 0.0;
        }
    };
    Part standard, expert, all;

    // The running totals of the last game and the one before it, hand by hand: [team][hand].
    struct Totals {
        std::array<std::vector<int>, 3> byTeam;
    };
    Totals currentGame, lastGame;
    // The points each team took in each of the last 100 hands, oldest first.
    std::array<std::vector<int>, 3> recentPoints;
};

RecordFigures figuresOf(const std::vector<RecordedHands::Hand>& hands);

// A team as the statistics name it, saying which is the person's (who sits in team 2):
// "Team 1 (their team)", "Team 2 (your team)".
QString teamName(int team);

// What the points-per-hand chart's lines are, in plain words.
inline constexpr char kMeanOfTenCaption[] =
    "Each point of a line is the mean of the points the team took in that hand and the nine "
    "hands before it.";

// The top of a chart's value axis for values up to `highest`: the next whole number above it,
// so that the highest line is drawn clear of the plot's top border, not on it.
double axisTop(double highest);

// What a screen reader is told of a chart: its name, and its figures in a sentence or two.
struct ChartWords {
    QString name;
    QString description;
};
// The words of the three charts, in the window's order: the running totals, the bids made and
// set, the points per hand of the last 100 hands.
std::array<ChartWords, 3> chartWords(const RecordFigures& f);

}  // namespace varnel
