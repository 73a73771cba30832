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

// The hint says what to play, then why, in plain words: a rule's label of the situation
// becomes the reason of an instruction.
TEST(HintAdvice, SaysWhatToPlayThenWhy) {
    const struct {
        std::string_view reason;
        const char* advice;
    } cases[] = {
        {"Partner has it: save the 2", "Play the 2\u2665: your partner is winning this trick"},
        {"Partner has it: add to Game",
         "Play the 2\u2665: your partner is winning this trick, and the card counts for Game"},
        {"Can't win: keep your point cards",
         "Play the 2\u2665: you cannot win this trick, so keep your point cards"},
        {"Can't follow: throw your lowest", "Play the 2\u2665: you cannot follow suit"},
        {"Trump led: must play your trump",
         "Play the 2\u2665: a trump was led and you must play one"},
        {"No rule fits: a card you may play", "Play the 2\u2665: no other card is better"},
        {"Low side card: keep your trumps", "Play the 2\u2665: low side card, keep your trumps"},
    };
    for (const auto& c : cases) EXPECT_EQ(hintAdvice("2h", c.reason), c.advice) << c.reason;
    // Every sentence a rule gives starts its hint with the card to play.
    for (const RuleCode& code : ruleCodes()) {
        EXPECT_EQ(hintAdvice("10s", reasonFor(code.code)).rfind("Play the 10\u2660: ", 0), 0u);
    }
}

// The bid hint: the valuation's bid above the high bid, else the pass; the dealer facing no
// bid is told of the 2 that follows a pass. None while the bid panel is not on show.
TEST(BidHint, TheValuationKeptToWhatThePanelAllows) {
    TableState s;
    s.shown.bidPanel = true;
    s.Deals = 3;
    s.List2[4] = {"14h", "13h", "12h", "11h", "10h", "9h"};
    const BidHint strong = bidHintForPerson(s);
    EXPECT_GE(strong.option, 2);
    EXPECT_LE(strong.option, 5);
    EXPECT_EQ(strong.advice.rfind("Bid " + std::to_string(strong.option) + ": your hand is worth " +
                                      std::to_string(strong.option) + " with Hearts as trump",
                                  0),
              0u)
        << strong.advice;
    s.Bids[1] = "5";  // nothing above it
    EXPECT_EQ(bidHintForPerson(s).option, kPassOption);
    EXPECT_EQ(bidHintForPerson(s).advice.rfind("Pass: your hand is worth ", 0), 0u);

    s.Bids[1].clear();
    s.List2[4] = {"2c", "4d", "6s", "3c", "5d", "7s"};
    EXPECT_EQ(bidHintForPerson(s).option, kPassOption);
    EXPECT_EQ(bidHintForPerson(s).advice, "Pass: your hand is worth no bid");
    s.Deals = 0;  // the person deals
    EXPECT_EQ(bidHintForPerson(s).advice,
              "Pass: your hand is worth no bid; as the dealer you then take the bid at 2");
    s.shown.bidPanel = false;
    EXPECT_EQ(bidHintForPerson(s).option, 0);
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
