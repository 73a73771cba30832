#pragma once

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
    double uniform() override { return std::generate_canonical<double, 53>(engine_); }

private:
    std::mt19937_64 engine_;
};

// A whole number 1..n, each equally likely: the integer part of n * r, plus 1.
inline int randomWhole(RandomSource& random, int n) {
    const int k = static_cast<int>(n * random.uniform()) + 1;
    return k > n ? n : k;  // guards against r rounding up to 1.0
}

}  // namespace varnel
