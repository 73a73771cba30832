/*
 * Checks the card choice for a seat that follows a lead, mostly through expectDecisions rows. Each
 * row puts player p on turn with a hand and the trick so far, merges its extra JSON over the
 * fixture's hearts-trump table, and expects the card chosen and the rule code left behind. The
 * trick's length fixes the leader, so p=2 with one card follows player 1 and p=4 with three cards
 * plays last after player 1. One test instead calls chooseCard directly, to check what the
 * decision writes into List4 besides the card.
 */
#include "tests/game/choice/choice_fixture.h"

namespace varnel::testing {
namespace {

// Hearts trump, off-jack 11d.
TEST(choiceFollowing, VoidHoldingsAndForcedAnswers) {
    // clang-format off
    expectDecisions({
        {"void, only the 3 and 2, nobody trumped: the 2", 2, {"3h", "2h"}, {"9c"}, "{}", {"2h", 1}},
        {"void, only the 3 and 2, an opponent trumped: the 3", 3, {"3h", "2h"}, {"9c", "5h"}, "{}",
         {"3h", 2}},
        {"trump led, only the off-jack", 2, {"11d", "5c", "9s"}, {"9h"}, "{}", {"11d", 4}},
        {"trump led, one trump", 2, {"7h", "5c"}, {"9h"}, "{}", {"7h", 5}},
        {"trump led, no trump: the lowest side card", 2, {"5c", "13s", "7d"}, {"9h"}, "{}",
         {"5c", 160}},
    });
    // clang-format on
}

// Besides picking a card, the decision records in the follower's List4 entry that it had no trump
// for a trump lead, and it adds that mark only when it is not there yet.
TEST(choiceFollowing, TrumpLedToAPlayerWithoutTrumpMarksHimOutOnce) {
    // Player 2 holds no heart to player 1's 9h lead: the leader is (2 - 1 - 1 + 8) % 4 + 1 = 1.
    // The List4 entry for player 2 starts as the two values "3" and "0".
    TableState s = seat(2, {"5c", "13s", "7d"}, {"9h"}, R"({"List4": {"2": ["3", "0"]}})");
    SeededRandom random(1);
    // The returned card is not checked here; only the side effect on the state is.
    chooseCard(s, random);
    // The mark is appended after the existing values, so the entry grows from two values to three.
    EXPECT_EQ(s.List4[2], (StringList{"3", "0", "Out"}));

    // Same position, but the entry already ends in "Out".
    TableState marked =
        seat(2, {"5c", "13s", "7d"}, {"9h"}, R"({"List4": {"2": ["3", "0", "Out"]}})");
    // The generator from the first call is reused rather than reseeded; the check below does not
    // look at the card, only at List4.
    chooseCard(marked, random);
    // A count still at 3 shows that no second "Out" was appended.
    EXPECT_EQ(marked.List4[2].count(), 3);
}

// Player 4 plays last to player 1's lead; player 2 is the partner.
TEST(choiceFollowing, LastSeat) {
    // merge_patch replaces the fixture's zero game points with 20 for team "1" and 5 for team "2";
    // only the two game-race rows pass it. Rows here with p=1 and three cards in the trick are led
    // by player 2, since (1 - 1 - 3 + 8) % 4 + 1 = 2, so player 1 plays last there too.
    const char* raceAgainstUs = R"({"GameWins": {"1": "20", "2": "5"}})";
    // clang-format off
    expectDecisions({
        {"nobody trumped: the 2 takes Low, whatever else is held", 4, {"2h", "14h", "7c"},
         {"5c", "9c", "13c"}, "{}", {"2h", 132}},
        {"nobody trumped: the 3 while the 2 is out", 4, {"3h", "12h", "8s"}, {"5c", "9c", "13c"},
         "{}", {"3h", 133}},
        {"partner holds a trump lead: the cheapest trump above Low", 4, {"7h", "13h", "8c"},
         {"9h", "12h", "5h"}, "{}", {"7h", 12}},
        {"game race: overtrump cheaply for a rich trick", 4, {"9h", "7h", "5s"},
         {"14c", "10c", "5h"}, raceAgainstUs, {"7h", 405}},
        {"game race, all trump: the second trump", 4, {"12h", "8h", "5h"}, {"14c", "10c", "9c"},
         raceAgainstUs, {"8h", 96}},
        {"trump led, partner holds: the 2 of the 3 and 2", 4, {"3h", "2h", "7c"},
         {"9h", "12h", "5h"}, "{}", {"2h", 99}},
        {"trump led, an opponent holds: the 3 of the 3 and 2", 1, {"3h", "2h", "7c"},
         {"9h", "5h", "12h"}, "{}", {"3h", 98}},
        {"all trump, partner trumped a side lead: the lowest trump but the 2", 4,
         {"12h", "2h", "7h"}, {"9c", "5h", "13c"}, "{}", {"7h", 7}},
        {"... the 2 first in hand order is kept back: the top trump goes", 4, {"2h", "12h", "7h"},
         {"9c", "5h", "13c"}, "{}", {"12h", 7}},
        {"side lead, nothing at stake: the top card of the suit", 4, {"4c", "9c", "13c", "9h"},
         {"5c", "6c", "8c"}, "{}", {"13c", 554}},
        {"partner holds points: save the off-jack", 4, {"11d", "5c", "6h"}, {"9c", "14h", "2h"},
         "{}", {"11d", 814}},
        {"partner holds points, no point card: the cheapest trump above Low", 4,
         {"6h", "5c", "13h"}, {"9c", "14h", "2h"}, "{}", {"6h", 408}},
        {"overtrump for points: the last trump between in hand order, not the lowest", 4,
         {"12h", "4h", "7h", "8c"}, {"9c", "5c", "2h"}, "{}", {"7h", 9}},
        {"overtrump for points with the off-jack", 4, {"12h", "11d", "8c"}, {"9c", "5c", "2h"},
         "{}", {"11d", 8}},
        {"the Jack of trump takes the trick, no code of its own", 4, {"11h", "7h", "8s"},
         {"9c", "10c", "5h"}, "{}", {"11h", 557}},
        {"the off-jack takes the trick", 4, {"11d", "7h", "8s"}, {"9c", "10c", "5h"}, "{}",
         {"11d", 10}},
    });
    // clang-format on
}

// Reached from the last seat when the partner holds the trick.
TEST(choiceFollowing, PartnerSequence) {
    // clang-format off
    expectDecisions({
        {"no trump between Low and the Jack: the lowest high trump", 4, {"14h", "13h", "8c"},
         {"9h", "10h", "5h"}, "{}", {"13h", 13}},
        {"holding the 3: the lowest trump between Low and the Jack", 4, {"7h", "3h", "8c"},
         {"9h", "10h", "5h"}, "{}", {"7h", 15}},
        {"only high trumps and the 3: save the 3", 4, {"14h", "3h", "8c"}, {"9h", "12h", "5h"},
         "{}", {"3h", 33}},
        {"two high trumps: the lower", 4, {"14h", "13h", "8c"}, {"9h", "12h", "5h"}, "{}",
         {"13h", 18}},
        {"an opponent is above p's trumps: the cheapest trump", 1, {"12h", "3h", "8c"},
         {"9h", "5h", "13h"}, "{}", {"12h", 66}},
        {"... with only the 3 and the off-jack: overtake, then the low-trump sequence", 1,
         {"11d", "3h", "8c"}, {"9h", "5h", "13h"}, "{}", {"3h", 206}},
    });
    // clang-format on
}

// Player 2 second to player 1, or player 3 third after players 1 and 2.
TEST(choiceFollowing, MiddleSeats) {
    // clang-format off
    expectDecisions({
        {"points led: the top trump takes them, no code of its own", 2, {"14h", "7h", "8c"}, {"2h"},
         "{}", {"14h", 557}},
        {"second on a trump lead with a near-top trump", 2, {"13h", "7h", "8c"}, {"9h"}, "{}",
         {"13h", 25}},
        {"partner's high trump after the Ace fell: save the Jack", 3, {"11h", "7h", "8c"},
         {"12h", "5h"}, R"({"out": [14]})", {"11h", 34}},
        {"partner's high trump, Ace still out: save the 2, even beside both Jacks", 3,
         {"11h", "11d", "2h"}, {"13h", "5h"}, "{}", {"2h", 32}},
        {"... the 3 once the 2 is gone is no point card: the off-jack", 3, {"11d", "3h", "8c"},
         {"13h", "5h"}, R"({"TrumpPlayed": {"4": "2"}})", {"11d", 818}},
        {"third after a side lead with a long trump holding", 3, {"9h", "6h", "5h", "4h", "8s"},
         {"9c", "5c"}, R"({"List4": {"3": ["4", "4"]}})", {"4h", 409}},
        {"the 3 and 2 with other cards on a side lead: follow suit", 2, {"3h", "2h", "7c", "5s"},
         {"9c"}, "{}", {"7c", 554}},
        {"the 3 and 2 on a trump lead: the 3", 2, {"3h", "2h", "7c"}, {"9h"}, "{}", {"3h", 98}},
        {"the trump just above the trick's, the next one in hand", 3, {"14h", "13h", "8c"},
         {"9h", "12h"}, "{}", {"14h", 411}},
        {"... with the partner holding: the cheapest above Low", 3, {"14h", "13h", "8c"},
         {"12h", "5h"}, "{}", {"13h", 410}},
        {"beaten on a trump lead: the cheapest trump above Low", 3, {"12h", "7h", "8c"},
         {"9h", "13h"}, "{}", {"7h", 557}},
        {"the bidding team over the opponent on its right", 3, {"8d", "11d", "11s"}, {"3d"},
         R"({"trump": "d", "BidWinner": 1, "out": [0, 5, 7, 11, 13, 14],
             "TrumpPlayed": {"4": "5"}})",
         {"11d", 20}},
        {"partner's trump after the King fell, a Jack to save", 2, {"11c", "11s", "9d", "13d"},
         {"12s", "8s"}, R"({"trump": "s", "out": [2, 5, 7, 13], "TrumpPlayed": {"4": "2"}})",
         {"11c", 802}},
        {"partner's near-top trump, all trump: save the off-jack", 1,
         {"11h", "6d", "4d", "8d", "14d"}, {"13d", "12d"}, R"({"trump": "d"})", {"11h", 804}},
        {"all trump, nothing between Low and the Jack: the top trump", 2, {"14h", "3h"}, {"9c"},
         "{}", {"14h", 160}},
        {"all trump with a middle trump: the cheapest trump", 2, {"14h", "7h", "3h"}, {"9c"}, "{}",
         {"7h", 66}},
    });
    // clang-format on
}

}  // namespace
}  // namespace varnel::testing
