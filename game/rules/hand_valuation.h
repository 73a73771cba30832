#pragma once

#include <array>
#include <string>

#include "game/base/table_state.h"

namespace varnel {

// The figures of one candidate trump suit, computed from the bid worksheet List3. Ranks are
// numbers; the worksheet's "J" entry (the off-jack) counts as an entry but has no rank.
struct SuitFigures {
    int count = 0;
    bool offJack = false;
    int top = 0;
    int low = 0;
    int second = 0;
    int third = 0;
    int fourth = 0;
    friend bool operator==(const SuitFigures&, const SuitFigures&) = default;
};

// Fills List3 with player p's material in the candidate suit: "J" for the candidate's
// off-jack, the rank text for each card of the suit, in hand order.
void fillWorksheet(TableState& state, int player, int suitIndex);
SuitFigures suitFigures(const StringList& worksheet);
// The figures of a candidate suit read from a hand as a set: the ranks of its cards as bits
// (bit r for rank r), its worksheet's number of entries and whether one is the off-jack.
SuitFigures figuresOfRanks(unsigned ranks, int count, bool offJack);

struct HandValue {
    int bid = 0;   // 0 stands for "Pass"
    int suit = 0;  // suit index of the suit that gave the value; 0 with "Pass"
    bool risky = false;
    friend bool operator==(const HandValue&, const HandValue&) = default;
};

// "Pass" for 0, else the digit.
std::string bidText(int bid);

// The bid rule that fires for these figures with `current` the best value so far; 0 when
// none fires. Sets value and risky of the rule.
struct BidRule {
    int rule = 0;
    int value = 0;
    bool risky = false;
};
BidRule firstBidRule(const SuitFigures& figures, int current);

// The hand valuation of player p against the high bid (0 while nobody has bid), the raise
// included. Uses List3 as scratch space and changes nothing else.
HandValue valueHand(TableState& state, int player, int highBid);
// The same valuation from the figures of the four candidate suits (at 1..4).
HandValue valueOfFigures(const std::array<SuitFigures, 5>& figures, int highBid);

// The computer bid decision: the bid to record, or 0 for a pass.
int computerBidDecision(int value, int highBid, bool fourthBidder);

// The trump ladder's category of a suit (0 for "none": the suit is not held).
int trumpLadderCategory(const SuitFigures& figures);
// The suit a computer dealer forced to take the bid names as trump.
int trumpLadder(TableState& state, int player);
// The same from the figures of the four candidate suits (at 1..4).
int trumpLadderOf(const std::array<SuitFigures, 5>& figures);

// The high bid: the number in the filled Bids label (the highest, should several be filled).
int highBid(const TableState& state);

}  // namespace varnel
