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
}

}  // namespace varnel
