// The leading rules: the card p leads to an empty trick. Draw trumps when p's team won the
// bid and holds the top trump still out, lead a trump that cannot lose points, keep the two
// Jacks for the end of the hand, and lead a side suit while the opponents' big trumps are out.
#include "game/base/cards.h"
#include "game/choice/chooser.h"

namespace varnel {

bool CardChooser::myTeamWonBid() const {
    const int b = s_.BidWinner;
    return b >= 1 && (b == f.p || b == f.p + 2 || b == f.p - 2);
}

bool CardChooser::partnerWonBid() const {
    const int b = s_.BidWinner;
    return b >= 1 && (b == f.p + 2 || b == f.p - 2);
}

bool CardChooser::otherTeamWonBid() const {
    const int b = s_.BidWinner;
    return b >= 1 && (b == f.p + 1 || b == f.p - 1 || b == f.p + 3 || b == f.p - 3);
}

void CardChooser::leadingRules() {
    const int p = f.p;
    bool freshHand = true;
    for (int q = 1; q <= kPlayers; ++q) freshHand = freshHand && s_.List2[q].count() == kHandSize;
    if (freshHand) s_.WinningHand = 0;

    // The opponents won the bid and their Ace and King of trump are still out: keep the trumps.
    if (!f.AKPlayed && !f.AllTrump && otherTeamWonBid()) return sideSuitLead();

    // Rule 555: only the 3 and 2 of trump left.
    if (f.TopTrump == 3 && f.LowTrump == 2 && !f.HoldOffJack && f.handSize == 2) {
        rule(555);
        return playTrump(3);
    }

    const bool wonLastTrick = s_.WinningHand == p && s_.WinningHand > 0;
    // Rule 67: draw trumps with the top trump still out (or the one below it).
    if ((wonLastTrick || myTeamWonBid()) && f.TopTrump >= f.TopOut - 1 &&
        (f.TopTrump != 11 || f.TopOut <= 11)) {
        rule(67);
        return playCardOfSuit(f.TopTrump, f.TrumpIndex);
    }
    // Rule 39: a hand of just the 3 and 2 of trump leads the 3.
    if (f.handSize == f.trumpCount() && f.TopTrump == 3 && f.LowTrump == 2) {
        rule(39);
        return playCard(3, f.trumpLetter);
    }
    // Rule 41: p took the last trick with a trump and holds the next one down.
    const int lastWinRank = rankOf(s_.LastWinHand);
    const char lastWinSuit = suitOf(s_.LastWinHand);
    if (wonLastTrick && lastWinSuit == f.trumpLetter && f.TopTrump >= lastWinRank - 1 &&
        f.TopTrump != 11 && (f.TopTrump == f.TopOut - 2 || partnerWonBid()) &&
        f.TopTrump > f.LowLimit) {
        rule(41);
        return playCardOfSuit(f.TopTrump, f.TrumpIndex);
    }
    // Rule 42: p's team bid but the top trumps are out: lead a middling low trump.
    if (myTeamWonBid() && f.TopTrump < f.TopOut - 1 && f.LowTrump > 3 && f.LowTrump != 11) {
        rule(42);
        return playCardOfSuit(f.LowTrump, f.TrumpIndex);
    }
    if (!(s_.BidWinner > 0)) return sideSuitLead();

    // Rules 43 to 45: the highest trump still out, for the bidding team.
    if (partnerWonBid() && f.TopTrump == 14 && 14 >= f.TopOut) {
        rule(43);
        return playCardOfSuit(14, f.TrumpIndex);
    }
    if (myTeamWonBid() && f.TopTrump == 13 && 13 >= f.TopOut) {
        rule(44);
        return playCardOfSuit(13, f.TrumpIndex);
    }
    if (myTeamWonBid() && f.TopTrump == 12 && 12 >= f.TopOut) {
        rule(45);
        return playCardOfSuit(12, f.TrumpIndex);
    }
    // Rule 46: the 10 of trump.
    if ((myTeamWonBid() && f.TopTrump == 10) || f.LowTrump == 10 ||
        (f.SecondTrump == 10 && f.TopTrump >= f.TopOut)) {
        rule(46);
        return playCardOfSuit(10, f.TrumpIndex);
    }
    // Rules 47 and 48: a Jack that is now the top trump, late in the hand.
    if (myTeamWonBid() && f.TopTrump == 11 && 11 >= f.TopOut && f.handSize < 3) {
        rule(47);
        return playCardOfSuit(11, f.TrumpIndex);
    }
    if (myTeamWonBid() && f.HoldOffJack && 11 >= f.TopOut && f.handSize < 3) {
        rule(48);
        return playCardOfSuit(11, f.offJackIndex);
    }

    // Hands of nothing but trumps and the off-jack.
    if (f.handSize == f.trumpCount() + f.OffJackCount) {
        if (f.TopTrump >= f.TopOut) {
            rule(49);
            return playCardOfSuit(f.TopTrump, f.TrumpIndex);
        }
        if (f.LowLimit < f.LowTrump && f.LowTrump < 10) {
            rule(50);
            return playCardOfSuit(f.LowTrump, f.TrumpIndex);
        }
        if (f.LowLimit < f.SecondTrump && f.SecondTrump < 10) {
            rule(51);
            return playCardOfSuit(f.SecondTrump, f.TrumpIndex);
        }
        if (f.TopTrump > 11) {
            rule(52);
            return playCardOfSuit(f.TopTrump, f.TrumpIndex);
        }
    }
    if (f.AllTrump) {
        if (f.TopTrump != 11 && (f.TopTrump >= f.TopOut || !f.AKPlayed)) {
            rule(123);
            return playTrump(f.TopTrump);
        }
        if (f.TopTrump == 11 && 11 >= f.TopOut) {
            rule(124);
            return playTrump(11);
        }
        if (f.HoldOffJack && f.TopOut <= 11) {
            rule(126);
            return playOffJack();
        }
        if (f.SecondTrump >= 1 && f.SecondTrump <= 10 && f.LowTrump == 2 &&
            (f.TopTrump == 11 || f.HoldOffJack)) {
            rule(55);
            return playTrump(f.SecondTrump);
        }
        if (f.TopTrump >= f.TopOut - 2) {
            rule(122);
            return playTrump(f.TopTrump);
        }
        if (f.LowLimit < f.TopTrump && f.TopTrump < 11) {
            rule(125);
            return playTrump(f.TopTrump);
        }
    }

    if (f.OnlyLowTrumps && (f.AllTrump || f.TrumpLed)) return lowTrumpSequence();
    sideSuitLead();
}

}  // namespace varnel
