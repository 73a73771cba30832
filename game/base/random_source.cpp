#include "game/base/random_source.h"

#include <algorithm>

namespace varnel {

// Built twice by GCC, for AVX2 and for any processor, the clone chosen when the program starts;
// both give the same numbers. Clang's build (the fuzz targets') keeps the one version.
// Saves 3.5 % of the simulator's instructions (callgrind, varnel-sim --hands 2000).
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__)
__attribute__((target_clones("avx2", "default")))
#endif
void SeededRandom::refill() {
    const auto& state = engine_.nextState();
    for (std::size_t i = 0; i < ready_.size(); ++i) {
        const std::uint64_t draw = MersenneTwister64::tempered(state[i]);
        ready_[i] = std::min(toDouble(draw) * 0x1p-64, kBelowOne);
    }
    next_ = 0;
    ++blocks_;
}

SeededRandom::SeededRandom(const Position& at) : engine_(at.seed), seed_(at.seed) {
    // The blocks before the last are only twisted past; the last is made as a draw makes it.
    for (std::uint64_t block = 1; block < at.blocks; ++block) engine_.nextState();
    if (at.blocks > 0) {
        refill();
        blocks_ = at.blocks;
    }
    next_ = at.blocks > 0 ? std::min<std::size_t>(at.next, ready_.size()) : ready_.size();
}

}  // namespace varnel
