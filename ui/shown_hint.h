#pragma once

#include <QString>

namespace varnel {

class Table;
namespace expert {
struct BidAdvice;
}

// A hint on show: the hinted slot of the person's hand, or the hinted choice of the bid panel,
// and its reason for the message line.
struct ShownHint {
    int slot = 0;  // 0: no card hinted
    QString reason;
    int bidOption = 0;  // the bid panel's choice hinted (2..5, kPassOption); 0: none
};

// The hint for the person's turn: the card the computer's own card choice would play in the
// person's seat, with the reason of the rule that chose it; with expert computer players, the
// expert's best card and by how much it scores more on average than the next best. No hint
// (slot 0) when the person is not to play. It changes nothing the game reads.
ShownHint hintFor(Table& table);

// The hint at the person's bid by the rules' valuation of the hand ("Bid 4: your hand is worth
// 4 with Hearts as trump"); none unless the bid panel is on show.
ShownHint bidHintFor(const Table& table);

// The expert's bid from its advice, with its reason: how much better on average it scores than
// the next best choice, or which choice does as well. `dealerFacingNoBid`: a pass then holds
// the person to a bid of 2.
ShownHint expertBidHint(const expert::BidAdvice& advice, bool dealerFacingNoBid);

}  // namespace varnel
