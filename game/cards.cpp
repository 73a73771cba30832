#include "cards.h"

namespace varnel {

std::string deckNumberToCode(int n) {
    if (n >= 1 && n <= 13) return NumberText(n + 1, 'h').str();
    if (n >= 14 && n <= 26) return NumberText(n - 12, 'd').str();
    if (n >= 27 && n <= 39) return NumberText(n - 25, 's').str();
    if (n >= 40 && n <= 52) return NumberText(n - 38, 'c').str();
    return "";
}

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
    return partner ? ShortText(NumberText(11, partner).view()) : ShortText();
}

int playerOfHandSlot(int slot) { return (slot >= 1 && slot <= 24) ? (slot - 1) / 6 + 1 : 0; }

std::string pictureFile(const std::string& cardsDir, std::string_view codeOrBack) {
    return cardsDir + "/" + std::string(codeOrBack) + ".gif";
}

}  // namespace varnel
