/*
 * Settles a trick from PlayPile. winningPosition picks the winning card and fills TempScore;
 * resolveTrick turns the position into the winning seat, moves the cards to that team's WinPlays
 * and calls recordTrick for the trump marks and game value. clearTrick empties the trick
 * afterward. resolveTrick reads the TempScore that winningPosition fills, so they run in that
 * order.
 */
#include "game/rules/trick.h"

#include "game/base/cards.h"
#include "game/base/set_text.h"
#include "game/rules/scoring.h"

namespace varnel {

int winningPosition(TableState& s) {
    const char trump = trumpLetterOf(s);
    const ShortText offJack = offJackOf(trump);
    const StringList& pile = s.PlayPile;
    const int size = pile.count();

    // One pass for the off-jack's place and the trumps the trick puts out.
    int offJackPosition = -1;
    for (int k = 0; k < size; ++k) {
        const ShortText& code = pile.at(k);
        if (code == offJack) {
            offJackPosition = k;
            s.TrumpPlay.set(0, "0");
            s.TrumpPlay.set(11, "11");
        }
        if (suitOf(code) == trump) {
            const int rank = rankOf(code);
            s.TrumpPlay.set(rank, numberCode(rank));
        }
    }
    char led = suitOf(pile.at(0));
    // With the off-jack anywhere in the trick, the led suit is taken as trump.
    if (offJackPosition >= 0 && led != trump) led = trump;

    // The candidates: the trumps of the trick, or else the cards of the suit led.
    s.TempScore.clear();
    const auto candidates = [&](char suit) {
        for (int k = 0; k < size; ++k) {
            if (suitOf(pile.at(k)) == suit) s.TempScore.append(pile.at(k));
        }
    };
    // The off-jack is never a candidate, its printed suit not being trump; it is weighed below
    // against the best rank.
    candidates(trump);
    if (s.TempScore.empty()) candidates(led);

    std::string_view best;  // a candidate's code; none reads as ""
    int bestRank = 0;
    for (const ShortText& code : s.TempScore) {
        const int rank = rankOf(code);
        if (rank > bestRank) {
            bestRank = rank;
            best = code;
        }
    }
    // With the off-jack and the 2 of trumps in the trick, bestRank 2 is under 11 and the off-jack
    // wins; a trump Jack or higher beats it.
    if (offJackPosition >= 0 && bestRank < 11) return offJackPosition;
    for (int k = 0; k < size; ++k) {
        if (pile.at(k) == best) return k;
    }
    return pile.empty() ? -1 : 0;
}

bool resolveTrick(TableState& s) {
    setText(s.TrumpLetter, std::string_view(s.TrumpSuit).substr(0, 1));
    const char trump = trumpLetterOf(s);
    const int position = winningPosition(s);

    s.WinningHand = s.LeadPlayer + (position < 0 ? 0 : position);
    // Seats count on from the leader: lead 3 and position 2 give 5, wrapped to 1.
    if (s.WinningHand > 4) s.WinningHand -= 4;

    // The candidates are trump-suit cards exactly when the first of them is one.
    if (suitOf(s.TempScore.at(0)) == trump && trump != '\0') {
        int bestRank = 0;
        for (std::string_view code : s.TempScore) bestRank = std::max(bestRank, rankOf(code));
        setText(s.LastWinHand, NumberText(bestRank, trump));
    }

    const NumberText w(s.WinningHand);
    assignText(s.GameDisplay, "Player ", w, " Wins and Player ", w, " Leads.");
    s.LedSuitIndex = 0;

    StringList& won = s.WinPlays[teamOf(s.WinningHand)];
    for (const ShortText& code : s.PlayPile) won.append(code);
    recordTrick(s);
    // Checked after the won cards are recorded, so the last trick counts before the hand is
    // scored.
    return s.List2[1].empty();
}

void recordTrick(TableState& s) {
    // A partial trick leaves the marks and game counts as they are.
    if (s.PlayPile.count() != 4) return;
    const char trump = trumpLetterOf(s);
    const ShortText jack = cardCode(11, trump);
    const ShortText offJack = offJackOf(trump);
    int value = 0;
    for (const ShortText& code : s.PlayPile) {
        value += gameValue(code);
        if (code == jack) {
            setText(s.TrumpPlayed[2], "J");
        } else if (code == offJack) {
            s.TrumpPlayed[3] = "Off-J";
        }
        if (suitOf(code) == trump) {
            const int rank = rankOf(code);
            if (rank < numberOf(s.TrumpPlayed[4])) s.TrumpPlayed[4] = numberCode(rank);
            if (rank > numberOf(s.TrumpPlayed[1])) s.TrumpPlayed[1] = numberCode(rank);
        }
    }
    ShortText& gameWins = s.GameWins[teamOf(s.WinningHand)];
    // The summed game value of all four cards goes to the winning team's GameWins.
    setText(gameWins, NumberText(numberOf(gameWins) + value));
}

void clearTrick(TableState& s) {
    s.TempScore.clear();
    s.PlayPile.clear();
    if (s.List2[1].empty() && s.DemoMode && !s.ExitRequested) clearFinishedGame(s);
}

void resolveTrickWithoutPauses(TableState& s) {
    // Scoring falls between resolution and clearing, since clearTrick's finished-game check reads
    // the totals scoring writes.
    if (resolveTrick(s)) scoreHandWithoutPauses(s);
    clearTrick(s);
}

}  // namespace varnel
