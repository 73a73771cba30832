#include "game/choice/facts.h"

#include <algorithm>

#include "game/base/cards.h"
#include "game/base/set_text.h"

namespace varnel {
namespace {

// What the facts read of one card of the trick, read once.
struct PileCard {
    int rank;
    char suit;
    bool offJack;
    bool trump;  // of the trump suit (the off-jack is not)
};

PileCard readPileCard(const ShortText& code, const Facts& f) {
    const char suit = suitOf(code);
    return {rankOf(code), suit, sameCardCode(code, f.offJack),
            f.trumpLetter != '\0' && suit == f.trumpLetter};
}

// Highest of `trumps` strictly between `low` and `high`; 0 if none.
int highestBetween(const TrumpRanks& trumps, int low, int high) {
    int best = 0;
    for (int x : trumps) {
        if (x > low && x < high && x > best) best = x;
    }
    return best;
}

}  // namespace

bool Facts::holdsTrump(int rank) const {
    return std::find(trumps.begin(), trumps.end(), rank) != trumps.end();
}

char choiceTrumpLetter(const TableState& s) {
    if (!s.TrumpSuit.empty()) return lowerLetter(s.TrumpSuit.front());
    return suitLetterOf(s.Option1 != 0 ? s.Option1 : s.TrumpIndex);
}

ShortText choiceOffJack(const TableState& s) {
    if (!s.OffJackSuit.empty()) return cardCode(11, lowerLetter(s.OffJackSuit.front()));
    return offJackOf(choiceTrumpLetter(s));
}

namespace {

// The game points one card of a trick of `size` cards counts: a Ten 10, and the faces only
// once two cards lie.
int trickPoints(int rank, int size) { return rank == 10 || size >= 2 ? gameValueOfRank(rank) : 0; }

}  // namespace

void countTrick(TableState& s) {
    const char trump = choiceTrumpLetter(s);
    const ShortText offJack = choiceOffJack(s);
    const int size = s.PlayPile.count();
    int points = 0;
    bool trumpSeen = false;
    for (const ShortText& code : s.PlayPile) {
        points += trickPoints(rankOf(code), size);
        if (sameCardCode(code, offJack) || (trump != '\0' && suitOf(code) == trump)) {
            trumpSeen = true;
        }
    }
    s.GamePts = points;
    s.TrumpInTrick = trumpSeen;
}

void analyseTable(TableState& s, Facts& f) {
    f.p = s.CurrentPlayer;
    f.trumpLetter = choiceTrumpLetter(s);
    f.offJack = choiceOffJack(s);
    f.offJackSuit = f.offJack.empty() ? '\0' : f.offJack.back();
    const StringList& pile = s.PlayPile;
    const StringList& hand = s.List2[f.p];
    f.handSize = hand.count();
    f.trickSize = pile.count();
    const auto isOffJack = [&f](const ShortText& code) { return sameCardCode(code, f.offJack); };

    // One pass over the trick for everything the facts take from it. The trick's highest
    // trump and who played it: the off-jack counts 11; the Jack of trump beats it, so on that
    // tie the Jack's player holds the trick.
    bool twoInPile = false;
    bool pointBesideThree = false;  // the 2 or Jack of trump or the off-jack
    bool threeInPile = false;
    int pileTopRank = 0;
    bool highIsOffJack = false;
    for (int k = 0; k < pile.count(); ++k) {
        const PileCard card = readPileCard(pile.at(k), f);
        f.GamePts += trickPoints(card.rank, f.trickSize);
        f.TrumpInTrick = f.TrumpInTrick || card.offJack || card.trump;
        if (k == 0) {
            f.offJackLed = card.offJack;
            f.LedSuit = card.offJack ? f.trumpLetter : card.suit;
        }
        pileTopRank = std::max(pileTopRank, card.rank);
        const int trumpRank = card.trump ? card.rank : 0;
        twoInPile = twoInPile || trumpRank == 2;
        pointBesideThree = pointBesideThree || trumpRank == 2 || trumpRank == 11 || card.offJack;
        threeInPile = threeInPile || trumpRank == 3;
        if (!card.offJack && !card.trump) continue;
        const int rank = card.offJack ? 11 : card.rank;
        if (rank > f.PileHighTrump || (rank == 11 && f.PileHighTrump == 11 && highIsOffJack)) {
            f.PileHighTrump = rank;
            highIsOffJack = card.offJack;
            f.PileHighTrumpPlayer = s.LeadPlayer + k;
            if (f.PileHighTrumpPlayer > 4) f.PileHighTrumpPlayer -= 4;
        }
    }

    s.GamePts = f.GamePts;
    s.TrumpInTrick = f.TrumpInTrick;

    // The 2 of trump in the trick counts as played before anything else is computed: the Low
    // limit, the point cards in the trick and the point cards in hand all depend on it.
    if (twoInPile) setText(s.TrumpPlayed[4], "2");
    const bool twoGone = numberOf(s.TrumpPlayed[4]) == 2;

    if (s.Option1 != 0) s.TrumpIndex = s.Option1;
    f.TrumpIndex = s.TrumpIndex;
    f.offJackIndex = s.OffJackIndex != 0 ? s.OffJackIndex : partnerSuitIndex(f.TrumpIndex);

    f.LowLimit = twoGone ? 2 : 3;

    if (!pile.empty()) {
        const int led = suitIndexOf(f.LedSuit);
        if (led != 0) s.LedSuitIndex = led;
    }
    f.LedSuitIndex = s.LedSuitIndex;

    if (f.LedSuit != f.trumpLetter) f.PileTopRank = pileTopRank;

    if (Family<StringList, 1, 4>::contains(f.TrumpIndex)) {
        for (std::string_view rank : s.TempPlayerHand[f.TrumpIndex]) {
            f.trumps.push_back(numberOf(rank));
        }
    }
    const TrumpRanks& t = f.trumps;
    if (!t.empty()) {
        f.TopTrump = *std::max_element(t.begin(), t.end());
        f.LowTrump = *std::min_element(t.begin(), t.end());
    }
    f.NextTrump = highestBetween(t, 0, f.TopTrump);
    if (f.LowTrump == 2) f.LowLimit = 2;
    f.SecondTrump = highestBetween(t, f.LowTrump, f.TopTrump);
    if (f.trumpCount() > 2) f.ThirdTrump = highestBetween(t, f.LowTrump, f.SecondTrump);
    if (f.trumpCount() > 3) {
        for (int x : t) {
            if (x != f.TopTrump && x != f.SecondTrump && x != f.ThirdTrump && x > f.LowTrump) {
                f.FourthTrump = std::max(f.FourthTrump, x);
            }
        }
    }

    for (int r = 14; r >= 0; --r) {
        if (s.TrumpPlay.at(r).empty()) {
            f.TopOut = r;
            break;
        }
    }
    if (s.TrumpPlay.at(0).empty() && f.TopOut < 11) f.TopOut = 11;
    if (numberOf(s.LastWinHand) > f.TopOut) {
        setText(s.LastWinHand, NumberText(f.TopOut, f.trumpLetter));
    }

    f.PointInPile = pointBesideThree || (threeInPile && f.LowLimit == 3);
    f.HoldOffJack = std::any_of(hand.begin(), hand.end(), isOffJack);
    bool holdsJack = false, holdsTwo = false, holdsThree = false;
    for (int x : t) {  // one pass for the three point trumps, not three searches
        holdsJack = holdsJack || x == 11;
        holdsTwo = holdsTwo || x == 2;
        holdsThree = holdsThree || x == 3;
    }
    f.HoldPointCard = holdsJack || f.HoldOffJack || holdsTwo || (holdsThree && !twoGone);
    f.OnlyLowTrumps = (!t.empty() || f.HoldOffJack) && std::all_of(t.begin(), t.end(), [&f](int x) {
                          return x == 11 || x <= f.LowLimit;
                      });
    f.TrumpLed = f.trumpWasLed() && (!t.empty() || f.HoldOffJack);

    const int above = f.PileHighTrump + 1;
    if (f.PileHighTrump > 0 && s.TrumpPlay.at(above) == NumberText(above).view()) {
        f.PlayedRunTop = above;
        while (f.PlayedRunTop < 14 && !s.TrumpPlay.at(f.PlayedRunTop + 1).empty()) {
            ++f.PlayedRunTop;
        }
    }

    f.PartnerHighTrump = f.PileHighTrumpPlayer != 0 && isPartner(f.p, f.PileHighTrumpPlayer);
    f.OffJackCount = f.HoldOffJack ? 1 : 0;
    f.NoTrumpCards = t.empty() && !f.HoldOffJack;
    f.AllTrump = f.handSize == f.trumpCount() + f.OffJackCount;
    f.AKPlayed = s.TrumpPlay.at(13) == "13" || s.TrumpPlay.at(14) == "14";
    f.SecondSeatRisk =
        f.trickSize == 1 && s.List4[nextPlayer(f.p)].at(2) == "Out" && f.HoldPointCard;

    const int team = teamOf(f.p);
    f.OwnGame = numberOf(s.GameWins[team]);
    f.OppGame = numberOf(s.GameWins[3 - team]);
}

int lowestTrumpAboveExceptJack(const Facts& f, int limit) {
    int v = 0;
    for (int x : f.trumps) {
        if (x > limit && x != 11 && (v == 0 || x < v)) v = x;
    }
    return v;
}

int lowestTrumpAbove(const Facts& f, int limit) {
    int v = 0;
    for (int x : f.trumps) {
        if (x <= limit) continue;
        if ((v == 0 && x != 11) || (v != 0 && x < v)) v = x;
    }
    return v;
}

int overtrumpPick(const Facts& f) {
    int v = f.TopTrump;
    for (int x : f.trumps) {
        if (x > f.PileHighTrump && x < f.TopTrump) v = x;
    }
    return v;
}

}  // namespace varnel
