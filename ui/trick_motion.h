#pragma once

#include <array>

#include "ui/card_motion.h"

namespace varnel {

class Placements;
class QtHost;
class Table;
struct TableFurniture;

// Which cards move after the table is drawn. A card that has just come to a trick place
// travels there from the hand slot it left (the middle of the hand when no slot was hidden
// for it); a complete trick that the table is about to clear gathers toward the winner's hand
// at the end of its pause. Any other change of the trick places settles what moves, so the
// cards always end where the table state has them. Reads the table; moves the card slots.
class TrickMotion {
public:
    explicit TrickMotion(QtHost& host) : cards_(host) {}

    CardMotion& cards() { return cards_; }
    const CardMotion& cards() const { return cards_; }

    // After the table has been drawn, with each slot's visibility before (slot n at [n - 1]).
    // While the last trick is on show nothing moves.
    void follow(const Table& table, const std::array<bool, 28>& wasVisible, bool lastTrickShown,
                const TableFurniture& furniture, const Placements& layout);

    // How long a played card travels to the trick, and a finished trick toward its winner,
    // in seconds of the game's time; a gather ends this long before the table clears.
    static constexpr double kTravel = 0.25;
    static constexpr double kGather = 0.3;
    static constexpr double kGatherMargin = 0.05;

private:
    CardMotion cards_;
    double gatheredFor_ = 0.0;  // the trick-clearing time a gather was started for
};

}  // namespace varnel
