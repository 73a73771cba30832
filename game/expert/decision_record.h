#pragma once

#include <string>
#include <vector>

#include "game/base/table_state.h"
#include "game/expert/bid_deals.h"
#include "game/expert/knowledge.h"

namespace varnel::expert {

enum class DecisionKind { Bid, Trump, Card };

// One of the person's decisions in a hand, with a copy of what the person knew when it was
// asked for, so that the expert can weigh the same decision later.
struct PersonsDecision {
    DecisionKind kind = DecisionKind::Card;
    TableState before;          // the table as it stood when the decision was asked for
    std::vector<BidMade> bids;  // the round's bids before it: all four when naming trump
    DealtHands dealt;           // the person's six cards as dealt (hand[4] only)
    int bid = 0;                // a bid: the bid made, 0 for a pass; trump: the bid won with
    int suit = 0;               // trump: the suit named, 1..4
    std::string card;           // a card: the card played
    int trick = 0;              // a card: its trick, 1..6
};

// A complete trick as everybody at the table saw it.
struct TrickSeen {
    int leader = 0;
    std::vector<std::string> cards;  // in the order played, from the leader on
    int winner = 0;
};

// The person's decisions of the hand in the order made, with the tricks, kept from the deal
// until the next hand starts. The demo keeps none.
struct DecisionRecord {
    std::vector<PersonsDecision> decisions;
    std::vector<TrickSeen> tricks;
    // "Show All Cards" was on at some moment of the hand before it was scored: every hand
    // was on show, so a review may show them too.
    bool allCardsShown = false;
    bool scored = false;

    // A hand scored in which the person played: it may be reviewed.
    bool reviewable() const { return scored && !decisions.empty(); }
};

}  // namespace varnel::expert
