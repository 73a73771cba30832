/*
 * Converts card codes to the expert's 0..51 numbers and back, builds a trump suit's card sets with
 * the off-jack moved into trump, and finds which card of a trick wins.
 */
#include "game/expert/deal_cards.h"

#include "game/base/cards.h"

namespace varnel::expert {

int cardOfCode(std::string_view code) {
    const int suit = suitIndexOf(varnel::suitOf(code));
    const int rank = rankOf(code);
    if (suit == 0 || rank < 2 || rank > 14) return kNoCard;
    return cardOf(suit, rank);
}

std::string codeOfCard(int card) {
    return NumberText(rankOfCard(card), suitLetterOf(suitIndexOfCard(card))).str();
}

TrumpOrder::TrumpOrder(int trumpSuitIndex) : trumpSuit(trumpSuitIndex) {
    // Any other index leaves trumps empty and offJack at kNoCard.
    if (trumpSuit < 1 || trumpSuit > 4) return;
    offJack = cardOf(partnerSuitIndex(trumpSuit), 11);
    for (int suit = 1; suit <= 4; ++suit) {
        suitCards[suit] = CardSet{0x1fff} << (13 * (suit - 1));
    }
    suitCards[partnerSuitIndex(trumpSuit)] &= ~bitOf(offJack);
    suitCards[trumpSuit] |= bitOf(offJack);
    trumps = suitCards[trumpSuit];
}

int winningPosition(const TrumpOrder& order, const int* cards, int count) {
    int best = 0;
    for (int k = 1; k < count; ++k) {
        // Strict beats keeps the earlier card on a tie; a trick of one card or none gives 0.
        if (order.beats(cards[k], cards[best])) best = k;
    }
    return best;
}

}  // namespace varnel::expert
