#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

#include "game/base/mersenne_twister.h"

namespace varnel {

// The one source of randomness of the game: the shuffle, the first dealer and the random
// choices of the demo and the fallback play. Injected, so that a seed reproduces a game.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    // A uniform number r with 0 <= r < 1.
    virtual double uniform() = 0;
};

// std::generate_canonical<double, 53> over std::mt19937_64 seeded with `seed`: the game's
// own source. The numbers are made a block of 312 at a time.
class SeededRandom final : public RandomSource {
public:
    explicit SeededRandom(std::uint64_t seed) : engine_(seed), seed_(seed) {}
    double uniform() override {
        if (next_ == ready_.size()) refill();
        return ready_[next_++];
    }

    // Where the source stands: its seed, the blocks made so far and the next number of the
    // last block. A source made at a position gives the numbers this one gives from there.
    struct Position {
        std::uint64_t seed = 0;
        std::uint64_t blocks = 0;
        std::uint64_t next = MersenneTwister64::kWords;
        friend bool operator==(const Position&, const Position&) = default;
    };
    Position position() const { return {seed_, blocks_, next_}; }
    explicit SeededRandom(const Position& at);

private:
    // Makes the next block of 312 numbers: generate_canonical in closed form, one draw of 64
    // bits rounded to a double and scaled by 2^-64 (exact), with the one value that rounds up
    // to 1 taken to the largest double below 1, as it does.
    // Saves 2.3 % of the simulator's instructions (callgrind, varnel-sim --hands 2000).
    void refill();
    static constexpr double kBelowOne = 1.0 - 0x1p-53;
    // The draw rounded to the nearest double in operations the loop over a block vectorises:
    // both halves are exact as doubles, so their sum is rounded once, as a conversion rounds.
    static double toDouble(std::uint64_t x) {
        return exactDouble(x >> 32) * 0x1p32 + exactDouble(x & 0xffffffffu);
    }
    // A number below 2^32 as a double, exactly: its bits put under the exponent of 2^52, less
    // 2^52.
    static double exactDouble(std::uint64_t below32) {
        return std::bit_cast<double>(0x4330000000000000ULL | below32) - 0x1p52;
    }
    MersenneTwister64 engine_;
    std::array<double, MersenneTwister64::kWords> ready_{};
    std::size_t next_ = MersenneTwister64::kWords;  // none ready until the first draw
    std::uint64_t seed_;
    std::uint64_t blocks_ = 0;
};

// A whole number 1..n, each equally likely: the integer part of n * r, plus 1.
inline int randomWhole(RandomSource& random, int n) {
    const int k = static_cast<int>(n * random.uniform()) + 1;
    return k > n ? n : k;  // guards against r rounding up to 1.0
}

}  // namespace varnel
