// The shared trump sequences the leading and following rules end in: the point-card save,
// the low-trump sequence, the cheapest-trump step, the cheapest-trump-above-Low step, the
// trump response, the overtake sequence and the last-trump step. A code written by the
// caller stays when a rule here plays without a code of its own.
#include <utility>

#include "game/base/cards.h"
#include "game/choice/chooser.h"

namespace varnel {

// Saves a point card onto a trick the partner holds: the 2, the 3 while the 2 is out, the
// off-jack, the Jack. Plays nothing when p holds none of them.
void CardChooser::pointCardSave() {
    if (!handOver()) return;
    if (f.LowTrump == 0 && (f.TopTrump == 2 || f.TopTrump == 3)) f.LowTrump = f.TopTrump;
    if (f.LowTrump == 2) {
        rule(32);
        return playTrump(2);
    }
    if (f.LowTrump == 3 && numberOf(s_.TrumpPlayed[4]) > 2) {
        rule(33);
        return playTrump(3);
    }
    if (const auto offJack = positionOf(f.offJack)) {
        defaultCode(553);
        return playAt(*offJack);
    }
    if (f.holdsTrump(11)) {
        rule(34);
        return playTrump(11);
    }
}

// The entry test some callers make before the low-trump sequence: when it fails, whatever
// trump PlayRank names is played (usually none, and the no-trump fallback then decides).
void CardChooser::lowTrumpSequenceWithEntryTest() {
    if (!handOver()) return;
    if (!(f.OnlyLowTrumps && (f.AllTrump || f.TrumpLed))) return playTrump(c.PlayRank);
    lowTrumpSequence();
}

// Spends a hand of low trumps (and Jacks): which low trump, or the Jack, goes now.
void CardChooser::lowTrumpSequence() {
    if (!handOver()) return;
    const int pht = f.PileHighTrump;
    if (f.TopTrump == 3 && f.LowTrump == 2 && !f.HoldOffJack) {
        if (f.PartnerHighTrump) {
            rule(55);
            return playTrump(2);
        }
        rule(555);
        return playTrump(3);
    }
    if (!f.PartnerHighTrump && f.LowTrump == 2 && f.trickSize == 3) {
        rule(200);
        return playTrump(2);
    }
    if (!f.PartnerHighTrump && f.TopTrump > pht) {
        rule(204);
        return playTrump(f.TopTrump);
    }
    if (f.PartnerHighTrump && f.LowTrump <= f.LowLimit) {
        rule(202);
        return playTrump(f.LowTrump);
    }
    if (f.LowTrump == 3) {
        rule(206);
        return playTrump(3);
    }
    if (f.LowTrump == 2) {
        rule(205);
        return playTrump(2);
    }
    if (f.TopTrump == 11) {
        rule(203);
        return playTrump(11);
    }
    if (f.HoldOffJack) return playOffJack();
    if (f.LowTrump <= f.LowLimit || f.TopTrump <= 0) {
        rule(201);
        return playTrump(f.LowTrump);
    }
    sideSuitLead();
}

void CardChooser::cheapestTrump() {
    if (!handOver()) return;
    const int v = lowestTrumpAboveExceptJack(f, f.LowLimit);
    if (v > 0 && (f.TrumpLed || f.AllTrump)) {
        rule(66);
        return playTrump(v);
    }
    if (v == 0 && (f.AllTrump || f.OnlyLowTrumps)) {
        rule(413);
        return overtake();
    }
    trumpResponse();
}

// Keeps the caller's code; with no trump above Low to spend, the middle-seat rules go on
// from rule 802.
void CardChooser::cheapestTrumpAboveLow() {
    if (!handOver()) return;
    const int v = lowestTrumpAboveExceptJack(f, f.LowLimit);
    if (v > 0) return playTrump(v);
    middleSeatTrumpOrSave();
}

void CardChooser::trumpResponse() {
    if (!handOver()) return;
    const int p = f.p;
    const int pht = f.PileHighTrump;
    const bool fewerThanThree = f.trickSize < 3;
    const bool holder = f.PileHighTrumpPlayer != 0;

    if (f.SecondTrump >= 3 && f.SecondTrump <= 10 && f.LowTrump == 2 &&
        (f.HoldOffJack || f.TopTrump == 11) && f.TrumpLed) {
        rule(145);
        return playTrump(f.SecondTrump);
    }
    if (f.LowTrump == f.TopTrump && f.TrumpLed && !f.NoTrumpCards) {
        rule(150);
        return playTrump(f.TopTrump);
    }
    if (f.LowTrump <= f.LowLimit && f.TrumpLed && f.HoldOffJack && f.LowLimit < f.TopTrump &&
        f.TopTrump < 11) {
        rule(146);
        return playTrump(f.TopTrump);
    }
    // A low trump and the Jack on a trump lead.
    if (f.LowTrump <= f.LowLimit && f.TopTrump == 11 && f.trumpCount() == 2 && f.TrumpLed) {
        if (!f.PartnerHighTrump && pht < 11) {
            rule(147);
            return playTrump(11);
        }
        if (!f.PartnerHighTrump && pht > 11 && f.LowTrump > 0) {
            rule(148);
            return playTrump(f.LowTrump);
        }
        if (f.PartnerHighTrump && f.LowTrump > 0) {
            rule(149);
            return playTrump(f.LowTrump);
        }
    }
    if (f.PartnerHighTrump && pht >= f.TopOut - 1 && f.HoldPointCard) {
        rule(805);
        return pointCardSave();
    }
    if (f.PointInPile && f.TopTrump >= f.TopOut - 1 && pht < f.TopOut && f.PartnerHighTrump &&
        pht == 11 && f.TopTrump > 11) {
        rule(120);
        return playTrump(f.TopTrump);
    }
    if (myTeamWonBid() && f.TopTrump >= f.TopOut - 1 && fewerThanThree && f.TopTrump > pht &&
        holder && f.PileHighTrumpPlayer == p + 1) {
        rule(21);
        return playTrump(f.TopTrump);
    }
    if (partnerWonBid() && f.TopTrump >= f.TopOut - 1 && f.PointInPile && f.TopTrump > pht &&
        !f.PartnerHighTrump) {
        rule(22);
        return playTrump(f.TopTrump);
    }
    if (f.TrumpLed && f.HoldPointCard && pht >= f.TopOut - 1 && holder &&
        isPartner(p, f.PileHighTrumpPlayer)) {
        rule(806);
        return pointCardSave();
    }
    if (f.PartnerHighTrump && f.HoldPointCard && pht >= f.TopOut - 1) {
        rule(807);
        return pointCardSave();
    }
    if (!f.PartnerHighTrump && pht > f.TopTrump && f.trickSize > 0 && f.LowLimit < f.LowTrump &&
        f.LowTrump < 10) {
        rule(23);
        if (!f.TrumpLed && !f.AllTrump) return noTrumpFallback();
        return playTrump(f.LowTrump);
    }
    if (f.PointInPile && f.TopTrump >= f.TopOut - 1 && fewerThanThree && f.PartnerHighTrump &&
        f.TopTrump >= pht + 2) {
        rule(24);
        return playTrump(f.TopTrump);
    }
    // Rules 58 and 59: draw with a high trump on a trump lead while a Jack is still out;
    // over the partner's trump only with two ranks to spare, over an opponent's whenever
    // the top trump is not below it.
    const bool drawHigh = f.TrumpLed && f.TopTrump > 11 && !f.SecondSeatRisk &&
                          f.TopTrump > f.PlayedRunTop &&
                          (s_.TrumpPlayed[2].empty() || s_.TrumpPlayed[3].empty());
    if (drawHigh && f.PartnerHighTrump && f.TopTrump >= pht + 2) {
        rule(58);
        return playTrump(f.TopTrump);
    }
    if (drawHigh && !f.PartnerHighTrump && pht <= f.TopTrump) {
        rule(59);
        return playTrump(f.TopTrump);
    }
    if (f.trickSize == 0 || (f.LowTrump < 1 && f.TopTrump < 1)) {
        return lowTrumpSequenceWithEntryTest();
    }

    // Two trumps facing a trump lead.
    if (f.trumpCount() + f.OffJackCount == 2 && f.TrumpLed && !f.NoTrumpCards) {
        if (f.PartnerHighTrump && pht >= f.TopOut - 2 && f.HoldPointCard) {
            rule(808);
            return pointCardSave();
        }
        if (s_.BidWinner == p && f.TopTrump >= f.TopOut - 1 && fewerThanThree) {
            if (f.PartnerHighTrump && f.TopTrump > pht + 2) {
                rule(29);
                return playTrump(f.TopTrump);
            }
            if (f.PartnerHighTrump && pht == f.TopOut - 1 && f.TopTrump == pht + 1) {
                return cheapestTrump();
            }
            rule(28);
            return playTrump(f.TopTrump);
        }
        if (f.PartnerHighTrump && pht >= f.TopOut - 2 && f.HoldPointCard) {
            rule(809);
            return pointCardSave();
        }
        if (f.PartnerHighTrump && f.TopTrump > pht + 1) {
            rule(810);
            return playTrump(f.TopTrump);
        }
        const int v = lowestTrumpAbove(f, f.LowLimit);
        if (v > 0) {
            rule(30);
            return playTrump(v);
        }
    }
    if (!f.TrumpLed && f.handSize == f.trumpCount() + f.OffJackCount && fewerThanThree &&
        !f.PointInPile) {
        const int v = lowestTrumpAbove(f, f.LowLimit);
        if (v > 0) {
            rule(31);
            return playTrump(v);
        }
    }
    if (!f.TrumpLed && fewerThanThree && !f.PointInPile && !f.AllTrump) return noTrumpFallback();
    if (!f.HoldPointCard && !f.TrumpLed && !f.AllTrump && f.PartnerHighTrump) {
        return noTrumpFallback();
    }

    if (f.AllTrump) {
        if (f.PointInPile && !f.PartnerHighTrump && f.TopTrump > pht) {
            rule(88);
            return playTrump(f.TopTrump);
        }
        if (f.HoldPointCard && f.PartnerHighTrump &&
            (pht >= f.TopOut || f.handSize < 4 || (f.AKPlayed && pht >= f.TopOut - 2))) {
            rule(812);
            return pointCardSave();
        }
        if (f.HoldPointCard && f.SecondSeatRisk) {
            rule(813);
            return pointCardSave();
        }
        rule(904);
        return overtake();
    }

    if (pht > 0 && f.trickSize == 2 && f.TopTrump > pht && s_.BidWinner == p && f.TopTrump != 11 &&
        (f.TopTrump > 11 || f.TopOut <= 11)) {
        if (!(f.PartnerHighTrump && f.TopTrump == pht + 1)) {
            rule(910);
            return playTrump(f.TopTrump);
        }
        if ((f.SecondTrump >= 1 && f.SecondTrump <= 10) ||
            (f.ThirdTrump >= 1 && f.ThirdTrump <= 10) || f.LowTrump > 0) {
            return cheapestTrump();
        }
    }
    trumpResponseWithTrumpLed();
}

// The trump response's last rules: rules 810 to 402 on a trump lead, then 403 and the
// hand-overs to the overtake sequence and the last-trump step.
void CardChooser::trumpResponseWithTrumpLed() {
    const int pht = f.PileHighTrump;
    if (f.TrumpLed) {
        if (f.HoldPointCard && pht == f.TopOut && f.PartnerHighTrump) {
            rule(810);
            return pointCardSave();
        }
        if (f.LowTrump == 0 && f.TopTrump > 0) f.LowTrump = f.TopTrump;
        if (f.LowTrump <= f.LowLimit && f.trumpCount() + f.OffJackCount == 2 &&
            (f.HoldOffJack || f.TopTrump == 11) && pht < f.TopTrump) {
            rule(102);
            return playTrump(f.TopTrump);
        }
        // Rules 120 to 122: beaten already, spend a trump between Low and the Jack.
        if (pht > f.TopTrump && f.LowTrump > f.LowLimit && spendBelowJack(120, 121, 122)) return;
        if (f.PartnerHighTrump && f.TopTrump > pht && (f.AKPlayed || pht == f.TopOut)) {
            if (f.HoldPointCard) {
                rule(811);
                return pointCardSave();
            }
            rule(401);
            return cheapestTrumpAboveLow();
        }
        if (f.TopTrump == 11 && f.SecondTrump >= 3 && f.SecondTrump <= 10 && f.LowTrump == 2) {
            if (f.PartnerHighTrump && pht > 11) {
                rule(123);
                return playTrump(f.LowTrump);
            }
            rule(124);
            return playTrump(f.SecondTrump);
        }
        if (pht < f.TopTrump) {
            if (f.PointInPile) {
                rule(125);
                return playTrump(f.TopTrump);
            }
            if (f.LowTrump > f.LowLimit) {
                rule(126);
                return playTrump(f.LowTrump);
            }
        }
        if (f.TopTrump == 11 && f.HoldOffJack && f.trumpCount() == 1) {
            rule(103);
            return playOffJack();
        }
        if (pht == 0 && f.TopTrump >= 1) {
            rule(402);
            return cheapestTrumpAboveLow();
        }
    }
    if (!f.PartnerHighTrump && f.TrumpLed) {
        rule(403);
        return cheapestTrumpAboveLow();
    }
    if (f.OnlyLowTrumps) {
        rule(907);
        return overtake();
    }
    if (f.AllTrump) {
        rule(906);
        return overtake();
    }
    if (f.TrumpLed) {
        rule(905);
        return overtake();
    }
    lastTrump();
}

// Plays the first of LowTrump, SecondTrump and TopTrump that lies between Low and the Jack,
// under the code given for it. False when none does.
bool CardChooser::spendBelowJack(int lowCode, int secondCode, int topCode) {
    const std::pair<int, int> choices[] = {
        {f.LowTrump, lowCode}, {f.SecondTrump, secondCode}, {f.TopTrump, topCode}};
    for (const auto& [rank, code] : choices) {
        if (f.LowLimit < rank && rank < 11) {
            rule(code);
            playTrump(rank);
            return true;
        }
    }
    return false;
}

void CardChooser::overtake() {
    if (!handOver()) return;
    const int pht = f.PileHighTrump;
    if (f.PointInPile && f.TopTrump > pht && !f.PartnerHighTrump &&
        (f.TopOut == f.TopTrump || f.handSize == 3)) {
        const int v = overtrumpPick(f);
        if (v > 0) {
            rule(162);
            return playTrump(v);
        }
    }
    if (f.OnlyLowTrumps && f.TrumpLed) return lowTrumpSequence();
    if (f.TrumpLed && f.HoldPointCard && pht < 11 && (f.trickSize == 3 || f.TopOut == 11)) {
        if (f.TopTrump == 11 || f.SecondTrump == 11 || f.LowTrump == 11) {
            rule(163);
            return playTrump(11);
        }
        if (f.HoldOffJack) {
            rule(164);
            return playOffJack();
        }
    }
    // Rules 165 to 167 and 96: beaten already, spend a trump between Low and the Jack.
    if (!f.HoldPointCard && pht > f.TopTrump) {
        if (spendBelowJack(165, 166, 167)) return;
        if (f.SecondTrump >= 4 && f.SecondTrump <= 10 && !f.PartnerHighTrump) {
            rule(96);
            return playTrump(f.SecondTrump);
        }
    }
    if (f.OnlyLowTrumps && (f.AllTrump || f.TrumpLed)) return lowTrumpSequence();
    const int v = lowestTrumpAboveExceptJack(f, f.LowLimit);
    if (v > 0) {
        rule(311);
        return playTrump(v);
    }
    lastTrump();
}

void CardChooser::lastTrump() {
    if (!handOver()) return;
    if (f.LedSuitIndex != f.TrumpIndex && !f.TrumpLed && !f.AllTrump) return noTrumpFallback();
    if (f.TrumpLed && f.PartnerHighTrump && f.TopTrump > f.PileHighTrump + 2) {
        rule(110);
        return playTrump(f.TopTrump);
    }
    int v = lowestTrumpAboveExceptJack(f, 3);
    if (v == 0) v = f.LowTrump;
    if (v == 0 && f.HoldOffJack) {
        rule(26);
        return playOffJack();
    }
    if (v > 0) {
        rule(27);
        return playTrump(v);
    }
    lowTrumpSequenceWithEntryTest();
}

}  // namespace varnel
