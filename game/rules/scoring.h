#pragma once

#include <string>

#include "game/base/table_state.h"

namespace varnel {

// What one team took in its won cards, as the tally worksheet records it.
struct TeamTally {
    int high = 0;       // highest trump-suit rank won, 0 when none
    bool jack = false;  // the jack of trumps
    bool offJack = false;
    int low = 14;         // lowest trump-suit rank won, 14 when none
    int honourValue = 0;  // game value of the trump-suit cards of rank 10 and above
};
TeamTally tallyOf(const StringList& won, char trumpLetter, std::string_view offJack);

// The points text of a team: the names in reverse order of award joined by " , ", or
// "Nothing".
std::string pointsText(const StringList& names);

// The first part of the hand's scoring: the tallies, the five points, the score lines, the
// WinnerView texts, the totals and the count of a won game. The five-second pause follows.
void scoreHandPoints(TableState& state);

// The second part: the result panel, HandOver, the bid result in GameDisplay, the hand lists
// emptied, GameWins shown and the trick slots hidden. The demo's four-second pause follows.
void showHandResult(TableState& state);

// Both parts without the pauses.
void scoreHandWithoutPauses(TableState& state);

// The team that has won the game: strictly ahead once a total reaches 11; 0 while the game
// goes on (a tie at 11 or more goes on to a playoff).
int gameWinner(const TableState& state);
// The line that names a finished game's winner and the final totals, "Team 1 Wins the Game,
// 12 to 7"; "" while the game goes on.
std::string gameEndLine(const TableState& state);
// Game end: counts a won game for the team gameWinner names.
void countWonGame(TableState& state);
// New game: empties Score and ScoreTotal of both teams when a total is 11 or more.
void clearFinishedGame(TableState& state);

constexpr int kGameTarget = 11;

}  // namespace varnel
