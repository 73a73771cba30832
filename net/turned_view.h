#pragma once

#include <array>
#include <string>

#include "game/base/table_state.h"

namespace varnel::net {

// The names of the seats 1..4 at [1..4], as a seat's window shows them.
using SeatNames = std::array<std::string, 5>;

// A window at a table with several people draws its own seat where the person sits in the
// game on one computer (place 4) and the others around it in the order of play: the seat
// after its own at place 1, and so on. Places and seats are both 1..4.
int placeOf(int seat, int ownSeat);
int seatAt(int place, int ownSeat);

// The seats' compass names: seat 1 (the host's) sits South and play goes round clockwise, so
// that the seat on the host's left is West and the partner North.
std::string compassName(int seat);  // "South", "West", "North", "East"; "" for no seat

// The name seat `seat` has in every text of seat `ownSeat`'s window: "You" for its own, the
// person's name for a person, else "Computer (West)" (or "North" alone for a person's seat
// still empty), the same in every window of the table but its own.
std::string seatName(int seat, int ownSeat, bool person, const std::string& personName);

// `text` with every seat it names by number ("Player 3", "Player Number 3", "Bidder # 3")
// named by `names` instead: a number means another seat in every window of the table. The seat
// named "You" is spoken to: "It is Your Turn to Play!", "You Win and You Lead.", "You Bid 3".
std::string withSeatNames(const std::string& text, const SeatNames& names);

// The table as seat `ownSeat` sees it (a view made by the server for that seat), turned so
// that the seat is drawn at place 4: its hand, trick card, bid, caption and turn are moved to
// the place they are drawn at, the name plates carry `names` ("DEALER" stays the dealer's),
// and the texts name the seats. The teams stay the table's: Team 1 is seats 1 and 3 wherever
// they are drawn.
TableState turnedView(const TableState& view, int ownSeat, const SeatNames& names);

}  // namespace varnel::net
