#pragma once

#include "game/base/random_source.h"
#include "game/expert/expert_choice.h"
#include "game/rules/computer_turn.h"

namespace varnel {

// Who plays the computer seats' cards: the numbered rules (the default) or the expert.
enum class ComputerPlayers { Standard, Expert };

// The seats the expert plays, and how many deals it samples per decision.
struct ExpertSeats {
    bool seat[5] = {};  // seat[p]: player p plays by the expert when the computer plays it
    int samples = expert::kDefaultSamples;

    bool any() const { return seat[1] || seat[2] || seat[3] || seat[4]; }
    static ExpertSeats all(ComputerPlayers players);
    static ExpertSeats teams(bool team1, bool team2);
};

// A seed for a source of the expert's own, drawn from another source.
std::uint64_t expertSeedFrom(RandomSource& game);

}  // namespace varnel
