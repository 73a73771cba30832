/*
 * Two descending seat scans over Bids, differing only in the test a label must pass.
 */
#include "game/rules/bid_labels.h"

#include "game/base/cards.h"

namespace varnel {

int lastPlayerWithABidLabel(const TableState& s) {
    for (int p = kPlayers; p >= 1; --p) {
        // Any text counts, so a later seat that passed outranks an earlier bidder.
        if (!s.Bids[p].empty()) return p;
    }
    return 0;
}

int lastPlayerWithANumberBid(const TableState& s) {
    for (int p = kPlayers; p >= 1; --p) {
        if (numberOf(s.Bids[p]) > 0) return p;
    }
    return 0;
}

}  // namespace varnel
