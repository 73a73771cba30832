// The card code and deck number parsers against plain reference readings.
//
// - numberOf reads the leading number the way the table stores numbers (blanks, a sign,
//   digits), and a number beyond a billion reads as a billion with its sign, never as some
//   other number;
// - rankOf is numberOf of the code without its last character, suitOf that character in lower
//   case;
// - deckNumberToCode maps 1..52 onto the 52 card codes, by ranges of thirteen, and anything
//   else onto "";
// - NumberText writes what std::to_string writes.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <string_view>

#include "game/base/cards.h"

namespace {

[[noreturn]] void failWith(const std::string& what, std::string_view input) {
    std::cerr << "fuzz_cards: " << what << "\ninput: \"" << input << "\"\n";
    std::abort();
}

// The leading number, saturated at a billion.
long long referenceNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > 1'000'000'000) value = 1'000'000'000;
    }
    return negative ? -value : value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    const long long expected = referenceNumber(text);
    const int number = varnel::numberOf(text);
    if (number != expected) {
        failWith(
            "numberOf gave " + std::to_string(number) + ", expected " + std::to_string(expected),
            text);
    }
    const int rank = text.empty() ? 0 : varnel::numberOf(text.substr(0, text.size() - 1));
    if (varnel::rankOf(text) != rank) failWith("rankOf differs from numberOf", text);
    if (varnel::suitOf(text) != (text.empty() ? '\0' : varnel::lowerLetter(text.back()))) {
        failWith("suitOf is not the last letter", text);
    }

    // The leading number as a deck number, and the first bytes as any int.
    const int deck = number;
    const std::string code = varnel::deckNumberToCode(deck);
    if (deck >= 1 && deck <= 52) {
        constexpr char kSuits[] = "hdsc";
        const int range = (deck - 1) / 13;
        const std::string want = std::to_string((deck - 1) % 13 + 2) + kSuits[range];
        if (code != want) failWith("deck number " + std::to_string(deck) + " gave " + code, text);
        if (varnel::rankOf(code) != (deck - 1) % 13 + 2 || varnel::suitOf(code) != kSuits[range]) {
            failWith("the code of deck number " + std::to_string(deck) + " reads back wrong", text);
        }
    } else if (!code.empty()) {
        failWith("deck number " + std::to_string(deck) + " gave a code", text);
    }

    if (size >= sizeof(int)) {
        int n = 0;
        std::memcpy(&n, data, sizeof n);
        if (varnel::NumberText(n).view() != std::to_string(n)) failWith("NumberText", text);
        if (varnel::NumberText(n, 'h').str() != std::to_string(n) + 'h')
            failWith("NumberText", text);
    }
    return 0;
}
