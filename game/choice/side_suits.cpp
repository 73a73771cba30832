// When the card to play is not a trump: the no-trump fallback (follow suit, or throw a card
// when p cannot), the side-suit lead and the side-suit search. A side card is any card whose
// suit letter is not trump's, so the off-jack counts as one here unless it is left out.
#include <algorithm>

#include "game/base/cards.h"
#include "game/choice/chooser.h"

namespace varnel {
namespace {

constexpr int kDiscardDefault = 160;

int highestRank(const StringList& ranks) {
    int top = 0;
    for (std::string_view r : ranks) top = std::max(top, numberOf(r));
    return top;
}

}  // namespace

void CardChooser::noTrumpFallback() {
    if (!handOver()) return;
    const StringList& hand = s_.List2[f.p];

    // A ten for the partner, who holds the trick with the top trump still out. A ten of
    // another suit goes only when p cannot follow the led suit.
    if (f.trickSize == 3 && !f.HoldPointCard && f.PartnerHighTrump && f.PileHighTrump == f.TopOut) {
        const bool mustFollow = std::any_of(hand.begin(), hand.end(), [this](const auto& code) {
            return suitOf(code) == f.LedSuit && !sameCard(code, f.offJack);
        });
        for (std::string_view code : hand) {
            const char suit = suitOf(code);
            if (rankOf(code) == 10 && suit != f.trumpLetter && (!mustFollow || suit == f.LedSuit)) {
                return playSuitCard(10, suit);
            }
        }
    }

    if (f.OnlyLowTrumps && f.LedSuitIndex == 0) return lowTrumpSequence();

    const StringList& led = ranksOfSuit(f.LedSuitIndex);
    c.CanFollow = !led.empty() && !(f.LedSuitIndex == f.offJackIndex && led.count() == 1 &&
                                    numberOf(led.at(0)) == 11);
    if (c.CanFollow) {
        followSuit(f.LedSuitIndex);  // not found: the decision ends without a card
        return;
    }
    discard();
}

// Void in the led suit: throw the lowest side card.
void CardChooser::discard() {
    for (std::string_view code : s_.List2[f.p]) {
        const char suit = suitOf(code);
        if (suit == f.trumpLetter) continue;
        const int rank = rankOf(code);
        if (rank > c.SideHigh) c.SideHigh = rank;
        if (c.SideLow == 0 || rank < c.SideLow) {
            c.SideLow = rank;
            c.CardSuit = suit;
        }
    }
    if (c.SideLow == 11 && c.CardSuit == f.offJackSuit) return discardBesideOffJack();
    if (c.SideLow > 0) {
        c.CardRank = c.SideLow;
        defaultCode(kDiscardDefault);
        if (const auto position = positionOf(cardCode(c.SideLow, c.CardSuit))) {
            return playAt(*position);
        }
    }
    // Any card of a side suit, suit by suit.
    for (int suit = 1; suit <= 4; ++suit) {
        if (suit != f.TrumpIndex && followSuit(suit)) return;
    }
}

// The lowest side card is the off-jack: it stays in hand while another side card can go, and
// the lowest of those is thrown. With no other side card the hand is all trump and the
// overtake sequence decides.
void CardChooser::discardBesideOffJack() {
    std::optional<int> lowest;
    const StringList& hand = s_.List2[f.p];
    for (int k = 0; k < hand.count(); ++k) {
        std::string_view code = hand.at(k);
        if (suitOf(code) == f.trumpLetter || sameCard(code, f.offJack)) continue;
        if (!lowest || rankOf(code) < rankOf(hand.at(*lowest))) lowest = k;
    }
    if (lowest) {
        c.CardRank = rankOf(hand.at(*lowest));
        c.CardSuit = suitOf(hand.at(*lowest));
        defaultCode(kDiscardDefault);
        return playAt(*lowest);
    }
    if (f.AllTrump || (f.TrumpLed && !f.NoTrumpCards)) {
        rule(907);
        return overtake();
    }
}

// Follows with a card of `suitIndex` through the suit-card play step: the highest card held,
// but in the off-jack's printed suit the last card below the top that is not a Jack. False
// when no card was played.
bool CardChooser::followSuit(int suitIndex) {
    const StringList& ranks = ranksOfSuit(suitIndex);
    if (!ranks.empty()) {
        c.SuitTop = highestRank(ranks);
        if (suitIndex == f.offJackIndex) {
            for (std::string_view r : ranks) {
                const int rank = numberOf(r);
                if (rank < c.SuitTop && rank > 0 && rank != 11) c.SuitCardRank = rank;
            }
        }
    }
    c.CardSuit = suitLetterOf(suitIndex);
    // The highest card of the led suit already in the trick is not looked up: the card chosen
    // does not depend on it.
    return trySuitCardPlay();
}

void CardChooser::sideSuitLead() {
    if (!handOver()) return;
    for (std::string_view code : s_.List2[f.p]) {
        const char suit = suitOf(code);
        if (suit == f.trumpLetter) continue;
        const int rank = rankOf(code);
        if (rank > c.SideHigh) {
            c.SideHigh = rank;
            c.SideHighSuit = suit;
        }
        if (!sameCard(code, f.offJack) && (c.SideLow == 0 || rank < c.SideLow)) {
            c.SideLow = rank;
            c.CardSuit = suit;
        }
    }
    // Rule 80: few cards left: cash the high side card.
    if (f.handSize < 4 && c.SideHigh > 11) {
        rule(80);
        return playCard(c.SideHigh, c.SideHighSuit);
    }
    if (c.SideLow > 0) {
        rule(62);
        return playCard(c.SideLow, c.CardSuit);
    }
    sideSuitSearch();
}

// The last resort for a card that is not a trump: the suits in order, trump left out, each
// leading the last card below its top that is not a Jack (else the top). With no side suit
// in hand, or none whose card can be found, the trumps decide after all.
void CardChooser::sideSuitSearch() {
    if (!handOver()) return;
    bool triedAny = false;
    for (int suit = 1; suit <= 4; ++suit) {
        const StringList& ranks = ranksOfSuit(suit);
        if (suit == f.TrumpIndex || ranks.empty()) continue;
        c.SuitTop = highestRank(ranks);
        int pick = 0;
        for (std::string_view r : ranks) {
            const int rank = numberOf(r);
            if (rank < c.SuitTop && rank != 11) pick = rank;
        }
        if (pick == 0) pick = c.SuitTop;
        rule(54);
        c.CardRank = pick;
        c.CardSuit = suitLetterOf(suit);
        c.CardSuitIndex = 0;
        if (tryCardPlay()) return;
        triedAny = true;
    }
    const bool trumpLedAndHeld = f.TrumpLed && !f.NoTrumpCards;
    if (triedAny) {
        // Every side suit held was tried and its card not found.
        if (f.AllTrump || trumpLedAndHeld) {
            rule(901);
            return overtake();
        }
        return;
    }
    // p holds no side card.
    if (trumpLedAndHeld) {
        rule(900);
        return overtake();
    }
    rule(404);
    cheapestTrumpAboveLow();
}

}  // namespace varnel
