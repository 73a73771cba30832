/*
 * Checks the card choice for a seat that leads, so every trick here is empty and player p is its
 * own leader. Each expectDecisions row sets who won the bid with BidWinner and which trump ranks
 * have already been played with "out". These two things, together with the hand's length and trump
 * holding, pick the rule code. Only p's hand is filled, so no hand counts as freshly dealt. The
 * last test fills all four hands to show how the first lead of a hand drops the record of the last
 * trick's winner.
 */
#include "tests/game/choice/choice_fixture.h"

namespace varnel::testing {
namespace {

// Hearts trump, off-jack 11d; the other hands are not full, so nobody counts as fresh.
TEST(choiceLeading, RuleByRule) {
    // clang-format off
    expectDecisions({
        {"opponents bid, their Ace and King still out: a side suit even with the Ace", 1,
         {"14h", "9s", "5c", "7d"}, {}, R"({"BidWinner": 2})", {"5c", 62}},
        {"only the 3 and 2 of trump: the 3", 1, {"3h", "2h"}, {}, R"({"BidWinner": 2})",
         {"3h", 555}},
        {"partner's bid, holding the Ace: draw trumps", 1, {"14h", "5h", "9c", "4s"}, {},
         R"({"BidWinner": 3})", {"14h", 67}},
        {"own bid, Ace, King and Queen gone: the Jack is top", 1, {"11h", "5h", "9c"}, {},
         R"({"BidWinner": 1, "out": [14, 13, 12]})", {"11h", 67}},
        {"took the last trick with a trump, holding the next one down", 2, {"12h", "5c", "7s"}, {},
         R"({"BidWinner": 4, "WinningHand": 2, "LastWinHand": "13h"})", {"12h", 41}},
        {"own bid, top trumps out: a middling trump", 1, {"12h", "6h", "9c"}, {},
         R"({"BidWinner": 1})", {"6h", 42}},
        {"the 10 of trump as the lowest trump", 1, {"12h", "10h", "9c"}, {},
         R"({"BidWinner": 2, "out": [14]})", {"10h", 46}},
        {"own bid, the off-jack now top, two cards", 1, {"11d", "5c"}, {},
         R"({"BidWinner": 1, "out": [14, 13, 12]})", {"11d", 48}},
        {"no bid winner: a side suit", 1, {"12h", "2h", "9c", "5d"}, {}, "{}", {"5d", 62}},
    });
    // clang-format on
}

// Every row leads as player 1 against the opponents' bid (BidWinner 2). The code changes with
// which trumps are held, and with the top trump still out as "out" removes the Ace, King and
// Queen. An "out" of 0 would also mark 11 as played.
TEST(choiceLeading, HandsOfTrumpsAndTheOffJack) {
    // clang-format off
    expectDecisions({
        {"the top trump still out", 1, {"14h", "5h", "11d"}, {}, R"({"BidWinner": 2})",
         {"14h", 49}},
        {"a low trump above Low", 1, {"13h", "6h", "11d"}, {}, R"({"BidWinner": 2})", {"6h", 50}},
        {"the second trump above Low", 1, {"13h", "7h", "2h"}, {}, R"({"BidWinner": 2})",
         {"7h", 51}},
        {"a high top trump", 1, {"13h", "11h", "2h"}, {}, R"({"BidWinner": 2})", {"13h", 52}},
        {"Ace and King still out: the top trump", 1, {"10h", "2h"}, {}, R"({"BidWinner": 2})",
         {"10h", 123}},
        {"the off-jack once the Jack is the top still out", 1, {"11d", "2h"}, {},
         R"({"BidWinner": 2, "out": [14, 13, 12]})", {"11d", 126}},
        {"the 10 beside the Jack and the 2", 1, {"11h", "10h", "2h"}, {}, R"({"BidWinner": 2})",
         {"10h", 55}},
        {"the Jack when only the Ace is gone", 1, {"11h", "2h"}, {},
         R"({"BidWinner": 2, "out": [14]})", {"11h", 122}},
        {"a middling top trump", 1, {"10h", "2h"}, {}, R"({"BidWinner": 2, "out": [14]})",
         {"10h", 125}},
        {"only low trumps and the Jack: the low-trump sequence", 1, {"11h", "3h"}, {},
         R"({"BidWinner": 2})", {"11h", 204}},
    });
    // clang-format on
}

// The first two rows differ only by the 6d: with three cards the Ace of clubs is cashed (code 80),
// with four cards the lowest side card is led (code 62). The last two rows have p=4 as both the
// winner of the last trick and the leader, and they override the fixture's lowest trump played,
// "14", through TrumpPlayed.
TEST(choiceLeading, SideSuitLeads) {
    // clang-format off
    expectDecisions({
        {"three cards left: cash the high side card", 1, {"14c", "5h", "9s"}, {},
         R"({"BidWinner": 2})", {"14c", 80}},
        {"four cards: the lowest side card", 1, {"14c", "5h", "9s", "6d"}, {},
         R"({"BidWinner": 2})", {"6d", 62}},
        {"only trumps and the off-jack: the search leads the off-jack", 4,
         {"11c", "11s", "3s", "10s"}, {},
         R"({"trump": "s", "BidWinner": 4, "WinningHand": 4, "LastWinHand": "13s",
             "out": [4, 5, 7, 12, 13], "TrumpPlayed": {"4": "4"}})",
         {"11c", 54}},
        {"no side card and no trump led: the cheapest trump above Low", 4, {"3h", "11h", "10h"}, {},
         R"({"BidWinner": 3, "WinningHand": 4, "LastWinHand": "8h", "out": [5, 8],
             "TrumpPlayed": {"4": "5"}})",
         {"10h", 404}},
    });
    // clang-format on
}

// At the first lead of a hand (all four hands full) nobody has won a trick yet.
TEST(choiceLeading, FreshHandForgetsTheLastWinner) {
    // Seat 2 with an empty trick is its own leader, because (2 - 1 - 0 + 8) % 4 + 1 = 2.
    // WinningHand 2 with LastWinHand 13h is the setup that gives rule 41 in RuleByRule.
    TableState s = seat(2, {"12h", "5c", "7s", "9d", "3c", "4s"}, {},
                        R"({"BidWinner": 4, "WinningHand": 2, "LastWinHand": "13h"})");
    // Six cards in each of the other three hands make all four hands full, which is what marks
    // this as the first lead of the hand.
    for (int q : {1, 3, 4}) s.List2[q] = {"2c", "3c", "4c", "5c", "6c", "7c"};
    // Seed 1, the same seed expectDecisions uses.
    SeededRandom random(1);
    // chooseCard is called directly so that the state can be inspected after the decision.
    const CardChoice choice = chooseCard(s, random);
    // The fresh hand clears the winner of the last trick to 0.
    EXPECT_EQ(s.WinningHand, 0);
    // The same 12h that rule 41 leads in RuleByRule, now reached by another rule.
    EXPECT_EQ(choice.card, "12h");
    EXPECT_EQ(choice.rule, 42);  // rule 41 needs p to have won the last trick
}

}  // namespace
}  // namespace varnel::testing
