#include "game/rules/person_play.h"

#include <algorithm>

#include "game/base/cards.h"

namespace varnel {

namespace {

bool inHand(const TableState& s, int entry) { return s.Image1[handSlot(4, entry)].visible; }

}  // namespace

bool isTrump(const TableState& s, std::string_view code) {
    const char trump = playTrumpLetter(s);
    return trump != '\0' && (suitOf(code) == trump || isOffJack(s, code));
}

bool followsSuitRule(const TableState& s, std::string_view ledCard, const StringList& hand,
                     std::string_view card) {
    if (ledCard.empty()) return true;
    const char led = effectiveSuit(s, ledCard);
    // A card of the suit led, or a trump, may always be played: the hand is read only for
    // any other card.
    if (effectiveSuit(s, card) == led || isTrump(s, card)) return true;
    return std::none_of(hand.begin(), hand.end(),
                        [&s, led](std::string_view code) { return effectiveSuit(s, code) == led; });
}

bool personMayPlay(const TableState& s, int slot) {
    if (slot < 19 || slot > 24) return false;
    std::string_view card = s.List2[4].at(slot - 19);
    if (card.empty() || !inHand(s, slot - 19)) return false;
    StringList hand;  // the cards still in hand: their slots are showing
    for (int k = 0; k < s.List2[4].count() && k < 6; ++k) {
        if (inHand(s, k)) hand.append(s.List2[4].at(k));
    }
    return followsSuitRule(s, s.PlayPile.at(0), hand, card);
}

int heldCardSlot(const TableState& s, int n) {
    for (int k = 0; k < kHandSize; ++k) {
        const int slot = handSlot(4, k);
        if (s.Image1[slot].visible && --n == 0) return slot;
    }
    return 0;
}

bool personHoldsNoTrump(const TableState& s) {
    for (int k = 0; k < 6; ++k) {
        if (isTrump(s, s.List2[4].at(k))) return false;
    }
    return true;
}

void markPersonTrumpVoid(TableState& s) {
    if (s.PlayPile.empty()) return;
    const bool trumpLed = effectiveSuit(s, s.PlayPile.at(0)) == playTrumpLetter(s);
    if (trumpLed && personHoldsNoTrump(s) && s.List4[4].at(3) != "Out") {
        s.List4[4].append("Out");
        s.List4[4].append("Out");
    }
}

void playPersonCard(TableState& s, int slot) {
    const std::string card(s.List2[4].at(slot - 19).view());
    s.Image1[slot].visible = false;
    s.PlayPile.append(card);
    s.Image1[trickSlot(4)] = {true, card};
    s.PlayerFourDisplay.clear();
    s.shown.prompt = false;
}

}  // namespace varnel
