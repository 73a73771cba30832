#pragma once

#include <string>
#include <string_view>

#include "game/base/cards.h"
#include "game/base/table_state.h"

namespace varnel {

inline constexpr const char* kPlayPrompt = "Click On Card To Play!";

// The trump letter in lower case, from TrumpSuit ('\0' before play begins).
inline char playTrumpLetter(const TableState& s) {
    return s.TrumpSuit.empty() ? '\0' : lowerLetter(s.TrumpSuit.front());
}
// Whether a card is the off-jack, as OffJackSuit names it.
inline bool isOffJack(const TableState& s, std::string_view code) {
    return !s.OffJackSuit.empty() && isJackCode(code, s.OffJackSuit);
}
// The effective suit of a card: trump for the off-jack, else its printed suit.
inline char effectiveSuit(const TableState& s, std::string_view code) {
    return isOffJack(s, code) ? playTrumpLetter(s) : suitOf(code);
}
// A trump-suit card or the off-jack.
bool isTrump(const TableState& state, std::string_view code);

// The rule of following for every player: with `hand` the cards the player holds (the card
// included) and `led` the card led ("" when none), `card` may be played when nothing has been
// led, when the player holds no card of the effective led suit, when the card is of that
// suit, or when it is a trump.
bool followsSuitRule(const TableState& state, std::string_view led, const StringList& hand,
                     std::string_view card);

// The person's functions below are for the person in `seat`: player 4 at a table on one
// computer (its hand slots 19..24, its trick slot 28), any seat at a table over the network.

// Whether the person's card in hand slot `slot` may be played now. A player who can follow
// the suit led must follow suit or play trump: allowed when nothing has been led, when the
// person holds no card (still in hand) of the effective led suit, when the card is of that
// suit, or when it is a trump. False for a slot whose card is not in hand, or not the seat's.
bool personMayPlay(const TableState& state, int slot, int seat = 4);

// Why the person's card in hand slot `slot` may not be played now, for the message line:
// "Follow hearts, or play a trump" (the suit led by name; "Follow hearts" to a person who
// holds no trump), "A trump was led: play a trump" (the off-jack led is a trump). "" when the
// card may be played, or is not in the seat's hand.
std::string personPlayRefusal(const TableState& state, int slot, int seat = 4);

// The hand slot of the person's n-th card still held, left to right; 0 when there is none.
int heldCardSlot(const TableState& state, int n, int seat = 4);

// Whether none of the person's six cards of the hand, played or not, is a trump.
bool personHoldsNoTrump(const TableState& state, int seat = 4);

// The person's trump-void mark: when a trump has been led and the person has held no trump
// all hand, "Out" twice in List4(seat), once.
void markPersonTrumpVoid(TableState& state, int seat = 4);

// Plays the person's card in hand slot `slot`: the slot is hidden, the card goes to the
// trick and shows in the seat's trick slot, and the prompt goes away. The card stays in
// List2(seat).
void playPersonCard(TableState& state, int slot, int seat = 4);

}  // namespace varnel
