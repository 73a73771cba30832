/*
 * Maps the game's numbers to card texts: deck numbers to codes, suit indices to names, a trump
 * letter to its off-jack, and hand slots to players; input out of range gives an empty text or 0.
 */
#include "cards.h"

namespace varnel {

// Each block of 13 numbers is one suit with ranks 2..14, so 27 gives rank 27 - 25 = 2 of 's'.
ShortText deckNumberCode(int n) {
    if (n >= 1 && n <= 13) return cardCode(n + 1, 'h');
    if (n >= 14 && n <= 26) return cardCode(n - 12, 'd');
    if (n >= 27 && n <= 39) return cardCode(n - 25, 's');
    if (n >= 40 && n <= 52) return cardCode(n - 38, 'c');
    return ShortText();
}

std::string deckNumberToCode(int n) { return deckNumberCode(n).str(); }

std::string suitName(int suitIndex) {
    switch (suitIndex) {
        case 1: return "Hearts";
        case 2: return "Diamonds";
        case 3: return "Clubs";
        case 4: return "Spades";
        default: return "";
    }
}

ShortText offJackOf(char trumpLetter) {
    const char partner = partnerSuitLetter(trumpLetter);
    return partner ? cardCode(11, partner) : ShortText();
}

// Slot 7 gives (7 - 1) / 6 + 1 = 2, and trick slots 25..28 give 0.
int playerOfHandSlot(int slot) { return (slot >= 1 && slot <= 24) ? (slot - 1) / 6 + 1 : 0; }

std::string pictureFile(const std::string& cardsDir, std::string_view codeOrBack) {
    return cardsDir + "/" + std::string(codeOrBack) + ".gif";
}

}  // namespace varnel
