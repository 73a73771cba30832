#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <functional>
#include <set>

#include "cards.h"
#include "choice/chooser.h"
#include "headless_host.h"
#include "person_play.h"
#include "random_source.h"
#include "table.h"
#include "table_json.h"

namespace varnel::testing {
namespace {

// Every code the card choice can leave in PlayNumber: the rules' codes and the play steps'
// defaults, with 0 for a decision no rule wrote a code for.
const std::set<int>& knownCodes() {
    static const std::set<int> codes = {
        0,   1,   2,   4,   5,   7,   8,   9,   10,  11,  12,  13,  14,  15,  17,  18,  19,
        20,  21,  22,  23,  24,  25,  26,  27,  28,  29,  30,  31,  32,  33,  34,  39,  41,
        42,  43,  44,  45,  46,  47,  48,  49,  50,  51,  52,  54,  55,  58,  59,  62,  66,
        67,  76,  80,  88,  96,  98,  99,  101, 102, 103, 110, 120, 121, 122, 123, 124, 125,
        126, 132, 133, 145, 146, 147, 148, 149, 150, 160, 162, 163, 164, 165, 166, 167, 200,
        201, 202, 203, 204, 205, 206, 311, 401, 402, 403, 404, 405, 408, 409, 410, 411, 413,
        550, 551, 553, 554, 555, 557, 558, 801, 802, 803, 804, 805, 806, 807, 808, 809, 810,
        811, 812, 813, 814, 815, 816, 817, 818, 900, 901, 902, 903, 904, 905, 906, 907, 910};
    return codes;
}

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
void playDemoHands(int hands, std::uint64_t seed,
                   const std::function<void(const Decision&)>& onDecision) {
    struct CountHands final : FlowObserver {
        int scored = 0;
        void onScore(const TableState&) override { ++scored; }
    } counter;
    HeadlessHost host;
    Table table(host, std::make_unique<SeededRandom>(seed));
    host.attach(table);
    table.setObserver(&counter);
    table.setCardChoice([&onDecision](TableState& state, RandomSource& random) {
        const TableState before = state;
        CardChooser chooser(state, random);
        const CardChoice choice = chooser.run();
        onDecision({before, state, chooser, choice});
        return choice.played;
    });
    table.programStart();
    table.gameDemo();
    while (counter.scored < hands && table.handRunning() && host.fireNextAlarm()) {
    }
    ASSERT_EQ(counter.scored, hands);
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
        EXPECT_TRUE(knownCodes().contains(d.choice.rule)) << d.choice.rule;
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
        if (!followsSuitRule(d.before, d.before.PlayPile.at(0), d.before.List2[p],
                             d.choice.card) &&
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
