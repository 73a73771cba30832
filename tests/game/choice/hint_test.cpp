#include "game/rules/hint.h"

#include "game/choice/rule_codes.h"
#include "game/choice/rule_reasons.h"
#include "tests/game/choice/choice_fixture.h"

namespace varnel::testing {
namespace {

TEST(RuleReasons, EveryCodeTheCardChoiceWritesHasASentence) {
    for (const RuleCode& code : ruleCodes()) {
        EXPECT_FALSE(reasonFor(code.code).empty()) << code.code;
    }
    EXPECT_EQ(reasonFor(58), "Draw trumps with your highest");
    EXPECT_EQ(reasonFor(160), "Throw your lowest side card");
    EXPECT_TRUE(reasonFor(3).empty());  // no rule writes 3
}

// The person's turn, third to play after an opponent's King on the partner's Queen: the first
// card of the hand list is already played (its picture hidden).
TableState personsTurn() {
    TableState s = seat(4, {"9d", "14h", "4h", "8c"}, {"12h", "13h"});
    s.DemoMode = false;
    for (int k = 0; k < kHandSize; ++k) s.Image1[handSlot(4, k)].visible = k >= 1 && k <= 3;
    return s;
}

TEST(Hint, TheRulesCardForThePersonFromTheCardsStillHeld) {
    const TableState s = personsTurn();
    const TableState before = s;
    const Hint hint = hintForPerson(s);
    EXPECT_EQ(hint.card, "14h");
    EXPECT_EQ(hint.slot, 20);
    EXPECT_EQ(hint.rule, 59);
    EXPECT_TRUE(s == before);  // the table is left as it is
}

TEST(Hint, NoCardOutsideThePersonsTurn) {
    TableState s = personsTurn();
    s.CurrentPlayer = 3;
    EXPECT_EQ(hintForPerson(s).slot, 0);
    s = personsTurn();
    s.Image1[trickSlot(4)].visible = true;  // already played to this trick
    EXPECT_EQ(hintForPerson(s).slot, 0);
}

}  // namespace
}  // namespace varnel::testing
