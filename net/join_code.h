#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace varnel::net {

// The letters of a join code: no two that a person reading it aloud or off a screen could
// take for each other (no I or L beside 1, no O beside 0, no S beside 5, no B beside 8, no Z
// beside 2, no U beside V).
inline constexpr std::string_view kJoinLetters = "ACDEFGHJKMNPQRTVWXY";
inline constexpr int kJoinCodeLength = 8;

// `count` letters of `alphabet`, each drawn by `draw(n)`, which gives a whole number 0..n-1
// (the server draws from the system's source of randomness, the tests from a seeded source).
std::string drawnLetters(std::string_view alphabet, int count, const std::function<int(int)>& draw);

// A new join code of kJoinCodeLength letters; its first letter one of `firstLetters` when they
// are given (a server behind a proxy that routes by the code's first letter makes only codes
// that lead back to it).
inline std::string newJoinCode(const std::function<int(int)>& draw,
                               std::string_view firstLetters = {}) {
    if (firstLetters.empty()) return drawnLetters(kJoinLetters, kJoinCodeLength, draw);
    return drawnLetters(firstLetters, 1, draw) +
           drawnLetters(kJoinLetters, kJoinCodeLength - 1, draw);
}

// The join code a person typed, as the table holds it: upper case, with the blanks and
// dashes a person may put between groups of letters left out. None when what is left is not
// kJoinCodeLength letters of the join alphabet.
std::optional<std::string> typedJoinCode(std::string_view typed);

}  // namespace varnel::net
