#pragma once

#include <array>
#include <string>
#include <string_view>

#include "game/base/short_text.h"

namespace varnel {

// Card codes, deck numbers, suits, players and picture slots: the small pure operations the
// whole game works with. A card code is the rank in decimal (2..14; 11 Jack, 12 Queen,
// 13 King, 14 Ace) followed by one lower-case suit letter: "10d", "14s".

constexpr int kPlayers = 4;
constexpr int kHandSize = 6;

// The general reading of numberOf, for the texts that are not one to three digits.
int numberOfText(std::string_view text);

// Reads the leading number of a text the way the table state stores numbers: leading
// blanks are skipped, an optional sign and the digits that follow are read, anything after
// them is ignored, and a text without digits reads as 0 ("2D" reads 2, "" reads 0). A number
// beyond a billion, far beyond any the game stores, reads as a billion with its sign.
inline int numberOf(std::string_view text) {
    // The texts of one to three characters that start with a digit first: ranks, counts,
    // rule codes, trick points, and a rank with its suit letter ("14h"). Reading stops at the
    // first character that is no digit, as it does in the general reading.
    // Saves 12.6 % of the simulator's instructions (callgrind, varnel-sim --hands 2000).
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    const auto digit = [&text](std::size_t i) { return text[i] - '0'; };
    switch (text.size()) {
        case 0: return 0;
        case 1:
            if (isDigit(text[0])) return digit(0);
            break;
        case 2:
            if (isDigit(text[0])) return isDigit(text[1]) ? digit(0) * 10 + digit(1) : digit(0);
            break;
        case 3:
            if (isDigit(text[0]) && isDigit(text[1])) {
                const int two = digit(0) * 10 + digit(1);
                return isDigit(text[2]) ? two * 10 + digit(2) : two;
            }
            if (isDigit(text[0])) return digit(0);
            break;
        default: break;
    }
    return numberOfText(text);
}

// The decimal text of a number, exactly as std::to_string writes it, kept in a small buffer:
// for comparing a number with the table's texts, or storing it there, without a temporary
// string on the heap path. With a suit letter after the digits it spells a card code.
class NumberText {
public:
    explicit NumberText(int n) {
        // Ranks, counts and players, the numbers the game spells most, spelled in place.
        // Saves 2.1 % of the simulator's instructions (callgrind, varnel-sim --hands 2000).
        if (n >= 0 && n < 100) {
            if (n >= 10) text_[size_++] = static_cast<char>('0' + n / 10);
            text_[size_++] = static_cast<char>('0' + n % 10);
            return;
        }
        spellAny(n);
    }
    NumberText(int rank, char suitLetter) : NumberText(rank) { text_[size_++] = suitLetter; }

    std::string_view view() const { return {text_.data(), size_}; }
    operator std::string_view() const { return view(); }
    std::string str() const { return std::string(view()); }

private:
    // Any other number, through std::to_chars.
    void spellAny(int n);
    std::array<char, 12> text_;  // only the first size_ characters are ever read
    std::size_t size_ = 0;
};

// A number as the table stores it in its texts: "7", "551".
inline std::string numberText(int n) { return NumberText(n).str(); }

// Writes the pieces one after another into `out`, reusing its storage: for the table's
// longer texts, which would otherwise be put together from several temporary strings.
template <class... Pieces>
void assignText(std::string& out, const Pieces&... pieces) {
    out.clear();
    (out.append(pieces), ...);
}

// The decimal text of a number as a short text, as NumberText spells it.
inline ShortText numberCode(int n) { return ShortText(NumberText(n).view()); }

// The card code of a rank followed by a suit letter.
inline ShortText cardCode(int rank, char suitLetter) {
    return ShortText(NumberText(rank, suitLetter).view());
}

// Deck number 1..52 to card code by ranges of thirteen: hearts, diamonds, spades, clubs.
// "" for a number outside 1..52.
std::string deckNumberToCode(int deckNumber);
ShortText deckNumberCode(int deckNumber);

constexpr char lowerLetter(char letter) {
    return (letter >= 'A' && letter <= 'Z') ? static_cast<char>(letter - 'A' + 'a') : letter;
}

// Rank of a card code: the number before its last character (0 for an empty code).
inline int rankOf(std::string_view code) {
    // The codes the game deals: one or two digits and the suit letter.
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    if (code.size() == 2 && isDigit(code[0])) return code[0] - '0';
    if (code.size() == 3 && isDigit(code[0]) && isDigit(code[1])) {
        return (code[0] - '0') * 10 + (code[1] - '0');
    }
    return code.empty() ? 0 : numberOf(code.substr(0, code.size() - 1));
}
// Suit letter of a card code: its last character, lower-cased ('\0' for an empty code).
constexpr char suitOf(std::string_view code) {
    return code.empty() ? '\0' : lowerLetter(code.back());
}

// The suit index of every character, looked up rather than tested letter by letter: the
// suit of a card is asked for at nearly every step of play.
inline constexpr std::array<signed char, 256> kSuitIndexOfCharacter = [] {
    std::array<signed char, 256> index{};
    const char letters[] = {'h', 'd', 'c', 's'};
    for (int suit = 1; suit <= 4; ++suit) {
        const char letter = letters[suit - 1];
        index[static_cast<unsigned char>(letter)] = static_cast<signed char>(suit);
        index[static_cast<unsigned char>(letter - 'a' + 'A')] = static_cast<signed char>(suit);
    }
    return index;
}();

// Suit index: 1 hearts, 2 diamonds, 3 clubs, 4 spades, in either case; 0 for any other
// character.
constexpr int suitIndexOf(char suitLetter) {
    return kSuitIndexOfCharacter[static_cast<unsigned char>(suitLetter)];
}
// Suit letter of a suit index; '\0' outside 1..4.
constexpr char suitLetterOf(int suitIndex) {
    switch (suitIndex) {
        case 1: return 'h';
        case 2: return 'd';
        case 3: return 'c';
        case 4: return 's';
        default: return '\0';
    }
}
// The suit of the same colour: 1<->2, 3<->4 (0 for anything else).
constexpr int partnerSuitIndex(int suitIndex) {
    switch (suitIndex) {
        case 1: return 2;
        case 2: return 1;
        case 3: return 4;
        case 4: return 3;
        default: return 0;
    }
}
constexpr char partnerSuitLetter(char suitLetter) {
    return suitLetterOf(partnerSuitIndex(suitIndexOf(suitLetter)));
}
// The trump choice's captions: "Hearts", "Diamonds", "Clubs", "Spades"; "" outside 1..4.
std::string suitName(int suitIndex);
// A card as a player writes it, in UTF-8: the rank (J, Q, K, A for the faces) and the suit's
// sign, "K♣", "10♦"; "" for a text that is no card code.
std::string cardName(std::string_view code);

// The off-jack of a trump suit: the Jack of its partner suit ("11d" when hearts are trump).
ShortText offJackOf(char trumpLetter);

// Whether `code` reads "11" followed by `suitText`.
constexpr bool isJackCode(std::string_view code, std::string_view suitText) {
    return code.size() == 2 + suitText.size() && code.starts_with("11") &&
           code.substr(2) == suitText;
}

// Game value of a rank: Ace 4, King 3, Queen 2, Jack 1, Ten 10, anything else 0.
constexpr int gameValueOfRank(int rank) {
    if (rank == 10) return 10;
    if (rank >= 11 && rank <= 14) return rank - 10;
    return 0;
}
// The same of a card code.
inline int gameValue(std::string_view code) { return gameValueOfRank(rankOf(code)); }

// Team 1 is players 1 and 3, Team 2 players 2 and 4.
constexpr int teamOf(int player) { return (player == 1 || player == 3) ? 1 : 2; }
// The player after p: p + 1, and 1 after 4.
constexpr int nextPlayer(int player) { return player >= 4 ? 1 : player + 1; }
// Whether q sits opposite p (the partner: p + 2 or p - 2).
constexpr bool isPartner(int player, int other) {
    return other == player + 2 || other == player - 2;
}

// Picture slot of player p's hand entry k (0-based): 6(p - 1) + k + 1.
constexpr int handSlot(int player, int entry) { return 6 * (player - 1) + entry + 1; }
// Trick slot of player p: 24 + p.
constexpr int trickSlot(int player) { return 24 + player; }

}  // namespace varnel
