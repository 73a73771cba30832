#pragma once

#include <string>
#include <string_view>

#include "game/base/table_state.h"

namespace varnel {

// The card the computer's own card choice would play in the person's seat, with the code of
// the rule that chose it and why, in words that fit the table as it stands.
struct Hint {
    // The person's hand slot (19..24 for player 4); 0 when there is no card to suggest.
    int slot = 0;
    std::string card;
    int rule = 0;
    std::string_view reason;  // a sentence of the rule's for this trick; "" with no card
};

// Runs the card choice for the person in `seat` (player 4 at a table on one computer) on a
// copy of the table (the cards the person still holds, the trick so far, everything seen):
// the table itself is left exactly as it is. Gives no card unless it is the seat's turn.
Hint hintForPerson(const TableState& state, int seat = 4);

// The seat's hand slot (19..24 for player 4) whose card `card` is still held, shown in the
// hand; 0 when none is.
int personsSlotOf(const TableState& state, std::string_view card, int seat = 4);

}  // namespace varnel
