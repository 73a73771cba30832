/*
 * Checks and carries out the person's card plays, and holds the follow-suit rule every seat
 * shares. A card counts as held while its hand picture shows, and a played card keeps its entry in
 * List2(seat), so entry k maps to hand slot handSlot(seat, 0) + k. The first card of PlayPile is
 * the led card.
 */
#include "game/rules/person_play.h"

#include <algorithm>

#include "game/base/cards.h"

namespace varnel {

namespace {

bool inHand(const TableState& s, int seat, int entry) {
    return s.Image1[handSlot(seat, entry)].visible;
}

// The cards the person still holds: their slots are showing.
StringList heldCards(const TableState& s, int seat) {
    StringList hand;
    // Stops at kHandSize, so a longer list never reads past the seat's six slots.
    for (int k = 0; k < s.List2[seat].count() && k < kHandSize; ++k) {
        if (inHand(s, seat, k)) hand.append(s.List2[seat].at(k));
    }
    return hand;
}

// "hearts" for 'h'.
std::string_view suitWord(char suit) {
    switch (suit) {
        case 'h': return "hearts";
        case 'd': return "diamonds";
        case 'c': return "clubs";
        case 's': return "spades";
        default: return "the suit led";
    }
}

}  // namespace

// Before TrumpSuit is set the letter is '\0', so no card counts as a trump.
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
    // Reached only for a card that is neither of the led suit nor a trump: it is allowed only when
    // the hand holds no card of the led suit.
    return std::none_of(hand.begin(), hand.end(),
                        [&s, led](std::string_view code) { return effectiveSuit(s, code) == led; });
}

bool personMayPlay(const TableState& s, int slot, int seat) {
    const int first = handSlot(seat, 0);
    if (slot < first || slot >= first + kHandSize) return false;
    std::string_view card = s.List2[seat].at(slot - first);
    if (card.empty() || !inHand(s, seat, slot - first)) return false;
    return followsSuitRule(s, s.PlayPile.at(0), heldCards(s, seat), card);
}

std::string personPlayRefusal(const TableState& s, int slot, int seat) {
    const int first = handSlot(seat, 0);
    if (slot < first || slot >= first + kHandSize || !inHand(s, seat, slot - first) ||
        s.List2[seat].at(slot - first).empty() || personMayPlay(s, slot, seat)) {
        return {};
    }
    // Refused: a card of the suit led is held, and this card is neither of it nor a trump.
    const char led = effectiveSuit(s, s.PlayPile.at(0));
    // A refused card under a trump lead means the hand holds a trump, so this message names no
    // suit.
    if (led == playTrumpLetter(s)) return "A trump was led: play a trump";
    const StringList hand = heldCards(s, seat);
    const bool holdsTrump = std::any_of(hand.begin(), hand.end(),
                                        [&s](std::string_view code) { return isTrump(s, code); });
    // With hearts led and a trump held this builds "Follow hearts, or play a trump".
    std::string reason = "Follow ";
    reason += suitWord(led);
    if (holdsTrump) reason += ", or play a trump";
    return reason;
}

int heldCardSlot(const TableState& s, int n, int seat) {
    for (int k = 0; k < kHandSize; ++k) {
        const int slot = handSlot(seat, k);
        // n counts down on each showing slot: n = 2 stops at the second card still held, while n
        // of 0 or less never reaches 0 and gives 0.
        if (s.Image1[slot].visible && --n == 0) return slot;
    }
    return 0;
}

bool personHoldsNoTrump(const TableState& s, int seat) {
    // Reads all six entries, played ones too, since played cards stay in List2(seat).
    for (int k = 0; k < 6; ++k) {
        if (isTrump(s, s.List2[seat].at(k))) return false;
    }
    return true;
}

void markPersonTrumpVoid(TableState& s, int seat) {
    if (s.PlayPile.empty()) return;
    const bool trumpLed = effectiveSuit(s, s.PlayPile.at(0)) == playTrumpLetter(s);
    // The check on entry 3 keeps a later call in the same hand from adding the mark again once it
    // lies there.
    if (trumpLed && personHoldsNoTrump(s, seat) && s.List4[seat].at(3) != "Out") {
        s.List4[seat].append("Out");
        s.List4[seat].append("Out");
    }
}

void playPersonCard(TableState& s, int slot, int seat) {
    // Copied before the slot is hidden; the entry stays in List2(seat), keeping the slot-to-entry
    // mapping for later plays.
    const std::string card(s.List2[seat].at(slot - handSlot(seat, 0)).view());
    s.Image1[slot].visible = false;
    s.PlayPile.append(card);
    s.Image1[trickSlot(seat)] = {true, card};
    s.PlayerFourDisplay.clear();
    s.shown.prompt = false;
}

}  // namespace varnel
