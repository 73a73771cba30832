#pragma once

#include <vector>

#include "game/base/table_state.h"
#include "game/expert/deal_cards.h"

namespace varnel::expert {

// One trick as it was played: the leader and the cards in the order played.
struct PlayedTrick {
    int leader = 0;
    std::vector<int> cards;
};

// The six cards each player was dealt, as the deal left them before the discard. The table
// state does not keep them once the hands are cut to trump; each seat remembers its own, so
// the expert knows which cards it threw away itself. Empty before the first deal.
struct DealtHands {
    StringList hand[5];
};

// What one seat has seen of the hand, and nothing more: its own cards, every card played
// and by whom, the suits each player has shown to lack, the bid, the bidder and trump, and
// how many cards each player kept at the discard. The other hands are never read.
struct SeatKnowledge {
    int seat = 0;
    int trumpSuit = 0;  // suit index 1..4
    int bidder = 0;
    int bid = 0;
    CardSet own = 0;          // the seat's cards still in hand
    CardSet ownDiscards = 0;  // the cards the seat threw away at the discard, when known
    bool discardsKnown = false;
    CardSet played = 0;        // every card played this hand, the current trick's included
    CardSet wonBy[3] = {};     // cards of the completed tricks, by winning team 1, 2
    int gamePoints[3] = {};    // game value won so far, by team
    int handSize[5] = {};      // cards each player 1..4 holds now
    int keptCards[5] = {};     // cards each player kept at the discard: all trumps
    int trumpsPlayed[5] = {};  // trumps (the off-jack included) each player has played
    // voids[p][s]: player p has shown to hold no card of effective suit s (1..4).
    bool voids[5][5] = {};
    std::vector<PlayedTrick> tricks;  // the completed tricks, in order
    PlayedTrick current;              // the trick being played (no cards between tricks)

    // The trumps player p must still hold: it kept keptCards[p] trumps at the discard and
    // has played trumpsPlayed[p] since (0 once it has shown to hold none).
    int trumpsStillHeld(int player) const;
};

// The knowledge of `seat` at the table as it stands, with the seat's own dealt cards when
// `dealt` is given. Which player played which card of the
// completed tricks is worked out from the cards each team won, trick by trick, from the
// first leader on: the leader and the winner of each trick fix who played its cards.
SeatKnowledge knowledgeOf(const TableState& state, int seat, const DealtHands* dealt = nullptr);

// The seat's own cards still in hand, in hand order (the person's played cards stay in
// List2(4) until the hand is scored, so the cards already played are left out).
std::vector<int> ownCardsInHandOrder(const TableState& state, int seat);

}  // namespace varnel::expert
