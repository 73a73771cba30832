#include "game/rules/hint.h"

#include "game/choice/rule_codes.h"
#include "game/choice/rule_reasons.h"
#include "tests/game/choice/choice_fixture.h"
#include "tests/support/demo_hands.h"

namespace varnel::testing {
namespace {

// The message line holds one line of 315 pixels of text in its own type at the window's first
// size; the sentences, measured in that type, are at most 300 pixels wide and 33 characters
// long. A longer sentence would make the line shrink its type.
constexpr std::size_t kLongest = 33;
constexpr std::string_view kSaysNothing = "Play the card the situation calls for";

void expectFits(std::string_view sentence) {
    EXPECT_FALSE(sentence.empty());
    EXPECT_LE(sentence.size(), kLongest) << sentence;
    EXPECT_NE(sentence, kSaysNothing);
}

TEST(RuleReasons, EveryCodeTheCardChoiceWritesHasASentenceThatFits) {
    for (const RuleCode& code : ruleCodes()) {
        SCOPED_TRACE(code.code);
        expectFits(reasonFor(code.code));
    }
    EXPECT_EQ(reasonFor(58), "Draw trumps with your highest");
    EXPECT_EQ(reasonFor(160), "Can't follow: throw your lowest");
    EXPECT_EQ(reasonFor(33), "Partner has it: save the 3");  // the 2 is still out
    EXPECT_TRUE(reasonFor(3).empty());                       // no rule writes 3
    EXPECT_TRUE(reasonFor(3, seat(4, {"2h", "5c"}, {}), 4, "5c").empty());
}

// Every decision of a few demo hands, each seat's as it stood, gets a sentence of the table
// that fits the line.
TEST(RuleReasons, EveryDecisionOfDemoHandsHasASentenceThatFits) {
    for (const TableState& before : collectPositions(5, 6)) {
        TableState after = before;
        SeededRandom random(1);
        const CardChoice choice = chooseCard(after, random);
        if (!choice.played) continue;
        SCOPED_TRACE(choice.rule);
        expectFits(reasonFor(choice.rule, before, before.CurrentPlayer, choice.card));
    }
}

// A rule that fires in different situations gets the words of the one at hand.
TEST(RuleReasons, TheSentenceFitsTheTrick) {
    // A position of the case table and the sentence its decision is told by.
    struct Row {
        Case position;
        std::string_view sentence;
    };
    const Row rows[] = {
        // Rule 132 takes Low with the 2 on a trick no one has trumped: from the opponents, or
        // onto the partner's.
        {{"2 on the opponents' Ace", 4, {"2h", "9c", "5s"}, {"14s", "7s", "3s"}, "{}", {"2h", 132}},
         "Trump with the 2 to win Low"},
        {{"2 on the partner's Ace", 4, {"2h", "9c", "5s"}, {"7s", "14s", "3s"}, "{}", {"2h", 132}},
         "Partner has it: save the 2"},
        // The trump letter left by the last trick of another hand does not count.
        {{"after a hand with spades trump",
          4,
          {"2h", "9c", "5s"},
          {"14s", "7s", "3s"},
          R"({"TrumpLetter": "S"})",
          {"2h", 132}},
         "Trump with the 2 to win Low"},
        // Under the opponents' Ace on a trump lead: the lowest trump, or a low one that keeps
        // the off-jack back.
        {{"beaten, nothing to keep", 4, {"8h", "7h", "3c", "5c"}, {"14h"}, "{}", {"7h", 557}},
         "Can't win it: play your lowest"},
        {{"beaten, the off-jack kept", 4, {"8h", "7h", "3c", "11d"}, {"14h"}, "{}", {"7h", 557}},
         "Can't win: keep your point cards"},
        // The Jack would take the opponents' 10: the low trump lets the trick go by choice.
        {{"the Jack kept back", 4, {"11h", "13c", "13d", "5h", "12c"}, {"10h"}, "{}", {"5h", 30}},
         "Play low, keep your point cards"},
        // Forced: trump led and one trump held.
        {{"one trump", 2, {"8h", "3c", "5c"}, {"14h"}, "{}", {"8h", 5}},
         "Trump led: must play your trump"},
        // Void in the suit led: the lowest side card, or the ten to the partner's trick.
        {{"void", 1, {"9d", "4s", "12h"}, {"6c", "13c"}, "{}", {"4s", 160}},
         "Can't follow: throw your lowest"},
        {{"ten for the partner", 4, {"10d", "4s", "9s"}, {"5c", "14h", "6c"}, "{}", {"10d", 554}},
         "Partner has it: give it your 10"},
    };
    for (const Row& row : rows) {
        const Case& c = row.position;
        SCOPED_TRACE(c.name);
        const TableState before = seat(c.p, c.hand, c.trick, c.extra);
        TableState after = before;
        SeededRandom random(1);
        const CardChoice choice = chooseCard(after, random);
        EXPECT_EQ(choice.card, c.expected.card);
        EXPECT_EQ(choice.rule, c.expected.rule);
        EXPECT_EQ(reasonFor(choice.rule, before, c.p, choice.card), row.sentence);
    }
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
    // Rule 59 draws trumps; here its Ace takes the opponent's King, and nothing can beat it.
    EXPECT_EQ(hint.reason, "Your top trump wins it for sure");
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
