#pragma once

#include <array>
#include <string_view>
#include <utility>
#include <vector>

#include "game/base/table_state.h"

namespace varnel::net {

// The seats that passed in the bidding round on show, as one seat's client learns them from
// what the server sends: the table keeps only the high bid beside the plates, so a pass is
// read from the computers' announcements ("Player Number 2 Bids Pass"), from the seat's own
// bid as sent, and from the order of the round (a seat that has bid while an earlier seat
// still holds the high bid passed). A seat whose pass cannot be told from a bid that was
// outbid before the next table came is not marked. Passes are forgotten at the next deal and
// once the play begins. Seats are the table's, 1..4.
class PassesHeard {
public:
    // Seat s passed at [s - 1].
    const std::array<bool, 4>& passed() const { return passed_; }

    // An announcement as the server sent it, the seats by number: taken with the table that
    // follows it, which may be of a new deal.
    void heard(std::string_view announcement);
    // This seat's own bid as sent: 0 for a pass.
    void sent(int seat, int bid);
    // A table as the server sent it (the seat's view, not turned), with the seat to act.
    void seen(const TableState& view, int toAct);

private:
    enum class Bid { Unknown, Passed, Made };
    void forget();
    void settle(int seat, Bid bid);

    std::array<bool, 4> passed_{};
    std::array<Bid, 4> known_{};
    std::array<int, 4> highWhenAsked_{-1, -1, -1, -1};  // the high bid while the seat was to act
    std::array<int, 4> ownSent_{-1, -1, -1, -1};        // this seat's bid as sent, -1 for none
    std::vector<std::pair<int, Bid>> announced_;        // the bids heard since the last table
    int dealer_ = 0;
    int lastToAct_ = 0;  // the seat to act at the last table of this round
    bool over_ = false;  // the play has begun: nothing to show until the next deal
};

}  // namespace varnel::net
