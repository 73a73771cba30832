/*
 * Animates the card slots after each redraw by comparing each slot's visibility before and after.
 * A change in any trick place, or the last trick being on show, first settles whatever is moving.
 * Then each card newly shown in a trick place travels there from the hand slot it left. A full
 * trick with a winner is gathered toward the winner's hand once per clearing time.
 */
#include "ui/trick_motion.h"

#include <vector>

#include "game/base/cards.h"
#include "game/flow/table.h"
#include "ui/card_slot.h"
#include "ui/placements.h"
#include "ui/table_furniture.h"
#include "ui/table_places.h"

namespace varnel {

void TrickMotion::follow(const Table& table, const std::array<bool, 28>& wasVisible,
                         bool lastTrickShown, const TableFurniture& f, const Placements& layout) {
    const TableState& s = table.state();
    const auto was = [&wasVisible](int n) { return wasVisible[static_cast<std::size_t>(n - 1)]; };
    // Showing the last trick counts as a change, so motion settles before the early return.
    bool trickChanged = lastTrickShown;
    for (int p = 1; p <= kPlayers; ++p) {
        if (was(trickSlot(p)) != s.Image1[trickSlot(p)].visible) trickChanged = true;
    }
    if (trickChanged) cards_.settle();
    if (lastTrickShown) return;

    const auto handCentre = [&layout](int p) {
        return (layout.px(layout::handSlot(p, 1)).center() +
                layout.px(layout::handSlot(p, kHandSize)).center()) /
               2;
    };
    for (int p = 1; p <= kPlayers; ++p) {
        const int n = trickSlot(p);
        if (!s.Image1[n].visible || was(n)) continue;
        const QRect home = layout.px(layout::kTrickSlot[p - 1]);
        QRect from;
        for (int k = 0; k < kHandSize; ++k) {
            const int h = handSlot(p, k);
            // The last hand slot of player p that just became hidden is the card's origin; if none
            // did, `from` stays null.
            if (was(h) && !s.Image1[h].visible) from = f.slot(h)->geometry();
        }
        // The home rectangle is moved so its centre sits at the middle of the hand.
        if (from.isNull()) from = home.translated(handCentre(p) - home.center());
        cards_.travel(f.slot(n), from, home, kTravel);
    }

    const double clearsAt = table.trickClearsAt();
    const int winner = table.lastTrick().winner;
    // A winner of 0 means the trick has none yet, so nothing is gathered.
    bool wholeTrick = winner != 0;
    for (int p = 1; p <= kPlayers; ++p) wholeTrick = wholeTrick && s.Image1[trickSlot(p)].visible;
    // gatheredFor_ allows one gather per clearing time; with clearsAt 10.0 the gather runs from
    // 9.65 to 9.95.
    if (clearsAt > 0.0 && clearsAt != gatheredFor_ && wholeTrick) {
        gatheredFor_ = clearsAt;
        std::vector<std::pair<QWidget*, QRect>> cards;
        for (int p = 1; p <= kPlayers; ++p) {
            cards.emplace_back(f.slot(trickSlot(p)), layout.px(layout::kTrickSlot[p - 1]));
        }
        const double end = clearsAt - kGatherMargin;
        cards_.gather(cards, handCentre(winner), end - kGather, end);
    }
}

}  // namespace varnel
