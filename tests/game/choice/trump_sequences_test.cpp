/*
 * Checks the card choice in trump-heavy spots through table rows. Each row gives a description,
 * the seat to play, its hand, the trick so far, JSON overrides of the table (trump letter, bid
 * winner, out list, TrumpPlayed entries), and the expected card and rule code. Two single tables
 * follow: a point-card save that finds nothing to play, and a set of branches that hand over to
 * one another without end until the chooser stops itself. In both, nothing is played, and the
 * hand, trick and trick picture are left as they were.
 */
#include "game/choice/chooser.h"
#include "tests/game/choice/choice_fixture.h"

namespace varnel::testing {
namespace {

// Hearts trump unless said; player 2 second to player 1, or player 3 third.
TEST(choiceTrumpResponse, MainBranches) {
    // clang-format off
    expectDecisions({
        {"one trump beside the off-jack on a trump lead", 2, {"11d", "7h", "8c"}, {"5h"}, "{}",
         {"7h", 150}},
        {"Jack, a middle trump and the 2: the middle trump", 2, {"11h", "6h", "2h", "8c"}, {"5h"},
         "{}", {"6h", 145}},
        {"the off-jack and a low trump: the other trump", 2, {"8h", "11d", "6d", "3h"}, {"7h"},
         R"({"out": [4, 6, 9, 14], "TrumpPlayed": {"4": "4"}})", {"8h", 146}},
        {"the Jack and a low trump over a low trump: the Jack, never the off-jack", 2,
         {"11h", "11d", "3h"}, {"5h"}, "{}", {"11h", 147}},
        {"the Jack and a low trump under a high trump: the low trump", 2, {"11h", "3h", "8c"},
         {"12h"}, "{}", {"3h", 148}},
        {"the Jack and the 2, partner holding: the 2", 4, {"11h", "2h", "10c", "12c"}, {"9h", "7h"},
         R"({"out": [4, 6, 13, 14], "TrumpPlayed": {"4": "4"}})", {"2h", 149}},
        {"beaten on a side lead, not all trump: rule 23 hands over to following suit", 3,
         {"7h", "5h", "8c"}, {"9c", "12h"}, "{}", {"8c", 23}},
        {"beaten on a side lead, all trump: the low trump", 3, {"7h", "5h"}, {"9c", "12h"}, "{}",
         {"5h", 23}},
        {"partner holds, a Jack still out: draw with the high trump", 3, {"13h", "4h", "8c"},
         {"10h", "5h"}, R"({"out": [14]})", {"13h", 58}},
        {"an opponent holds, a Jack still out: draw with the high trump", 3, {"13h", "4h", "8c"},
         {"9h", "10h"}, R"({"out": [14]})", {"13h", 59}},
        {"an opponent's King on the partner's Queen, p holding the Ace: the Ace", 3,
         {"14h", "4h", "8c"}, {"12h", "13h"}, "{}", {"14h", 59}},
        {"two trumps, p the bidder: the top trump", 3, {"14h", "4h", "8c"}, {"9h", "10h"},
         R"({"BidWinner": 3, "out": [0, 11], "TrumpPlayed": {"2": "J", "3": "Off-J", "4": "14"}})",
         {"14h", 28}},
        {"two trumps, the partner's low trump, p the bidder: the Jack over it", 2,
         {"11h", "9h", "4c"}, {"7h", "3c"},
         R"({"BidWinner": 2, "out": [3, 4, 6, 13, 14], "TrumpPlayed": {"4": "3"}})", {"11h", 29}},
        {"two trumps, not the bidder: the lowest above Low", 3, {"14h", "4h", "8c"}, {"9h", "10h"},
         R"({"out": [0, 11], "TrumpPlayed": {"2": "J", "3": "Off-J", "4": "14"}})", {"4h", 30}},
        {"all trump on a side lead: the lowest above Low, the Jack passed over", 2, {"11h", "5h"},
         {"9c"}, "{}", {"5h", 31}},
        {"all trump, an opponent's 2 on a side lead: the Jack takes it", 4, {"11h", "8h"},
         {"8d", "2h"}, R"({"out": [3, 4, 5, 6, 10, 12, 13, 14], "TrumpPlayed": {"4": "3"}})",
         {"11h", 88}},
        {"the bidder third over an opponent's trump: the top trump", 2, {"3c", "14c", "8c", "7h"},
         {"12c", "13c"},
         R"({"trump": "c", "BidWinner": 2, "out": [0, 5, 11],
             "TrumpPlayed": {"2": "J", "3": "Off-J", "4": "5"}})",
         {"14c", 910}},
        {"partner's trump after the Ace fell, no point card: the cheapest above Low", 2,
         {"13c", "9c", "6c", "9s", "7d"}, {"12c", "10c"},
         R"({"trump": "c", "BidWinner": 4, "out": [2, 3, 4, 14], "TrumpPlayed": {"4": "2"}})",
         {"6c", 401}},
        {"... with the off-jack to save", 3, {"11d", "8h", "12d", "11h"}, {"4h", "2h"},
         R"({"BidWinner": 1, "out": [3, 6, 9, 12, 14], "TrumpPlayed": {"4": "3"}})", {"11d", 811}},
        {"an opponent's off-jack over the Jack and two low trumps", 2, {"11h", "5h", "6h", "7c"},
         {"11d"}, "{}", {"5h", 403}},
    });
    // clang-format on
}

// Rows where p can overtake the trick: the Jack over an opponent's 2, the Jack or off-jack while
// it is the top trump still out, or the lowest trump above Low when p plays last. The final row,
// beaten on a trump lead with only low trumps and the Jack, goes to the low-trump sequence
// instead.
TEST(choiceOvertake, MainBranches) {
    // clang-format off
    expectDecisions({
        {"an opponent's 2 in the trick: the Jack takes it", 1, {"7s", "11c"}, {"13h", "2c"},
         R"({"trump": "c", "BidWinner": 4, "out": [4, 5, 6, 7, 9, 12, 13, 14],
             "TrumpPlayed": {"4": "4"}})",
         {"11c", 162}},
        {"all trump on a trump lead: the Jack while it is the top still out", 2,
         {"10s", "9s", "11s"}, {"5s"},
         R"({"trump": "s", "BidWinner": 1, "out": [2, 4, 12, 13, 14], "TrumpPlayed": {"4": "2"}})",
         {"11s", 163}},
        {"... the off-jack when that is p's Jack", 3, {"11d", "5h", "7h"}, {"6h"},
         R"({"BidWinner": 2, "out": [3, 4, 12, 13, 14], "TrumpPlayed": {"4": "3"}})", {"11d", 164}},
        {"all trump last on a side lead: the lowest above Low", 4, {"10d", "8d"},
         {"14h", "9h", "2c"},
         R"({"trump": "d", "BidWinner": 4, "out": [0, 2, 3, 4, 5, 7, 9, 11, 13, 14],
             "TrumpPlayed": {"4": "2"}})",
         {"8d", 311}},
        {"only low trumps and the Jack, beaten on a trump lead: the low-trump sequence", 2,
         {"11h", "5d", "4c", "2h"}, {"10h", "3h", "12h"},
         R"({"out": [4, 5, 6, 14], "TrumpPlayed": {"4": "4"}})", {"2h", 200}},
    });
    // clang-format on
}

// The point-card save finds no point card to play when the 3 counts as one but cannot be
// saved: the decision then plays nothing and the trick loop plays for p.
TEST(choicePointCardSave, NothingToSavePlaysNothing) {
    // Seat 3, with hearts trump, holds the Queen and the 3 of trump and a club behind 13h and 5h;
    // only seat 4's TrumpPlayed entry is blanked.
    TableState s = seat(3, {"12h", "3h", "8c"}, {"13h", "5h"}, R"({"TrumpPlayed": {"4": ""}})");
    const TableState before = s;
    SeededRandom random(1);
    const CardChoice choice = chooseCard(s, random);
    EXPECT_FALSE(choice.played);
    // The rule that found nothing still leaves its code, 818, in the result.
    EXPECT_EQ(choice.rule, 818);
    // The hand and the trick stay as they were, leaving the play to the trick loop.
    EXPECT_EQ(s.List2[3], before.List2[3]);
    EXPECT_EQ(s.PlayPile, before.PlayPile);
}

// A trump led, an opponent's off-jack holding the trick, p holding the Jack of trump and
// otherwise only trumps at or below Low, not all trump: rule 403, the cheapest trump above
// Low, the middle seat from rule 802 and the trump response hand over to one another for
// ever. The decision is cut short: nothing played, rule 403 left recorded.
TEST(choiceCycle, EndsWithNothingPlayedAndTheLastCode) {
    TableState s = seat(2, {"11h", "3h", "7c"}, {"11d"});
    const TableState before = s;
    SeededRandom random(1);
    // The chooser is built directly rather than through chooseCard, so that cutShort can be asked
    // after run.
    CardChooser chooser(s, random);
    const CardChoice choice = chooser.run();
    // cutShort tells this stop at the hand-over bound apart from a rule that returns without a
    // card, as in the 818 case.
    EXPECT_TRUE(chooser.cutShort());
    EXPECT_FALSE(choice.played);
    // An empty card string goes with played being false.
    EXPECT_EQ(choice.card, "");
    // The last rule to run before the stop, 403, stays as the seat's recorded code, stored as
    // text.
    EXPECT_EQ(s.PlayNumber[2], "403");
    EXPECT_EQ(s.List2[2], before.List2[2]);
    EXPECT_EQ(s.PlayPile, before.PlayPile);
    // Seat 2's trick picture is untouched, so no half-finished play shows.
    EXPECT_EQ(s.Image1[trickSlot(2)], before.Image1[trickSlot(2)]);
}

}  // namespace
}  // namespace varnel::testing
