/*
 * Sorts the current player's hand by suit into TempPlayerHand and notes the trump count once per
 * hand for that seat.
 */
#include "game/rules/suit_split.h"

#include <array>

#include "game/base/cards.h"

namespace varnel {

void splitHandBySuit(TableState& s) {
    // The four lists by suit index, looked up once rather than for every card.
    const std::array<StringList*, 5> bySuit = {nullptr, &s.TempPlayerHand[1], &s.TempPlayerHand[2],
                                               &s.TempPlayerHand[3], &s.TempPlayerHand[4]};
    for (int suit = 1; suit <= 4; ++suit) bySuit[static_cast<std::size_t>(suit)]->clear();
    const StringList& hand = s.List2[s.CurrentPlayer];
    for (const ShortText& code : hand) {
        // Cards are stored by rank alone, the suit letter dropped; a code with no known suit
        // letter is skipped.
        const int suit = code.empty() ? 0 : suitIndexOf(code.back());
        if (suit == 0) continue;
        bySuit[static_cast<std::size_t>(suit)]->append(code.withoutLast());
    }
    if (s.Option1 != 0) s.TrumpIndex = s.Option1;

    StringList& notes = s.List4[s.CurrentPlayer];
    const int partner = partnerSuitIndex(s.TrumpIndex);
    // Needs a full hand and at most one note, so later splits in the hand add nothing; the
    // off-jack shows as rank 11 in the partner suit.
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
