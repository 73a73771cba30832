#pragma once

#include <algorithm>
#include <cstdint>
#include <random>

namespace varnel {

// The one source of randomness of the game: the shuffle, the first dealer and the random
// choices of the demo and the fallback play. Injected, so that a seed reproduces a game.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    // A uniform number r with 0 <= r < 1.
    virtual double uniform() = 0;
};

class SeededRandom final : public RandomSource {
public:
    explicit SeededRandom(std::uint64_t seed) : engine_(seed) {}
    // std::generate_canonical<double, 53> over this engine, in closed form: one draw of 64 bits
    // rounded to a double and scaled by 2^-64 (exact), with the one value that rounds up to
    // 1 taken to the largest double below 1, as it does.
    double uniform() override { return std::min(toDouble(engine_()) * 0x1p-64, kBelowOne); }

private:
    static constexpr double kBelowOne = 1.0 - 0x1p-53;
    // The draw rounded to the nearest double without a branch on its top bit: both halves
    // are exact as doubles, so their sum is rounded once, as the direct conversion rounds.
    static double toDouble(std::uint64_t x) {
        const double high = static_cast<double>(static_cast<std::int64_t>(x >> 32)) * 0x1p32;
        const double low = static_cast<double>(static_cast<std::int64_t>(x & 0xffffffffu));
        return high + low;
    }
    std::mt19937_64 engine_;
};

// A whole number 1..n, each equally likely: the integer part of n * r, plus 1.
inline int randomWhole(RandomSource& random, int n) {
    const int k = static_cast<int>(n * random.uniform()) + 1;
    return k > n ? n : k;  // guards against r rounding up to 1.0
}

}  // namespace varnel
