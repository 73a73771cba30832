#include "game/expert/computer_players.h"

#include <cmath>

namespace varnel {

ExpertSeats ExpertSeats::all(ComputerPlayers players) {
    // The table's expert plays the cards and leaves the bidding to the rules: within the
    // time a bid may take, the expert's bid samples too few deals to be trusted yet.
    const ExpertRole role =
        players == ComputerPlayers::Expert ? ExpertRole::Cards : ExpertRole::None;
    return teams(role, role);
}

ExpertSeats ExpertSeats::teams(ExpertRole team1, ExpertRole team2) {
    ExpertSeats seats;
    for (int p = 1; p <= 4; ++p) {
        const ExpertRole role = teamOf(p) == 1 ? team1 : team2;
        seats.seat[p] = role == ExpertRole::All || role == ExpertRole::Cards;
        seats.bids[p] = role == ExpertRole::All || role == ExpertRole::Bidding;
    }
    return seats;
}

std::uint64_t expertSeedFrom(RandomSource& game) {
    return static_cast<std::uint64_t>(std::ldexp(game.uniform(), 53));
}

}  // namespace varnel
