#pragma once

#include "game/base/random_source.h"
#include "game/expert/expert_bid.h"
#include "game/expert/expert_choice.h"
#include "game/rules/computer_turn.h"

namespace varnel {

// Who plays the computer seats' cards: the numbered rules (the default) or the expert.
enum class ComputerPlayers { Standard, Expert };

// What the expert does for a team's seats: nothing, everything, only the bidding and the
// naming of trump, or only the cards.
enum class ExpertRole { None, All, Bidding, Cards };

// The seats the expert plays, and how many deals it samples per decision.
struct ExpertSeats {
    bool seat[5] = {};  // seat[p]: the expert plays player p's cards when the computer plays it
    bool bids[5] = {};  // bids[p]: the expert bids and names trump for player p
    int samples = expert::kDefaultSamples;
    int bidSamples = expert::kDefaultBidSamples;

    bool any() const {
        for (int p = 1; p <= 4; ++p) {
            if (seat[p] || bids[p]) return true;
        }
        return false;
    }
    static ExpertSeats all(ComputerPlayers players);
    static ExpertSeats teams(ExpertRole team1, ExpertRole team2);
};

// A seed for a source of the expert's own, drawn from another source.
std::uint64_t expertSeedFrom(RandomSource& game);

}  // namespace varnel
