#pragma once

#include <cstdint>
#include <iosfwd>
#include <map>
#include <string>

#include "game/expert/computer_players.h"

namespace varnel {

struct SimulationOptions {
    std::uint64_t seed = 1;
    long hands = 1000;
    std::ostream* trace = nullptr;  // JSON Lines of every event, when given
    // What the expert does for team 1's seats and for team 2's, in place of the rules.
    ExpertRole expertTeam1 = ExpertRole::None;
    ExpertRole expertTeam2 = ExpertRole::None;
    int samples = 200;   // deals the expert samples per decision
    bool check = false;  // check every hand against the rules, stopping at the first violation
    // Every wait through the host's alarm, as in the window, instead of passing at once: the
    // same hands, more slowly.
    bool alarmByAlarm = false;
};

// What the simulator counted over its hands.
struct SimulationReport {
    long hands = 0;
    long incompleteHands = 0;  // a hand without exactly 4 bids, 24 cards and 6 tricks
    long bidsMade = 0;         // hands in which the bidding team made its bid
    long forcedBids = 0;
    std::map<int, long> bidsByValue;  // the winning bid: 2..5
    std::map<int, long> trumps;       // suit index 1..4
    long points[3] = {0, 0, 0};       // points taken, by team
    long gamesWon[3] = {0, 0, 0};
    std::map<int, long> ruleCodes;  // rule code -> plays it decided
    long plays = 0;
    long fallbackPlays = 0;
    long reneges = 0;  // a computer play off the led suit, not a trump, while able to follow
    // Per hand, team 1's minus team 2's: points taken, and score lines (a set bid counting
    // minus the bid). Sums and sums of squares, for the mean and its spread.
    double pointDifference = 0, pointDifferenceSquares = 0;
    double scoreDifference = 0, scoreDifferenceSquares = 0;
    double seconds = 0;
    // With the check on: the first violation and the hand it happened in; empty when none.
    std::string violation;
    long violationHand = 0;
};

// Plays demo hands (the computer on all four seats) on a headless table with every pause
// elided, games following one another as in the demo.
SimulationReport simulate(const SimulationOptions& options);

void printReport(const SimulationReport& report, std::ostream& out);

}  // namespace varnel
