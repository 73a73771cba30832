/*
 * Draws join codes from the caller's random numbers and turns what a person typed back into the
 * exact code the tables are stored under.
 */
#include "net/join_code.h"

namespace varnel::net {

std::string drawnLetters(std::string_view alphabet, int count,
                         const std::function<int(int)>& draw) {
    std::string drawn;
    const int letters = static_cast<int>(alphabet.size());
    for (int i = 0; i < count; ++i) {
        const int k = draw(letters);
        // A draw outside 0..n-1 takes the alphabet's first letter instead.
        drawn.push_back(alphabet[static_cast<std::size_t>(k >= 0 && k < letters ? k : 0)]);
    }
    return drawn;
}

std::optional<std::string> typedJoinCode(std::string_view typed) {
    std::string code;
    for (const char c : typed) {
        // Separators are skipped and letters upper-cased, so "acde-fghj" reads as "ACDEFGHJ".
        if (c == ' ' || c == '-' || c == '\t') continue;
        const char upper = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
        if (kJoinLetters.find(upper) == std::string_view::npos) return std::nullopt;
        code.push_back(upper);
        // A ninth letter ends the loop at once with no code.
        if (code.size() > static_cast<std::size_t>(kJoinCodeLength)) return std::nullopt;
    }
    if (code.size() != static_cast<std::size_t>(kJoinCodeLength)) return std::nullopt;
    return code;
}

}  // namespace varnel::net
