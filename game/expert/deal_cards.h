#pragma once

#include <bit>
#include <cstdint>
#include <string>
#include <string_view>

#include "game/base/cards.h"

namespace varnel::expert {

// The expert's own card arithmetic: a card is a number 0..51 (13 per suit, suits in the
// order of the suit index: hearts, diamonds, clubs, spades; ranks 2..14 upwards), and a set
// of cards is a 64-bit mask. Card codes are turned into these numbers once per decision, so
// that sampling and the open solver work on bits.
using CardSet = std::uint64_t;

constexpr int kNoCard = -1;
constexpr CardSet kAllCards = (CardSet{1} << 52) - 1;

constexpr int cardOf(int suitIndex, int rank) { return (suitIndex - 1) * 13 + (rank - 2); }
constexpr int suitIndexOfCard(int card) { return card / 13 + 1; }
constexpr int rankOfCard(int card) { return card % 13 + 2; }
constexpr CardSet bitOf(int card) { return CardSet{1} << card; }
constexpr bool holds(CardSet set, int card) { return (set & bitOf(card)) != 0; }
inline int cardCount(CardSet set) { return std::popcount(set); }
inline int lowestCard(CardSet set) { return std::countr_zero(set); }

// The card of a card code ("10d"), kNoCard for anything else.
int cardOfCode(std::string_view code);
// The card code of a card.
std::string codeOfCard(int card);

// Game value: the game value of the card's rank.
constexpr int gameValueOfCard(int card) { return gameValueOfRank(rankOfCard(card)); }

// The cards as trick play sees them once trump is known: the off-jack (the jack of the suit
// of trump's colour) belongs to the trump suit and ranks between its ten and its jack.
struct TrumpOrder {
    int trumpSuit = 0;  // suit index 1..4
    int offJack = kNoCard;
    CardSet trumps = 0;         // the trump suit and the off-jack
    CardSet suitCards[5] = {};  // by effective suit index 1..4

    explicit TrumpOrder(int trumpSuitIndex);

    bool isTrump(int card) const { return holds(trumps, card); }
    int suitOf(int card) const { return card == offJack ? trumpSuit : suitIndexOfCard(card); }
    // Order within the card's own suit: twice the rank, the off-jack 21 (between the ten's
    // 20 and the jack's 22).
    int strengthOf(int card) const { return card == offJack ? 21 : 2 * rankOfCard(card); }
    // Whether `card` takes the trick from `best`, the card that holds it so far.
    bool beats(int card, int best) const {
        if (isTrump(card) != isTrump(best)) return isTrump(card);
        return suitOf(card) == suitOf(best) && strengthOf(card) > strengthOf(best);
    }
    // The cards of `hand` that may be played to a trick whose first card is `led` (kNoCard
    // when nothing has been led): a player holding the suit led follows it or plays trump.
    CardSet legalCards(CardSet hand, int led) const {
        if (led == kNoCard) return hand;
        const CardSet following = hand & suitCards[suitOf(led)];
        return following ? (following | (hand & trumps)) : hand;
    }
};

// The position (0-based) of the card that takes a trick of `count` cards.
int winningPosition(const TrumpOrder& order, const int* cards, int count);

}  // namespace varnel::expert
