#pragma once

#include <array>

#include "game/flow/observer.h"

namespace varnel {

// The seats that passed in the bidding round on show, as the hand tells its bids: the table
// state keeps only the high bid beside the plates. A pass is forgotten at the next deal and
// once the play begins.
class PassesSeen final : public FlowObserver {
public:
    // Seat p passed at [p - 1].
    const std::array<bool, 4>& passed() const { return passed_; }
    void forget() { passed_ = {}; }

    void onDeal(int /*hand*/, int /*dealer*/, const TableState& /*state*/) override { forget(); }
    void onBid(int player, int bid) override {
        if (player >= 1 && player <= 4) passed_[static_cast<std::size_t>(player - 1)] = bid == 0;
    }
    void onDraw(const TableState& /*state*/) override { forget(); }

private:
    std::array<bool, 4> passed_{};
};

}  // namespace varnel
