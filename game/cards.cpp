#include "cards.h"

namespace varnel {

std::string deckNumberToCode(int n) {
    if (n >= 1 && n <= 13) return std::to_string(n + 1) + "h";
    if (n >= 14 && n <= 26) return std::to_string(n - 12) + "d";
    if (n >= 27 && n <= 39) return std::to_string(n - 25) + "s";
    if (n >= 40 && n <= 52) return std::to_string(n - 38) + "c";
    return "";
}

int suitIndexOf(char suitLetter) {
    switch (lowerLetter(suitLetter)) {
        case 'h': return 1;
        case 'd': return 2;
        case 'c': return 3;
        case 's': return 4;
        default: return 0;
    }
}

char suitLetterOf(int suitIndex) {
    switch (suitIndex) {
        case 1: return 'h';
        case 2: return 'd';
        case 3: return 'c';
        case 4: return 's';
        default: return '\0';
    }
}

int partnerSuitIndex(int suitIndex) {
    switch (suitIndex) {
        case 1: return 2;
        case 2: return 1;
        case 3: return 4;
        case 4: return 3;
        default: return 0;
    }
}

char partnerSuitLetter(char suitLetter) {
    return suitLetterOf(partnerSuitIndex(suitIndexOf(suitLetter)));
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

std::string offJackOf(char trumpLetter) {
    const char partner = partnerSuitLetter(trumpLetter);
    return partner ? std::string("11") + partner : std::string();
}

int gameValue(std::string_view code) {
    const int rank = rankOf(code);
    if (rank == 10) return 10;
    if (rank >= 11 && rank <= 14) return rank - 10;
    return 0;
}

int teamOf(int player) { return (player == 1 || player == 3) ? 1 : 2; }

int nextPlayer(int player) { return player >= 4 ? 1 : player + 1; }

bool isPartner(int player, int other) { return other == player + 2 || other == player - 2; }

int handSlot(int player, int entry) { return 6 * (player - 1) + entry + 1; }

int trickSlot(int player) { return 24 + player; }

int playerOfHandSlot(int slot) { return (slot >= 1 && slot <= 24) ? (slot - 1) / 6 + 1 : 0; }

std::string pictureFile(const std::string& cardsDir, std::string_view codeOrBack) {
    return cardsDir + "/" + std::string(codeOrBack) + ".gif";
}

}  // namespace varnel
