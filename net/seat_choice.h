#pragma once

#include <optional>
#include <string>

#include "game/base/table_state.h"
#include "net/client_message.h"

namespace varnel::net {

// What a person's seat is asked for at the moment.
struct Asked {
    bool bid = false;
    bool trump = false;
    bool play = false;
};

// What the numbered rules would do in `seat` when it is asked: the bid the computer players
// make with its hand, the suit they would name with it, the card their card choice plays.
// Reads only the seat's own cards and what the table shows, so that it serves the server's
// stand-in for an absent person (with the whole table) and the bot (with its seat's view)
// alike. None when the seat is asked nothing.
std::optional<ClientMessage> rulesChoice(const TableState& state, int seat, const Asked& asked);

// The turn a move answers, as a text: a seat answers the same turn once, however many times
// the table is sent while its move is on its way.
std::string turnKey(const TableState& state, const Asked& asked, int handsScored);

}  // namespace varnel::net
