/*
 * Checks how a played hand is scored, on table states built by handPlayed: who takes High, Low,
 * Jack, Off-Jack and Game, the score lines and result texts, the running totals, and the end of a
 * game. Each case sets only the tricks each team won, the game counts, the bidder and the bid,
 * runs the scoring, and reads every result back from the same TableState. scoreHandPoints is also
 * checked on its own, for the tallies it leaves before HandOver is set.
 */
#include "game/rules/scoring.h"

#include <gtest/gtest.h>

namespace varnel {
namespace {

// Hearts trump, off-jack 11d, the hand's six tricks played.
TableState handPlayed(StringList team1, StringList team2, int game1, int game2, int bidder,
                      const char* bid) {
    TableState s;
    // With hearts as trump and diamonds as the off-jack suit, 11h counts as Jack and 11d as
    // Off-Jack in the views below.
    s.TrumpLetter = "H";
    s.OffJackSuit = "d";
    s.WinPlays[1] = std::move(team1);
    s.WinPlays[2] = std::move(team2);
    // The game counts are compared as numbers: the larger takes Game, and equal counts, as in the
    // 10 to 10 case, give Game to nobody.
    s.GameWins[1] = std::to_string(game1);
    s.GameWins[2] = std::to_string(game2);
    s.BidWinner = bidder;
    s.Bids[bidder] = bid;
    // The person's hand is filled so the check that every List2 hand ends empty also covers player
    // 4.
    s.List2[4] = {"2s", "3s", "4s", "5s", "6s", "7s"};  // the person's played cards
    return s;
}

struct ScoringCase {
    const char* name;
    TableState state;
    const char* view1;
    const char* view2;
    const char* score1;
    const char* score2;
    const char* display;
};

TEST(ScoreHand, PointsScoreLinesAndTexts) {
    const ScoringCase cases[] = {
        {"the worked hand", handPlayed({"2h", "14h", "11d"}, {"5h", "11h"}, 21, 13, 2, "3"),
         "Team 1 Took  Game , Low , Off-Jack , High", "Team 2 Took  Jack", "4", "-3",
         "Team  2  Bid  3  And Lost the Hand"},
        {"no jacks in play, equal game", handPlayed({"14h"}, {"3h"}, 10, 10, 1, "2"),
         "Team 1 Took  High", "Team 2 Took  Low", "-2", "1", "Team  1  Bid  2  And Lost the Hand"},
        {"no trump won: High and Low to Team 2", handPlayed({"5s"}, {"6c"}, 0, 3, 4, "2"),
         "Team 1 Took  Nothing", "Team 2 Took  Game , Low , High", "0", "3",
         "Team  2  Bid  2  And Won the Hand"},
        {"only the Ace: High to Team 1, Low to Team 2", handPlayed({"14h"}, {}, 4, 0, 3, "2"),
         "Team 1 Took  Game , High", "Team 2 Took  Low", "2", "1",
         "Team  1  Bid  2  And Won the Hand"},
        {"five on a bid of two scores five",
         handPlayed({"14h", "2h", "11h", "11d"}, {"5c"}, 20, 0, 1, "2"),
         "Team 1 Took  Game , Low , Off-Jack , Jack , High", "Team 2 Took  Nothing", "5", "0",
         "Team  1  Bid  2  And Won the Hand"},
    };
    // Each case is copied because the scoring writes into its state and the array is const.
    for (ScoringCase c : cases) {
        // In the worked hand, team 2 bid 3 but took only Jack, 1 point, so it scores -3, while
        // team 1 scores its 4.
        scoreHandWithoutPauses(c.state);
        const TableState& s = c.state;
        EXPECT_EQ(s.WinnerView[1], c.view1) << c.name;
        EXPECT_EQ(s.WinnerView[2], c.view2) << c.name;
        EXPECT_EQ(s.Score[1], StringList({c.score1})) << c.name;
        EXPECT_EQ(s.Score[2], StringList({c.score2})) << c.name;
        EXPECT_EQ(s.ScoreTotal[1], StringList({c.score1})) << c.name;
        EXPECT_EQ(s.GameDisplay, c.display) << c.name;
        EXPECT_TRUE(s.HandOver);
        EXPECT_TRUE(s.shown.resultPanel);
        EXPECT_TRUE(s.shown.gameWins[1]);
        for (int p = 1; p <= 4; ++p) EXPECT_TRUE(s.List2[p].empty()) << c.name;
    }
}

TEST(ScoreHand, TalliesAndPointNamesBeforeTheResultIsShown) {
    TableState s = handPlayed({"2h", "14h", "11d"}, {"5h", "11h"}, 21, 13, 2, "3");
    scoreHandPoints(s);
    // Entry 0 is the team's highest trump, entry 3 its lowest, and the last entry its points: 4
    // and 1 here.
    EXPECT_EQ(s.List2[1], StringList({"14", "", "Off-J", "2", "4"}));
    EXPECT_EQ(s.List2[2], StringList({"11", "J", "", "5", "1"}));
    EXPECT_EQ(s.List2[3], StringList({"High", "Off-Jack", "Low", "Game"}));
    EXPECT_EQ(s.List2[4], StringList({"Jack"}));
    EXPECT_FALSE(s.HandOver);
}

TEST(ScoreHand, TotalsAccumulateAndMayGoNegative) {
    TableState s = handPlayed({"14h"}, {"3h"}, 10, 10, 1, "2");
    // Score keeps one line per hand and ScoreTotal one running sum, so -1 plus this hand's -2
    // gives -3.
    s.Score[1] = {"3", "-4"};
    s.ScoreTotal[1] = {"-1"};
    scoreHandWithoutPauses(s);
    EXPECT_EQ(s.Score[1], StringList({"3", "-4", "-2"}));
    EXPECT_EQ(s.ScoreTotal[1], StringList({"-3"}));
    EXPECT_EQ(s.ScoreTotal[2], StringList({"1"}));
}

TEST(GameEnd, WonGamesAndClearing) {
    struct Case {
        int total1, total2;
        const char* won1;
        const char* won2;
        bool cleared;
    };
    const Case cases[] = {
        {11, 7, "1", "", true},  {12, 11, "1", "", true}, {11, 11, "", "", true},
        {10, -3, "", "", false}, {-1, 11, "", "1", true},
    };
    for (const Case& c : cases) {
        TableState s;
        s.Score[1] = {std::to_string(c.total1)};
        s.Score[2] = {std::to_string(c.total2)};
        s.ScoreTotal[1] = {std::to_string(c.total1)};
        s.ScoreTotal[2] = {std::to_string(c.total2)};
        countWonGame(s);
        EXPECT_EQ(s.GameWon[1].at(0), c.won1) << c.total1 << ":" << c.total2;
        EXPECT_EQ(s.GameWon[2].at(0), c.won2) << c.total1 << ":" << c.total2;
        clearFinishedGame(s);
        EXPECT_EQ(s.ScoreTotal[1].empty(), c.cleared);
        EXPECT_EQ(s.Score[2].empty(), c.cleared);
    }
    // A count already in GameWon goes up by one.
    TableState s;
    s.GameWon[1] = {"4"};
    s.ScoreTotal[1] = {"13"};
    countWonGame(s);
    EXPECT_EQ(s.GameWon[1], StringList({"5"}));
}

}  // namespace
}  // namespace varnel
