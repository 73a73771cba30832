#include "game/base/random_source.h"

#include <algorithm>

namespace varnel {

// The loops over the block are plain vector work: GCC builds them twice, and on a processor
// with AVX2 the clone for it, chosen when the program starts, takes four words at a time
// instead of two. Both give the same numbers, since every step is exact but the one rounding
// of each draw to a double. (Clang wants the attribute on the first declaration as well; its
// build, the fuzz targets', keeps the one version.)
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
