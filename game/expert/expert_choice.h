#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/base/random_source.h"
#include "game/base/table_state.h"
#include "game/choice/choose_card.h"
#include "game/expert/knowledge.h"

namespace varnel::expert {

// The rule code written into PlayNumber(p) for a card the expert chose; the rules' own codes
// all lie below it.
inline constexpr int kExpertRuleCode = 1000;
// The most deals sampled for each decision unless told otherwise; fewer once the choice is
// settled or the decision has spent its budget of searched positions.
inline constexpr int kDefaultSamples = 200;
// The most positions a decision searches, over all its deals: the first trick's open deals
// hold every card of the hand and cost ten times those of the second, and without a cap a
// decision there could take seconds. Counting positions rather than time keeps every game
// replayable by its seed on any machine.
inline constexpr std::int64_t kCardPositionBudget = 800'000;

// How hard the expert thinks over one card: at most so many deals and searched positions,
// and whether it may leave out the cards clearly beaten and stop once the choice is settled.
// The race between the cards is looked at after `firstLook` deals and every `lookEvery`
// deals after that.
struct Effort {
    int samples = kDefaultSamples;
    std::int64_t positions = kCardPositionBudget;
    bool stopEarly = true;
    int firstLook = 32;
    int lookEvery = 16;
};

struct CardMean {
    std::string card;  // a card code
    double mean = 0;   // its mean value over the sampled deals, in points of score difference
};

// What the expert makes of the seat's choice: every card the seat may play with its mean
// value over the sampled deals (the seat's team's score for the hand minus the other team's,
// each deal solved with all cards open), best first. Equal means put the card the rules
// would play first, then hand order.
struct ExpertAdvice {
    std::vector<CardMean> cards;
    std::string standardCard;  // the card the rules would play, "" when they name none

    bool empty() const { return cards.empty(); }
    const CardMean& best() const { return cards.front(); }
    // The runner-up; only when the seat has more than one card it may play.
    const CardMean* secondBest() const { return cards.size() > 1 ? &cards[1] : nullptr; }
};

// The expert's view of `seat`'s card at the table as it stands (the seat need not be on turn
// for the rules' card to be known, but the cards it may play follow the trick on the table).
// Reads only what the seat has seen. The sampled deals come from `sampling`. Changes nothing.
// `dealt` holds the seat's own cards as dealt, when known: the cards it threw away are then
// out of the sampled deals.
ExpertAdvice adviseCard(const TableState& state, int seat, RandomSource& sampling,
                        int samples = kDefaultSamples, const DealtHands* dealt = nullptr);
ExpertAdvice adviseCard(const TableState& state, int seat, RandomSource& sampling,
                        const Effort& effort, const DealtHands* dealt = nullptr);

// The expert's card choice for CurrentPlayer, in the place of the rules: plays the best card
// of the advice, writes kExpertRuleCode into PlayNumber(p), and leaves the table's shared
// records (the "Out" marks, LastWinHand, the lowest trump played, GamePts, TrumpInTrick) as
// the rules' own analysis of the position would, since the other seats read them. The played
// card hides a hand picture with `game`, as the rules' play does. Plays nothing for the
// person's seat outside the demo, or when a close has been requested.
CardChoice chooseCardByExpert(TableState& state, RandomSource& game, RandomSource& sampling,
                              int samples = kDefaultSamples, const DealtHands* dealt = nullptr);

// The second half of chooseCardByExpert, for advice worked out away from the table (on a copy
// of it, as it stood at the same turn): plays the advice's best card for CurrentPlayer and
// leaves the shared records as chooseCardByExpert does.
CardChoice playAdvice(TableState& state, const ExpertAdvice& advice, RandomSource& game);

}  // namespace varnel::expert
