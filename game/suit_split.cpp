/*
 * Sorts the current player's hand into TempPlayerHand(1..4) by suit, keeping rank only. With a
 * full hand and at most one note, it records the trump count, finding the off-jack as rank 11 in
 * the partner suit.
 */
#include "suit_split.h"

#include "cards.h"

namespace varnel {

void splitHandBySuit(TableState& s) {
    for (int suit = 1; suit <= 4; ++suit) s.TempPlayerHand[suit].clear();
    const StringList& hand = s.List2[s.CurrentPlayer];
    for (const ShortText& code : hand) {
        const int suit = code.empty() ? 0 : suitIndexOf(code.back());
        // Codes whose last letter is no known suit are skipped.
        if (suit == 0) continue;
        s.TempPlayerHand[suit].append(code.withoutLast());
    }
    if (s.Option1 != 0) s.TrumpIndex = s.Option1;

    StringList& notes = s.List4[s.CurrentPlayer];
    const int partner = partnerSuitIndex(s.TrumpIndex);
    if (hand.count() == kHandSize && notes.count() <= 1 && partner != 0) {
        bool holdsOffJack = false;
        for (std::string_view rank : s.TempPlayerHand[partner]) {
            if (numberOf(rank) == 11) holdsOffJack = true;
        }
        const int trumps = s.TempPlayerHand[s.TrumpIndex].count() + (holdsOffJack ? 1 : 0);
        notes.append(NumberText(trumps));
    }
}

}  // namespace varnel
