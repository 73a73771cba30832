/*
 * Checks resolveTrick. It reads the play pile in seat order from LeadPlayer and picks the winner,
 * with the off-jack ranking below the jack of trumps and above the ten. It records the trumps
 * played, adds the trick's game value to the winning team and writes the result line.
 * resolveTrickWithoutPauses also scores the hand once the last trick is taken.
 */
#include "game/rules/trick.h"

#include <gtest/gtest.h>

namespace varnel {
namespace {

// Hearts trump (off-jack 11d), play under way, player 1 still holding cards.
TableState inPlay(int leader, StringList trick) {
    TableState s;
    s.TrumpSuit = "H";
    s.OffJackSuit = "d";
    // resolveTrick writes TrumpPlay slots by position, so all sixteen must exist before the call.
    for (int i = 0; i < 16; ++i) s.TrumpPlay.append("");
    s.TrumpPlayed[4] = "14";
    s.GameWins[1] = "0";
    s.GameWins[2] = "0";
    s.LastWinHand = "12h";
    s.LeadPlayer = leader;
    s.PlayPile = std::move(trick);
    s.List2[1] = {"9c"};
    return s;
}

TEST(ResolveTrick, WinnerOfEachKindOfTrick) {
    struct Case {
        const char* name;
        int leader;
        StringList trick;
        int winner;
        const char* lastWinHand;
    };
    // Each trick is listed in play order from the leader. With leader 2 the cards fall to players
    // 2, 3, 4 and 1, so 2h in the first case belongs to player 4.
    const Case cases[] = {
        {"the only trump wins", 2, {"5s", "14s", "2h", "13s"}, 4, "2h"},
        {"no trump: highest of the led suit", 2, {"5s", "14s", "3c", "13s"}, 3, "12h"},
        {"off-jack beats the ten of trumps", 2, {"10h", "11d", "3h", "9c"}, 3, "10h"},
        {"jack of trumps beats the off-jack", 2, {"11d", "11h", "4h", "2c"}, 3, "11h"},
        {"off-jack takes a diamond lead", 2, {"5d", "9d", "11d", "14d"}, 4, "12h"},
        {"off-jack led, no trump follows", 2, {"11d", "5s", "9c", "13s"}, 2, "12h"},
        {"off-jack thrown on a side lead", 1, {"5s", "11d", "14s", "13s"}, 2, "12h"},
        {"winner counted round from leader 4", 4, {"5c", "6c", "14c", "2s"}, 2, "12h"},
    };
    for (const Case& c : cases) {
        TableState s = inPlay(c.leader, c.trick);
        // The call returns false while the hand goes on, here because player 1 still holds 9c.
        EXPECT_FALSE(resolveTrick(s)) << c.name;
        EXPECT_EQ(s.WinningHand, c.winner) << c.name;
        EXPECT_EQ(s.LastWinHand, c.lastWinHand) << c.name;
        const std::string w = std::to_string(c.winner);
        EXPECT_EQ(s.GameDisplay, "Player " + w + " Wins and Player " + w + " Leads.") << c.name;
        // Tricks won by odd-numbered players go to WinPlays[1], and those won by even-numbered
        // players go to WinPlays[2].
        EXPECT_EQ(s.WinPlays[c.winner % 2 == 1 ? 1 : 2], c.trick) << c.name;
        EXPECT_EQ(s.LedSuitIndex, 0);
    }
}

TEST(ResolveTrick, KeepsTheTrumpRecords) {
    TableState s = inPlay(2, {"10h", "11d", "3h", "9c"});
    s.LedSuitIndex = 1;
    resolveTrick(s);
    for (int r : {0, 3, 10, 11}) EXPECT_FALSE(s.TrumpPlay.at(r).empty()) << r;
    EXPECT_EQ(s.TrumpPlay.at(0), "0");
    EXPECT_EQ(s.TrumpPlay.at(11), "11");
    EXPECT_EQ(s.TrumpPlay.at(9), "");  // 9c is no trump
    EXPECT_EQ(s.TrumpPlayed[1], "10");
    EXPECT_EQ(s.TrumpPlayed[2], "");
    EXPECT_EQ(s.TrumpPlayed[3], "Off-J");
    EXPECT_EQ(s.TrumpPlayed[4], "3");
    EXPECT_EQ(s.GameWins[1], "11");  // ten and off-jack, won by player 3
    EXPECT_EQ(s.TrumpLetter, "H");

    // When the jack of trumps and the off-jack fall in the same trick, each keeps its own label.
    TableState t = inPlay(2, {"11d", "11h", "4h", "2c"});
    resolveTrick(t);
    EXPECT_EQ(t.TrumpPlayed[2], "J");
    EXPECT_EQ(t.TrumpPlayed[3], "Off-J");
}

TEST(ResolveTrick, GameValueGoesToTheWinningTeam) {
    TableState s = inPlay(1, {"14h", "10s", "11c", "12d"});
    s.GameWins[1] = "5";
    resolveTrick(s);
    EXPECT_EQ(s.WinningHand, 1);
    // The trick adds 17 to team 1's 5, giving 22, while team 2's total stays at 0.
    EXPECT_EQ(s.GameWins[1], "22");
    EXPECT_EQ(s.GameWins[2], "0");
}

TEST(ResolveTrick, SixthTrickScoresTheHandAndClears) {
    // Emptying player 1's hand makes this the last trick, so the hand is scored. Player 4 takes it
    // with the only trump, and team 2's WinnerView lists Game, Low and High.
    TableState s = inPlay(2, {"5s", "14s", "2h", "13s"});
    s.List2[1].clear();
    s.BidWinner = 2;
    s.Bids[2] = "2";
    s.Image1[26].visible = true;
    resolveTrickWithoutPauses(s);
    EXPECT_TRUE(s.HandOver);
    EXPECT_TRUE(s.shown.resultPanel);
    EXPECT_TRUE(s.PlayPile.empty());
    EXPECT_TRUE(s.TempScore.empty());
    EXPECT_FALSE(s.Image1[26].visible);
    EXPECT_EQ(s.WinnerView[2], "Team 2 Took  Game , Low , High");
}

}  // namespace
}  // namespace varnel
