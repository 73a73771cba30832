#include "game/expert/computer_players.h"

#include <cmath>

namespace varnel {

ExpertSeats ExpertSeats::all(ComputerPlayers players) {
    return teams(players == ComputerPlayers::Expert, players == ComputerPlayers::Expert);
}

ExpertSeats ExpertSeats::teams(bool team1, bool team2) {
    ExpertSeats seats;
    seats.seat[1] = seats.seat[3] = team1;
    seats.seat[2] = seats.seat[4] = team2;
    return seats;
}

std::uint64_t expertSeedFrom(RandomSource& game) {
    return static_cast<std::uint64_t>(std::ldexp(game.uniform(), 53));
}

}  // namespace varnel
