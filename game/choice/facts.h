#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

#include "game/base/cards.h"
#include "game/base/table_state.h"

namespace varnel {

// A player's trump ranks in hand order: at most the thirteen of one suit, kept without
// allocating since the facts are made afresh for every decision.
class TrumpRanks {
public:
    TrumpRanks() = default;
    TrumpRanks(std::initializer_list<int> ranks) {
        for (int rank : ranks) push_back(rank);
    }
    void push_back(int rank) {
        if (count_ < ranks_.size()) ranks_[count_++] = rank;
    }
    const int* begin() const { return ranks_.data(); }
    const int* end() const { return ranks_.data() + count_; }
    bool empty() const { return count_ == 0; }
    int size() const { return static_cast<int>(count_); }
    int front() const { return ranks_[0]; }

private:
    std::array<int, 13> ranks_{};
    std::size_t count_ = 0;
};

// Everything the computer's card choice knows about the trick, its own hand and the trumps
// already played. Computed afresh for every decision, before any rule runs; the rules read
// it under the names they use. Ranks are numbers (0 = none), flags false until set.
//
// "Trump" alone means a card of the trump suit: the off-jack plays as a trump but is listed
// under its printed suit and is counted only where a fact says so.
struct Facts {
    // Who decides and what the rules count with.
    int p = 0;                // the player choosing (CurrentPlayer)
    int handSize = 0;         // cards in List2(p)
    int trickSize = 0;        // cards in PlayPile
    char trumpLetter = '\0';  // lower case
    ShortText offJack;        // the off-jack's card code, "11" and the partner suit letter
    char offJackSuit = '\0';  // its suit letter
    int offJackIndex = 0;     // suit index of the off-jack's printed suit
    bool offJackLed = false;  // the card led is the off-jack
    TrumpRanks trumps;        // p's trump ranks in hand order, the off-jack not among them

    int GamePts = 0;            // game points in the trick (faces only once two cards lie)
    bool TrumpInTrick = false;  // a trump or the off-jack lies in the trick
    int TrumpIndex = 0;
    int LowLimit = 3;     // 2 once the 2 of trump is gone or in p's hand
    char LedSuit = '\0';  // the trump letter when the off-jack was led
    int LedSuitIndex = 0;
    int PileTopRank = 0;  // highest rank in the trick, any suit; 0 on a trump lead
    int TopTrump = 0;
    int NextTrump = 0;  // highest trump below TopTrump
    int LowTrump = 0;
    int SecondTrump = 0;       // highest trump strictly between LowTrump and TopTrump
    int ThirdTrump = 0;        // highest strictly between LowTrump and SecondTrump
    int FourthTrump = 0;       // highest above LowTrump that is none of the three above
    int TopOut = 0;            // highest trump rank not yet played (11 while the off-jack is out)
    bool PointInPile = false;  // the 2, Jack, off-jack, or the 3 while LowLimit is 3
    bool HoldOffJack = false;
    bool HoldPointCard = false;   // the Jack, off-jack, 2, or the 3 while the 2 is still out
    bool OnlyLowTrumps = false;   // trumps held, none but the Jack above LowLimit
    bool TrumpLed = false;        // a trump or the off-jack was led and p holds one of them
    int PileHighTrump = 0;        // highest trump in the trick, the off-jack counting 11
    int PileHighTrumpPlayer = 0;  // who played it; 0 with no trump in the trick
    int PlayedRunTop = 0;         // top of the run of played trumps just above PileHighTrump
    bool PartnerHighTrump = false;
    int OffJackCount = 0;
    bool NoTrumpCards = false;
    bool AllTrump = false;  // every card of the hand is a trump or the off-jack
    bool AKPlayed = false;  // the Ace or King of trump has been played
    bool SecondSeatRisk =
        false;  // p plays second, the next player is out of trump, p holds a point card
    int OwnGame = 0;
    int OppGame = 0;

    int trumpCount() const { return trumps.size(); }
    bool holdsTrump(int rank) const;
    // A trump or the off-jack was led, whatever p holds.
    bool trumpWasLed() const { return LedSuitIndex == TrumpIndex || offJackLed; }
};

// Whether two card codes name the same card, letters compared in lower case.
inline bool sameCard(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i] && lowerLetter(a[i]) != lowerLetter(b[i])) return false;
    }
    return true;
}

// The same for two short texts.
inline bool sameCardCode(const ShortText& a, const ShortText& b) {
    return sameCard(a.view(), b.view());
}

// The trump letter (lower case) and the off-jack's code the card choice plays with.
char choiceTrumpLetter(const TableState& state);
ShortText choiceOffJack(const TableState& state);

// Counts GamePts and TrumpInTrick for the current trick into the table state.
void countTrick(TableState& state);

// Counts the trick as countTrick does, then computes every fact for CurrentPlayer in order,
// into `facts`, which must be as a new Facts is made. Writes besides: TrumpIndex and
// LedSuitIndex, TrumpPlayed(4) := "2" when the 2 of trump lies in the trick, and LastWinHand
// lowered to TopOut when it stands above it.
void analyseTable(TableState& state, Facts& facts);
// The same into new facts.
inline Facts analyseTable(TableState& state) {
    Facts facts;
    analyseTable(state, facts);
    return facts;
}

// The searches over p's trumps that the rules share; each gives 0 when nothing qualifies.

// The least trump above `limit` that is not the Jack.
int lowestTrumpAboveExceptJack(const Facts& facts, int limit);

// The lowest trump above `limit`, scanned in hand order: the first such trump other than the
// Jack starts the pick and any lower one replaces it, so the Jack is taken only when a higher
// trump came before it.
int lowestTrumpAbove(const Facts& facts, int limit);

// The trump to beat PileHighTrump with: TopTrump, replaced by every trump between the trick's
// top trump and TopTrump, so the last such in hand order.
int overtrumpPick(const Facts& facts);

}  // namespace varnel
