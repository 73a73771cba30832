#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace varnel {

// The 64-bit Mersenne Twister of the C++ standard (std::mt19937_64): the same seeding and the
// same sequence, generated a whole state at a time: the 312 words are twisted and tempered
// in plain loops without branches, which the compiler keeps in vector registers.
class MersenneTwister64 {
public:
    static constexpr std::size_t kWords = 312;

    explicit MersenneTwister64(std::uint64_t seed) {
        state_[0] = seed;
        for (std::size_t i = 1; i < kWords; ++i) {
            const std::uint64_t previous = state_[i - 1];
            state_[i] = 6364136223846793005ULL * (previous ^ (previous >> 62)) + i;
        }
    }

    // The next 312 outputs, in the order the engine gives them.
    const std::array<std::uint64_t, kWords>& nextBlock() {
        twist();
        for (std::size_t i = 0; i < kWords; ++i) {
            std::uint64_t z = state_[i];
            z ^= (z >> 29) & 0x5555555555555555ULL;
            z ^= (z << 17) & 0x71d67fffeda60000ULL;
            z ^= (z << 37) & 0xfff7eee000000000ULL;
            block_[i] = z ^ (z >> 43);
        }
        return block_;
    }

private:
    static constexpr std::size_t kShift = 156;
    static constexpr std::uint64_t kUpper = ~std::uint64_t{0} << 31;
    static constexpr std::uint64_t kLower = ~kUpper;
    static constexpr std::uint64_t kMatrix = 0xb5026f5aa96619e9ULL;

    static std::uint64_t twisted(std::uint64_t word, std::uint64_t next, std::uint64_t far) {
        const std::uint64_t y = (word & kUpper) | (next & kLower);
        return far ^ (y >> 1) ^ ((0 - (y & 1)) & kMatrix);
    }

    void twist() {
        for (std::size_t k = 0; k < kWords - kShift; ++k) {
            state_[k] = twisted(state_[k], state_[k + 1], state_[k + kShift]);
        }
        for (std::size_t k = kWords - kShift; k < kWords - 1; ++k) {
            state_[k] = twisted(state_[k], state_[k + 1], state_[k - (kWords - kShift)]);
        }
        state_[kWords - 1] = twisted(state_[kWords - 1], state_[0], state_[kShift - 1]);
    }

    std::array<std::uint64_t, kWords> state_;
    std::array<std::uint64_t, kWords> block_{};
};

}  // namespace varnel
