/*
 * Implements the card helpers that need more than an inline body: the general reading of a number
 * text, the spelling of any int, a table of deck-number codes built once before use, and the names
 * and off-jack of suits and cards. deckNumberCode reads that table, and cardName relies on rankOf
 * and suitIndexOf from the header.
 */
#include "game/base/cards.h"

#include <array>
#include <charconv>
#include <string>

namespace varnel {

int numberOfText(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    constexpr int kLimit = 1'000'000'000;
    int value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        const int digit = text[i] - '0';
        // Saturates instead of wrapping: "4294967297" must not read as 1.
        value = value > (kLimit - digit) / 10 ? kLimit : value * 10 + digit;
    }
    // Negating cannot overflow, since value never exceeds kLimit.
    return negative ? -value : value;
}

void NumberText::spellAny(int n) {
    // Eleven characters hold any int with its sign; the twelfth is left for a suit letter.
    const std::to_chars_result result = std::to_chars(text_.data(), text_.data() + 11, n);
    size_ = static_cast<std::size_t>(result.ptr - text_.data());
}

namespace {

ShortText deckNumberCodeByRanges(int n) {
    if (n >= 1 && n <= 13) return cardCode(n + 1, 'h');
    // Diamonds 14..26 give ranks 2..14: 14 becomes "2d", 26 becomes "14d".
    if (n >= 14 && n <= 26) return cardCode(n - 12, 'd');
    if (n >= 27 && n <= 39) return cardCode(n - 25, 's');
    if (n >= 40 && n <= 52) return cardCode(n - 38, 'c');
    return ShortText();
}

// The codes of deck numbers 0..52, spelled once: every deal looks up 48 of them.
const std::array<ShortText, 53> kDeckCodes = [] {
    std::array<ShortText, 53> codes{};
    // Slot 0 stays an empty text, and deckNumberCode never reads it.
    for (int n = 1; n <= 52; ++n) codes[static_cast<std::size_t>(n)] = deckNumberCodeByRanges(n);
    return codes;
}();

}  // namespace

ShortText deckNumberCode(int n) {
    return n >= 1 && n <= 52 ? kDeckCodes[static_cast<std::size_t>(n)] : ShortText();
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

std::string cardName(std::string_view code) {
    static constexpr std::array<const char*, 4> kFaces = {"J", "Q", "K", "A"};
    static constexpr std::array<const char*, 4> kSigns = {"\u2665", "\u2666", "\u2663", "\u2660"};
    const int rank = rankOf(code);
    const int suit = suitIndexOf(suitOf(code));
    // Rejects before indexing, since kSigns follows the suit index order of hearts, diamonds,
    // clubs, spades.
    if (rank < 2 || rank > 14 || suit == 0) return {};
    // Ranks 11..14 pick kFaces 0..3, so "13c" gives "K" followed by the clubs sign.
    std::string name = rank >= 11 ? kFaces[static_cast<std::size_t>(rank - 11)] : numberText(rank);
    return name + kSigns[static_cast<std::size_t>(suit - 1)];
}

ShortText offJackOf(char trumpLetter) {
    const char partner = partnerSuitLetter(trumpLetter);
    return partner ? cardCode(11, partner) : ShortText();
}

}  // namespace varnel
