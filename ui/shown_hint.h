#pragma once

#include <QString>

namespace varnel {

class Table;

// A hint on show: the hinted slot of the person's hand and its reason for the message line.
struct ShownHint {
    int slot = 0;  // 0: no hint on show
    QString reason;
};

// The hint for the person's turn: the card the computer's own card choice would play in the
// person's seat, with the reason of the rule that chose it; with expert computer players, the
// expert's best card and by how much it scores more on average than the next best. No hint
// (slot 0) when the person is not to play. It changes nothing the game reads.
ShownHint hintFor(Table& table);

}  // namespace varnel
