#pragma once

#include "game/base/table_state.h"

namespace varnel::net {

// The table as one seat (1..4) of a table with several people may see it: a table state
// holding only what that seat has seen, in the state's own names and JSON form, so that the
// seat's window draws it as it draws its own game.
//
// Fields are copied one by one from a list of what is public (a field added to the state
// later stays hidden until it is put here): the seat's own hand; the cards played, in the
// trick on the table and in the tricks won; the bids, trump and results; the scores and
// captions; whose turn it is. The other hands' picture slots, and every slot not on show
// (which may still hold a card of an earlier hand), show the card back; the deck, the stock, the
// bid worksheet, the other hands, the computer players' worksheets (a rule code, the highest trump
// they think still out) and every flag of the local window are left out.
TableState viewForSeat(const TableState& state, int seat);

}  // namespace varnel::net
