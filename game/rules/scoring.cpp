/*
 * Scores a finished hand and tracks the game's end. scoreHandPoints tallies each team's won cards,
 * awards High, Jack, Off-Jack, Low and Game as names in List2(3) and List2(4), appends each team's
 * score line and sums the totals. showHandResult then reads those names for the bid result before
 * emptying every hand list, so the two run in that order. gameWinner, countWonGame and
 * clearFinishedGame share the rule that a game can end once a total reaches kGameTarget.
 */
#include "game/rules/scoring.h"

#include "game/base/cards.h"
#include "game/rules/bid_labels.h"

namespace varnel {

TeamTally tallyOf(const StringList& won, char trump, std::string_view offJack) {
    TeamTally t;
    for (std::string_view code : won) {
        // The jack of trumps is matched by the one-letter trump suit, the off-jack by its full
        // code.
        if (isJackCode(code, std::string_view(&trump, 1))) t.jack = true;
        if (code == offJack) t.offJack = true;
        // The off-jack's printed suit is not trump, so it sets only its own flag and never high,
        // low or honour value.
        if (suitOf(code) != trump) continue;
        const int rank = rankOf(code);
        if (rank > t.high) t.high = rank;
        if (rank < t.low) t.low = rank;
        if (rank >= 10) t.honourValue += gameValueOfRank(rank);
    }
    return t;
}

std::string pointsText(const StringList& names) {
    if (names.empty()) return "Nothing";
    std::string text;
    for (std::string_view name : names) {
        std::string next(name);
        // Each new name goes in front: High then Jack gives "Jack , High".
        if (!text.empty()) next.append(" , ").append(text);
        text = std::move(next);
    }
    return text;
}

namespace {

void writeTally(StringList& sheet, const TeamTally& t) {
    sheet.clear();
    sheet.append(NumberText(t.high));
    sheet.append(t.jack ? "J" : "");
    sheet.append(t.offJack ? "Off-J" : "");
    sheet.append(NumberText(t.low));
    sheet.append(NumberText(t.honourValue));
}

// Team 1's point names go to List2(3), Team 2's to List2(4).
StringList& pointNames(TableState& s, int team) { return s.List2[team + 2]; }

}  // namespace

void scoreHandPoints(TableState& s) {
    const char trump = trumpLetterOf(s);
    const std::string offJack = std::string("11") + s.OffJackSuit;

    // Tallies, in List2(1) and List2(2); List2(4) still holds the person's cards and is
    // emptied after Team 1's tally to take Team 2's point names. List2(3) takes Team 1's: a
    // computer in seat 3 has played all its cards, a person there (at a network table) still
    // holds them in the list, so it is emptied too.
    const TeamTally one = tallyOf(s.WinPlays[1], trump, offJack);
    writeTally(s.List2[1], one);
    s.List2[3].clear();
    s.List2[4].clear();
    const TeamTally two = tallyOf(s.WinPlays[2], trump, offJack);
    writeTally(s.List2[2], two);

    const auto award = [&](int team, const char* name) { pointNames(s, team).append(name); };
    // Equal values give High and Low to Team 2; Low goes to the team holding the lower rank.
    award(one.high > two.high ? 1 : 2, "High");
    if (one.jack || two.jack) award(one.jack ? 1 : 2, "Jack");
    if (one.offJack || two.offJack) award(one.offJack ? 1 : 2, "Off-Jack");
    award(two.low > one.low ? 1 : 2, "Low");
    const int game1 = numberOf(s.GameWins[1]);
    const int game2 = numberOf(s.GameWins[2]);
    // Equal game counts award the Game point to neither team.
    if (game1 != game2) award(game1 > game2 ? 1 : 2, "Game");

    const bool bidKnown = Family<std::string, 1, 4>::contains(s.BidWinner);
    const int bid = bidKnown ? numberOf(s.Bids[s.BidWinner]) : 0;
    for (int team = 1; team <= 2; ++team) {
        const StringList& names = pointNames(s, team);
        const int n = names.count();
        int line = n;
        // A bidding team short of its bid is set back by the bid: a bid of 3 with two points
        // writes -3.
        if (bidKnown && team == teamOf(s.BidWinner) && n < bid) line = -bid;
        s.Score[team].append(NumberText(line));
        assignText(s.WinnerView[team], "Team ", NumberText(team), " Took  ", pointsText(names));
    }
    for (int team = 1; team <= 2; ++team) {
        int total = 0;
        for (std::string_view line : s.Score[team]) total += numberOf(line);
        s.ScoreTotal[team].set(0, NumberText(total));
    }
    // Runs last because it reads the totals just written.
    countWonGame(s);
}

void showHandResult(TableState& s) {
    s.shown.resultPanel = true;
    s.HandOver = true;
    if (const int bidder = lastPlayerWithANumberBid(s); bidder != 0) {
        const int team = teamOf(bidder);
        // Read before the hand lists, which hold the point names, are emptied below.
        const int taken = pointNames(s, team).count();
        const bool made = taken >= numberOf(s.Bids[bidder]);
        assignText(s.GameDisplay, "Team  ", NumberText(team), "  Bid  ", s.Bids[bidder], "  And ",
                   made ? "Won the Hand" : "Lost the Hand");
    }
    for (int p = 1; p <= kPlayers; ++p) s.List2[p].clear();
    s.shown.gameWins[1] = true;
    s.shown.gameWins[2] = true;
    for (int p = 1; p <= kPlayers; ++p) s.Image1[trickSlot(p)].visible = false;
}

void scoreHandWithoutPauses(TableState& s) {
    scoreHandPoints(s);
    showHandResult(s);
}

int gameWinner(const TableState& s) {
    const int total1 = numberOf(s.ScoreTotal[1].at(0));
    const int total2 = numberOf(s.ScoreTotal[2].at(0));
    if (total1 < kGameTarget && total2 < kGameTarget) return 0;
    if (total1 == total2) return 0;
    return total1 > total2 ? 1 : 2;
}

std::string gameEndLine(const TableState& s) {
    const int winner = gameWinner(s);
    if (winner == 0) return {};
    // 3 - winner names the other team: for winner 2 it reads Team 1's total.
    return "Team " + std::to_string(winner) + " Wins the Game, " +
           std::to_string(numberOf(s.ScoreTotal[winner].at(0))) + " to " +
           std::to_string(numberOf(s.ScoreTotal[3 - winner].at(0)));
}

void countWonGame(TableState& s) {
    const int winner = gameWinner(s);
    if (winner == 0) return;
    StringList& won = s.GameWon[winner];
    won.set(0, NumberText(numberOf(won.at(0)) + 1));
}

void clearFinishedGame(TableState& s) {
    // Clears on any total at kGameTarget or above, tied or not.
    if (numberOf(s.ScoreTotal[1].at(0)) < kGameTarget &&
        numberOf(s.ScoreTotal[2].at(0)) < kGameTarget)
        return;
    for (int team = 1; team <= 2; ++team) {
        s.ScoreTotal[team].clear();
        s.Score[team].clear();
    }
}

}  // namespace varnel
