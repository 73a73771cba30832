// The expert's advice and decision on positions taken from simulated demo hands.
#include "game/expert/expert_choice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/rules/person_play.h"
#include "tests/support/demo_hands.h"

namespace varnel::expert {
namespace {

// The table before every card decision of a few demo hands played by the rules.
const std::vector<TableState>& positions() {
    static const std::vector<TableState> taken = collectPositions(21, 4);
    return taken;
}

// Every card the seat may play is advised once, best mean first, the table is left as it
// was, the rules' card is the one the rules play, and the expert plays the advice's best.
TEST(ExpertChoice, AdvisesEveryLegalCardAndPlaysTheBest) {
    for (std::size_t i = 0; i < positions().size(); i += 5) {
        const TableState& before = positions()[i];
        const int seat = before.CurrentPlayer;
        SeededRandom sampling(i);
        const ExpertAdvice advice = adviseCard(before, seat, sampling, 12);

        std::vector<std::string> legal, advised;
        for (const auto& card : before.List2[seat]) {
            if (followsSuitRule(before, before.PlayPile.at(0), before.List2[seat], card)) {
                legal.push_back(card.str());
            }
        }
        for (const CardMean& c : advice.cards) advised.push_back(c.card);
        std::sort(legal.begin(), legal.end());
        std::sort(advised.begin(), advised.end());
        EXPECT_EQ(advised, legal) << "position " << i;
        for (std::size_t k = 1; k < advice.cards.size(); ++k) {
            EXPECT_GE(advice.cards[k - 1].mean, advice.cards[k].mean) << "position " << i;
        }
        for (const CardMean& c : advice.cards) {
            if (c.card == advice.standardCard && c.mean == advice.best().mean) {
                EXPECT_EQ(advice.best().card, c.card) << "a tie goes to the rules' card";
            }
        }

        TableState rules = before;
        SeededRandom unused(0);
        EXPECT_EQ(advice.standardCard, chooseCard(rules, unused).card) << "position " << i;

        TableState played = before;
        SeededRandom game(1), again(i);
        const CardChoice choice = chooseCardByExpert(played, game, again, 12);
        EXPECT_TRUE(choice.played);
        EXPECT_EQ(choice.card, advice.best().card) << "position " << i;
        EXPECT_EQ(played.PlayNumber[seat], "1000");
        EXPECT_EQ(played.PlayPile.entries().back(), choice.card);
    }
}

// The person's played cards stay in List2(4) until the hand is scored: the advice for the
// person's seat leaves them out, exactly as if they had gone from the hand.
TEST(ExpertChoice, PersonsPlayedCardsAreNotAdvised) {
    int checked = 0;
    for (const TableState& position : positions()) {
        if (position.CurrentPlayer != 4 ||
            position.WinPlays[1].count() + position.WinPlays[2].count() < 8) {
            continue;
        }
        TableState person = position;
        person.DemoMode = false;
        for (int t = 1; t <= 2; ++t) {
            for (const auto& card : position.WinPlays[t]) {
                if (card == position.List2[4].at(0)) continue;
                person.List2[4].append(card);  // stands in for the person's own played cards
                if (person.List2[4].count() >= 6) break;
            }
        }
        SeededRandom a(5), b(5);
        const ExpertAdvice demo = adviseCard(position, 4, a, 8);
        const ExpertAdvice personal = adviseCard(person, 4, b, 8);
        ASSERT_EQ(demo.cards.size(), personal.cards.size());
        for (std::size_t k = 0; k < demo.cards.size(); ++k) {
            EXPECT_EQ(demo.cards[k].card, personal.cards[k].card);
            EXPECT_EQ(demo.cards[k].mean, personal.cards[k].mean);
        }
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

// Asked for a seat whose card is already in a complete trick (the person's card played during
// the short pause before the turn, before the trick is resolved), the expert advises nothing:
// a search of a trick of five cards would never end.
TEST(ExpertChoice, NoAdviceWhenTheTrickIsComplete) {
    for (const TableState& position : positions()) {
        if (position.PlayPile.count() != 3) continue;
        TableState complete = position;
        const int seat = complete.CurrentPlayer;
        complete.PlayPile.append(complete.List2[seat].at(0));  // the seat's card is down
        SeededRandom sampling(3);
        EXPECT_TRUE(adviseCard(complete, seat, sampling, 8).empty());
        return;
    }
    FAIL() << "no position with three cards in the trick";
}

}  // namespace
}  // namespace varnel::expert
