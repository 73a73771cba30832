#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <nlohmann/json.hpp>

#include "game/base/cards.h"
#include "game/base/random_source.h"
#include "game/choice/chooser.h"
#include "game/choice/rule_codes.h"
#include "game/json/table_json.h"
#include "game/rules/person_play.h"
#include "tests/support/demo_hands.h"

namespace varnel::testing {
namespace {

// One decision of the card choice, seen by wrapping the choice the table is given: the
// table just before the call (suit split done) and what the call did.
struct Decision {
    const TableState& before;
    const TableState& after;
    const CardChooser& chooser;
    const CardChoice& choice;
};

// Plays whole demo hands on the real table, every seat by the card choice, on a virtual
// clock; `onDecision` sees every call of the card choice.
void playDemoHands(long hands, std::uint64_t seed,
                   const std::function<void(const Decision&)>& onDecision) {
    DemoHands demo(seed, [&onDecision](TableState& state, RandomSource& random) {
        const TableState before = state;
        CardChooser chooser(state, random);
        const CardChoice choice = chooser.run();
        onDecision({before, state, chooser, choice});
        return choice.played;
    });
    ASSERT_EQ(demo.playHands(hands), hands);
}

// Whole demo hands, every seat played by the card choice: each call ends, plays a card of
// the hand or nothing at all, records a known code, and never keeps back a card of the suit
// led while playing another side suit.
TEST(choiceProperty, DemoHandsPlayLegallyAndRecordKnownCodes) {
    std::vector<std::string> brokeFollowRule;
    int mostHandOversOfAPlay = 0;
    int decisions = 0;

    playDemoHands(3000, 20240607, [&](const Decision& d) {
        ++decisions;
        const int p = d.before.CurrentPlayer;
        EXPECT_EQ(d.choice.rule, numberOf(d.after.PlayNumber[p]));
        EXPECT_NE(findRuleCode(d.choice.rule), nullptr) << d.choice.rule;
        if (!d.choice.played) {
            EXPECT_EQ(d.after.List2[p], d.before.List2[p]);
            EXPECT_EQ(d.after.PlayPile, d.before.PlayPile);
            return;
        }
        mostHandOversOfAPlay = std::max(mostHandOversOfAPlay, d.chooser.handOvers());
        const auto& hand = d.before.List2[p].entries();
        ASSERT_NE(std::find(hand.begin(), hand.end(), d.choice.card), hand.end());
        EXPECT_EQ(d.after.List2[p].count(), d.before.List2[p].count() - 1);
        EXPECT_EQ(d.after.PlayPile.entries().back(), d.choice.card);
        if (!followsSuitRule(d.before, d.before.PlayPile.at(0), d.before.List2[p], d.choice.card) &&
            brokeFollowRule.size() < 3) {
            brokeFollowRule.push_back(toJson(d.before).dump() + " played " + d.choice.card);
        }
    });

    EXPECT_EQ(decisions, 3000 * 24);  // every turn of every seat asked the card choice
    EXPECT_TRUE(brokeFollowRule.empty()) << ::testing::PrintToString(brokeFollowRule);
    // A decision that plays stays far below the bound that cuts cycles short.
    EXPECT_LT(mostHandOversOfAPlay, CardChooser::kHandOverLimit / 2);
}

}  // namespace
}  // namespace varnel::testing
