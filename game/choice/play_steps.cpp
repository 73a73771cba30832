// The play steps: find the card the rules named in p's hand and play it, writing a default
// rule code when no rule wrote one; when the named card is not in the hand, move on to the
// step's fallback instead of playing anything else.
#include "game/base/cards.h"
#include "game/base/set_text.h"
#include "game/choice/chooser.h"
#include "game/rules/play_card.h"

namespace varnel {
namespace {

// Default codes, written only while PlayNumber(p) still reads 0.
constexpr int kCardPlayDefault = 550;
constexpr int kSuitCardPlayDefault = 554;
constexpr int kTrumpPlayDefault = 557;
constexpr int kOffJackPlayDefault = 558;

}  // namespace

void CardChooser::rule(int code) { setText(s_.PlayNumber[f.p], NumberText(code)); }

void CardChooser::defaultCode(int code) {
    if (numberOf(s_.PlayNumber[f.p]) == 0) rule(code);
}

const StringList& CardChooser::ranksOfSuit(int suitIndex) const {
    static const StringList none;
    return Family<StringList, 1, 4>::contains(suitIndex) ? s_.TempPlayerHand[suitIndex] : none;
}

std::optional<int> CardChooser::positionOf(const ShortText& code) const {
    const StringList& hand = s_.List2[f.p];
    for (int k = 0; k < hand.count(); ++k) {
        if (sameCardCode(hand.at(k), code)) return k;
    }
    return std::nullopt;
}

void CardChooser::playTrump(int rank) {
    c.PlayRank = rank;
    trumpPlayStep(false);
}

// Rules that play the off-jack enter the trump play step where it looks for the off-jack, so
// when p does not hold it nothing is found and the no-trump fallback decides.
void CardChooser::playOffJack() {
    c.PlayRank = 11;
    c.PlayOffJack = true;
    trumpPlayStep(true);
}

void CardChooser::trumpPlayStep(bool offJackEntry) {
    std::optional<int> position;
    if (!offJackEntry) {
        if (f.trumps.empty() && f.handSize > 1) return noTrumpFallback();
        position = positionOf(cardCode(c.PlayRank, f.trumpLetter));
        if (f.handSize == 1) position = 0;
    }
    if (c.PlayOffJack) {
        if (const auto offJack = positionOf(f.offJack)) position = offJack;
        defaultCode(kOffJackPlayDefault);
    }
    if (!position) return noTrumpFallback();
    defaultCode(kTrumpPlayDefault);
    playAt(*position);
}

// A card named by rank and suit letter: the step takes its suit index from the letter.
void CardChooser::playCard(int rank, char suit) {
    c.CardRank = rank;
    c.CardSuit = suit;
    c.CardSuitIndex = 0;
    cardPlayStep();
}

void CardChooser::playCardOfSuit(int rank, int suitIndex) {
    c.CardRank = rank;
    c.CardSuitIndex = suitIndex;
    cardPlayStep();
}

void CardChooser::cardPlayStep() {
    if (!tryCardPlay()) sideSuitSearch();
}

bool CardChooser::tryCardPlay() {
    if (c.CardSuitIndex >= 1 && c.CardSuitIndex <= 4) {
        c.CardSuit = suitLetterOf(c.CardSuitIndex);
    } else if (c.CardSuitIndex == 0) {
        c.CardSuitIndex = suitIndexOf(c.CardSuit);
    }
    if (c.CardRank <= 0) return false;
    const auto position = positionOf(cardCode(c.CardRank, c.CardSuit));
    if (!position) return false;
    defaultCode(kCardPlayDefault);
    playAt(*position);
    return true;
}

void CardChooser::playSuitCard(int rank, char suit) {
    c.SuitCardRank = rank;
    c.CardSuit = suit;
    trySuitCardPlay();  // not found: the decision ends without a card
}

bool CardChooser::trySuitCardPlay() {
    if (c.SuitCardRank == 11 && c.CardSuit == f.offJackSuit && c.SuitTop > 11) {
        c.SuitCardRank = c.SuitTop;
    }
    if (c.SuitCardRank == 0) c.SuitCardRank = c.SuitTop;
    // With points in the trick, follow with the top of the led suit when it beats the trick.
    if (c.SuitTop > f.PileTopRank && f.GamePts > 5 && c.CardSuit == f.LedSuit) {
        c.SuitCardRank = c.SuitTop;
    }
    // Keep the 2 of trump in hand while another trump can go.
    if (c.SuitCardRank == 2 && c.CardSuit == f.trumpLetter && f.TopTrump != 11 &&
        f.trumpCount() > 1) {
        c.SuitCardRank = f.TopTrump;
    }
    const auto position = positionOf(cardCode(c.SuitCardRank, c.CardSuit));
    if (!position) return false;
    defaultCode(kSuitCardPlayDefault);
    playAt(*position);
    return true;
}

void CardChooser::playAt(int position) {
    card_ = playFromHand(s_, f.p, position, random_);
    played_ = true;
}

}  // namespace varnel
