/*
 * Keeps the person's decisions and the hand's tricks in `flow.record`, and `noting()` guards every
 * write so that the demo leaves the record as it is. `startRecord` clears the record at the start
 * of each hand. `noteDecision` gives back an index, and `notedDecision` later turns that index
 * into a pointer so the choice can be filled in.
 */
#include "game/flow/decision_notes.h"

namespace varnel {
namespace {

bool noting(const Flow& flow) { return !flow.state.DemoMode; }

}  // namespace

void startRecord(Flow& flow) {
    flow.record = {};
    flow.record.allCardsShown = noting(flow) && flow.state.Check1;
}

std::size_t noteDecision(Flow& flow, expert::DecisionKind kind,
                         const std::vector<expert::BidMade>& bids) {
    if (!noting(flow)) return kNotNoted;
    expert::PersonsDecision decision;
    decision.kind = kind;
    decision.before = flow.state;
    decision.bids = bids;
    decision.dealt.hand[4] = flow.dealt.hand[4];
    // The trick the decision belongs to is the count of complete tricks plus one: with two tricks
    // noted, it is trick 3.
    decision.trick = static_cast<int>(flow.record.tricks.size()) + 1;
    flow.record.decisions.push_back(std::move(decision));
    return flow.record.decisions.size() - 1;
}

expert::PersonsDecision* notedDecision(Flow& flow, std::size_t place) {
    // `kNotNoted` is the largest `size_t`, so it is never below the size and gives null.
    return place < flow.record.decisions.size() ? &flow.record.decisions[place] : nullptr;
}

void noteTrick(Flow& flow, int leader, const StringList& cards, int winner) {
    if (!noting(flow)) return;
    expert::TrickSeen trick{leader, {}, winner};
    for (const ShortText& card : cards) trick.cards.push_back(card.str());
    flow.record.tricks.push_back(std::move(trick));
}

void noteScored(Flow& flow) {
    if (noting(flow)) flow.record.scored = true;
}

void noteAllCardsShown(Flow& flow) {
    if (noting(flow) && !flow.record.scored) flow.record.allCardsShown = true;
}

}  // namespace varnel
