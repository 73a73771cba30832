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
    // The hint as the person reads it: what to do, then why, in plain words ("Play the 2♥:
    // your partner is winning this trick"); "" with no card.
    std::string advice;
};

// What the person should bid by the rules' valuation of the hand, as the bid panel offers it.
struct BidHint {
    int option = 0;  // the bid panel's choice: 2..5, or kPassOption; 0 when not at a bid
    // "Bid 4: your hand is worth 4 with hearts as trump", "Pass: your hand is worth no bid".
    std::string advice;
};

// The bid the rules' hand valuation gives the person in `seat` against the high bid, kept to
// what the panel allows: the bid when it is above the high bid, else the pass (a dealer who
// passes with no bid before is then held to a bid of 2, and is told so). No hint unless the
// seat's bid panel is on show. Changes nothing.
BidHint bidHintForPerson(const TableState& state, int seat = 4);

// The hint's plain words for `card`, chosen by the rule's sentence `reason`.
std::string hintAdvice(std::string_view card, std::string_view reason);

// Runs the card choice for the person in `seat` (player 4 at a table on one computer) on a
// copy of the table (the cards the person still holds, the trick so far, everything seen):
// the table itself is left exactly as it is. Gives no card unless it is the seat's turn.
Hint hintForPerson(const TableState& state, int seat = 4);

// The seat's hand slot (19..24 for player 4) whose card `card` is still held, shown in the
// hand; 0 when none is.
int personsSlotOf(const TableState& state, std::string_view card, int seat = 4);

}  // namespace varnel
