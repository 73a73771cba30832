// The following rules: the card p plays to a trick that already holds one to three cards.
// They look at trumps almost only: which trump to spend, when to save a point card (Jack,
// off-jack, 2, 3) on a trick the partner holds, when to take Low, when to throw away. Cards
// of the led suit and discards come from the no-trump fallback.
#include "game/base/cards.h"
#include "game/choice/chooser.h"

namespace varnel {

void CardChooser::followingRules() {
    const int p = f.p;
    const int pht = f.PileHighTrump;

    // Rules 1 and 2: void in the led suit with only the 3 and 2 of trump.
    if (ranksOfSuit(f.LedSuitIndex).empty() && f.AllTrump && !f.HoldOffJack && f.TopTrump == 3 &&
        f.LowTrump == 2) {
        if (f.PartnerHighTrump || pht == 0) {
            rule(1);
            return playCard(2, f.trumpLetter);
        }
        rule(2);
        return playCard(3, f.trumpLetter);
    }

    // A trump was led and p has none: the other players may count on it.
    if (f.trumpWasLed() && f.NoTrumpCards && s_.List4[p].at(2) != "Out") {
        s_.List4[p].append("Out");
    }

    // Forced answers to a trump lead.
    c.PlayOffJack = false;
    if (f.trumpCount() == 0 && f.trumpWasLed()) {
        if (f.HoldOffJack) {
            rule(4);
            return playOffJack();
        }
        return noTrumpFallback();
    }
    if (f.trumpWasLed() && f.trumpCount() == 1 && !f.HoldOffJack) {
        rule(5);
        return playTrump(f.trumps.front());
    }

    if (f.trickSize == 3 || f.SecondSeatRisk) return lastSeatRules();
    middleSeatRules();
}

// p plays last, or second with a point card while the next player is out of trump.
void CardChooser::lastSeatRules() {
    if (!handOver()) return;
    const int p = f.p;
    const int pht = f.PileHighTrump;

    // Rules 132 and 133: nobody has trumped: take Low with the 2 or 3.
    if (pht == 0 && f.LowTrump == 2) {
        rule(132);
        return playTrump(2);
    }
    if (pht == 0 && f.LowTrump == 3 && numberOf(s_.TrumpPlayed[4]) != 2) {
        rule(133);
        return playTrump(3);
    }
    if (f.TrumpLed && f.TopTrump > 0 && !f.HoldPointCard && f.PartnerHighTrump) {
        return partnerSequence();
    }

    // Game race: the opponents are well ahead on game points and this trick is worth having.
    if (f.GamePts > 4 && f.OppGame > f.OwnGame && f.OppGame - f.OwnGame >= 5 && !f.PointInPile &&
        !f.HoldPointCard && !f.PartnerHighTrump) {
        if ((f.TopTrump > 0 && f.LedSuitIndex == f.TrumpIndex) ||
            (f.TrumpInTrick && f.TopTrump > pht)) {
            rule(405);
            return cheapestTrumpAboveLow();
        }
        if (f.SecondTrump >= 4 && f.SecondTrump <= 10 && f.AllTrump) {
            rule(96);
            return playTrump(f.SecondTrump);
        }
        if (f.TopTrump == 0 && !f.TrumpInTrick && !f.AllTrump) return noTrumpFallback();
    }

    // Rules 99 and 98: only the 3 and 2 of trump on a trump lead.
    if (f.TrumpLed && !f.HoldOffJack && f.TopTrump == 3 && f.LowTrump == 2) {
        if (f.PartnerHighTrump) {
            rule(99);
            return playTrump(2);
        }
        rule(98);
        return playTrump(3);
    }

    // Rule 7: all trump on a side lead the partner has trumped: the lowest trump but the 2,
    // unless the 2 comes first in hand order.
    if (f.handSize == f.trumpCount() + f.OffJackCount && f.LedSuitIndex != f.TrumpIndex &&
        f.PartnerHighTrump) {
        int v = 0;
        for (int x : f.trumps) {
            if (v == 0 || (x != 2 && x < v)) v = x;
        }
        if (v > 0) {
            rule(7);
            return playSuitCard(v, f.trumpLetter);
        }
    }

    if (f.LedSuitIndex != f.TrumpIndex && !f.PointInPile && !f.HoldPointCard && !f.AllTrump) {
        return noTrumpFallback();
    }

    if (f.PointInPile && f.HoldPointCard && f.PartnerHighTrump) {
        rule(814);
        return pointCardSave();
    }
    if (f.PointInPile && !f.HoldPointCard && f.PartnerHighTrump) return partnerSequence();

    // Rules 8 and 9: overtrump an opponent for the points in the trick.
    if (f.PointInPile && f.TopTrump > pht && !f.PartnerHighTrump) {
        const int v = overtrumpPick(f);
        if (f.HoldOffJack && pht < 11) {
            rule(8);
            return playOffJack();
        }
        rule(9);
        return playTrump(v);
    }

    // Rules 11 and 10: a Jack that takes the trick (the Jack of trump has no code of its own).
    const bool holdsAJack =
        f.TopTrump == 11 || f.SecondTrump == 11 || f.LowTrump == 11 || f.HoldOffJack;
    if (holdsAJack && f.HoldPointCard && pht < 11) {
        if (f.LowTrump == 2 && pht == 0) {
            rule(11);
            return playTrump(2);
        }
        if (!f.HoldOffJack) return playTrump(11);
        rule(10);
        return playOffJack();
    }

    // Rule 11: the 10 of trump onto the partner's winning trump.
    const bool partnerHolds = f.PileHighTrumpPlayer != 0 && isPartner(p, f.PileHighTrumpPlayer);
    if (!f.HoldPointCard && partnerHolds && f.TopTrump > 0 && f.holdsTrump(10)) {
        rule(11);
        return playTrump(10);
    }
    partnerSequence();
}

void CardChooser::partnerSequence() {
    if (!handOver()) return;
    const int pht = f.PileHighTrump;

    // Rule 12: the partner holds the trick: the cheapest trump above Low.
    if (!f.HoldPointCard && f.PartnerHighTrump) {
        const int v = lowestTrumpAboveExceptJack(f, f.LowLimit);
        if (f.LowLimit < v && v < 11 && (f.TrumpLed || f.AllTrump)) {
            if (f.OnlyLowTrumps) return lowTrumpSequence();
            rule(12);
            return playTrump(v);
        }
    }
    // Rule 13: the partner holds the trick low: the lowest high trump.
    if (!f.HoldPointCard && f.PartnerHighTrump && f.TopTrump > pht + 2 && f.TrumpLed) {
        const int v = lowestTrumpAbove(f, 11);
        if (v > 11) {
            rule(13);
            return playTrump(v);
        }
    }
    // Rule 14: overtrump an opponent for the points in the trick with a high trump.
    if (!f.PartnerHighTrump && f.TopTrump > pht && f.PointInPile) {
        const int v = overtrumpPick(f);
        if (v > 11) {
            rule(14);
            return playTrump(v);
        }
    }
    // Rule 15: no points at stake on a trump lead: the lowest trump between Low and the Jack.
    if (!f.PointInPile && f.TopTrump > f.LowLimit && f.TrumpLed) {
        int below = lowestTrumpAboveExceptJack(f, f.LowLimit);
        if (below >= 11) below = 0;
        if (below != 0 && (c.PlayRank == 0 || c.PlayRank > below)) c.PlayRank = below;
        if (f.LowLimit < c.PlayRank && c.PlayRank < 11) {
            rule(15);
            return playTrump(c.PlayRank);
        }
    }
    if (f.HoldPointCard && f.PartnerHighTrump) {
        rule(815);
        return pointCardSave();
    }
    if (f.HoldPointCard && pht == 0 && (f.trickSize == 3 || f.SecondSeatRisk)) {
        rule(816);
        return pointCardSave();
    }
    // Rule 12: no points at stake on a trump lead: the lowest trump above Low.
    if (!f.PointInPile && f.TrumpLed && f.TopTrump > 0) {
        const int v = lowestTrumpAbove(f, f.LowLimit);
        if (v > 0) c.PlayRank = v;
        if (f.LowLimit < c.PlayRank && c.PlayRank < 11 && (f.TrumpLed || f.AllTrump)) {
            rule(12);
            return playTrump(c.PlayRank);
        }
    }
    if (f.trumpCount() == 1 && f.PartnerHighTrump && !f.HoldPointCard && f.TrumpLed) {
        rule(17);
        return playTrump(f.trumps.front());
    }
    if (f.HoldPointCard && pht == 0) {
        rule(816);
        return pointCardSave();
    }
    if (f.PartnerHighTrump && !f.HoldPointCard && f.LowTrump > 0 && f.TrumpLed) {
        rule(18);
        return playTrump(f.LowTrump);
    }
    if (f.PartnerHighTrump && f.LowTrump > 0 && f.TrumpLed) {
        rule(19);
        return playTrump(f.LowTrump);
    }
    if (!f.PartnerHighTrump && pht > f.TopTrump && !f.NoTrumpCards) return cheapestTrump();
    if (f.TrumpLed && f.OnlyLowTrumps) {
        rule(902);
        return overtake();
    }
    if (f.AllTrump || (f.TrumpLed && !f.NoTrumpCards)) {
        rule(903);
        return overtake();
    }
    middleSeatRules();
}

void CardChooser::middleSeatRules() {
    if (!handOver()) return;
    const int p = f.p;
    const int pht = f.PileHighTrump;

    // Take the points in the trick with the top trump (no code of its own).
    if (f.PointInPile && f.TopTrump != 11 && f.TopTrump > pht &&
        (!f.PartnerHighTrump || pht < 11) && !f.SecondSeatRisk) {
        return playTrump(f.TopTrump);
    }
    // Rule 25: second to play: take the points, or draw with a top trump on a trump lead.
    if (f.PointInPile && f.TopTrump > pht && f.TopTrump != 11 && f.trickSize == 1) {
        rule(25);
        return playTrump(f.TopTrump);
    }
    if (!f.PointInPile && f.TopTrump > pht && f.TopTrump != 11 && f.trickSize == 1 &&
        f.TopTrump >= f.TopOut - 2 && f.LedSuitIndex == f.TrumpIndex && f.TrumpLed) {
        rule(25);
        return playTrump(f.TopTrump);
    }
    // The partner holds the trick with a trump that can hardly be beaten.
    if (f.PartnerHighTrump && f.AKPlayed && pht >= f.TopOut - 1 && f.HoldPointCard) {
        rule(817);
        return pointCardSave();
    }
    if (f.PartnerHighTrump && !f.AKPlayed && pht >= f.TopOut - 1 && f.TopTrump < f.TopOut) {
        if (f.HoldPointCard) {
            rule(818);
            return pointCardSave();
        }
        rule(408);
        return cheapestTrumpAboveLow();
    }
    // Rule 409: a long trump holding trumps a side suit in third seat.
    const bool twoStillOut = s_.TrumpPlayed[4].empty() || numberOf(s_.TrumpPlayed[4]) > f.LowLimit;
    if (!f.PartnerHighTrump && f.LowTrump > 2 && numberOf(s_.List4[p].at(1)) >= 4 && pht == 0 &&
        f.trickSize == 2 && !f.TrumpLed && !f.SecondSeatRisk && !f.NoTrumpCards && !f.PointInPile &&
        !f.HoldOffJack && f.TopTrump != 11 && twoStillOut &&
        (f.LowTrump > f.LowLimit || (f.SecondTrump >= 1 && f.SecondTrump <= 9))) {
        rule(409);
        return cheapestTrumpAboveLow();
    }
    // Rules 99 and 98: only the 3 and 2 of trump.
    if (f.TopTrump == 3 && f.LowTrump == 2 && !f.HoldOffJack) {
        if (f.PartnerHighTrump && pht >= f.TopOut && f.trickSize > 1) {
            rule(99);
            return playTrump(2);
        }
        if (!f.PartnerHighTrump && f.handSize > 2 && !f.TrumpLed && !f.AllTrump) {
            return noTrumpFallback();
        }
        rule(98);
        return playTrump(3);
    }
    // Rule 76: second to play late in the hand, over a trump, with a near-top trump.
    if (f.TopTrump > pht && pht > 0 && f.trickSize == 1 && f.handSize < 6 &&
        f.TopTrump >= f.TopOut - 2 && f.TopTrump != 11) {
        rule(76);
        return playTrump(f.TopTrump);
    }
    // Rule 20: the bidding team beats the opponent on its right for the points.
    const int holder = f.PileHighTrumpPlayer;
    const bool adjacentOpponent = holder != 0 && (holder == p + 1 || holder == p - 1);
    if (myTeamWonBid() && adjacentOpponent && f.trickSize < 3 && f.TopTrump >= f.TopOut - 1 &&
        f.TopTrump >= pht + 2 && f.PointInPile) {
        rule(20);
        return playTrump(f.TopTrump);
    }
    // p holds the trump just above the trick's, and the one above that is gone or in hand.
    if (f.TrumpLed && !f.NoTrumpCards && f.TopTrump == pht + 2 && pht + 2 == f.TopOut &&
        (f.NextTrump == pht + 1 || f.PlayedRunTop == f.TopTrump - 1)) {
        if (f.HoldPointCard && f.PartnerHighTrump) {
            rule(801);
            return pointCardSave();
        }
        if (!f.PartnerHighTrump && f.TopTrump > pht && f.TopTrump != 11) {
            rule(411);
            return playTrump(f.TopTrump);
        }
        if (!f.HoldPointCard) {
            rule(410);
            return cheapestTrumpAboveLow();
        }
    }
    // The partner holds the top trump still out, or the trick is beyond p's trumps.
    const bool holdsTrump = f.trumpCount() > 0;
    if ((f.TopTrump >= pht + 1 && holdsTrump && pht == f.TopOut && f.PartnerHighTrump) ||
        (pht > f.TopTrump && f.TrumpLed && holdsTrump)) {
        return cheapestTrumpAboveLow();
    }
    middleSeatTrumpOrSave();
}

// Middle-seat rules 802 to 804; the cheapest-trump-above-Low step continues here when p has
// no trump above Low to spend.
void CardChooser::middleSeatTrumpOrSave() {
    if (!handOver()) return;
    const int pht = f.PileHighTrump;

    if ((pht == f.TopOut || (f.AKPlayed && pht > 11)) && f.PartnerHighTrump && f.HoldPointCard) {
        rule(802);
        return pointCardSave();
    }

    // All-trump hands that can beat the trick.
    if (f.TopTrump != 11 && f.TopTrump >= pht + 1 && f.AllTrump) {
        if (!f.PartnerHighTrump || f.TopTrump > pht + 1) {
            if (f.SecondSeatRisk || (f.LowTrump != 11 && f.handSize < 4 && !f.TrumpLed)) {
                if (f.SecondSeatRisk && f.HoldPointCard) return pointCardSave();
                const auto aboveLow = [this](int rank) { return f.LowLimit < rank && rank < 11; };
                if (aboveLow(f.TopTrump) || aboveLow(f.SecondTrump) || aboveLow(f.FourthTrump) ||
                    aboveLow(f.ThirdTrump) || f.LowTrump > f.LowLimit) {
                    return cheapestTrump();
                }
                if (f.TopTrump == 11) return middleSeatPartnerHolds();
                rule(160);
                return playTrump(f.TopTrump);
            }
            return middleSeatSaveAtRisk();
        }
        return middleSeatPartnerHolds();
    }
    trumpResponse();
}

// Rule 803: the partner's trump one below the top still out with p holding the top, or a
// risk in second seat: save a point card.
void CardChooser::middleSeatSaveAtRisk() {
    const int pht = f.PileHighTrump;
    if (((f.PartnerHighTrump && pht == f.TopOut - 1 && f.TopTrump == f.TopOut) ||
         f.SecondSeatRisk) &&
        f.HoldPointCard) {
        rule(803);
        return pointCardSave();
    }
    middleSeatPartnerHolds();
}

// Rule 804: the partner holds the trick with a trump near the top: save a point card, or
// spend the cheapest trump.
void CardChooser::middleSeatPartnerHolds() {
    if (f.PartnerHighTrump && f.PileHighTrump > f.TopOut - 2 &&
        (f.TopTrump == f.TopOut || f.AKPlayed)) {
        if (f.HoldPointCard) {
            rule(804);
            return pointCardSave();
        }
        return cheapestTrump();
    }
    trumpResponse();
}

}  // namespace varnel
