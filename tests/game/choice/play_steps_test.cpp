/*
 * Checks single card-choice calls on a seated table: the fixed plays, what a played card does to
 * the hand, the trick and the pictures, and the two cases where the choice plays nothing and how
 * much of the table it still touches.
 */
#include "tests/game/choice/choice_fixture.h"

namespace varnel::testing {
namespace {

// Each row gives a description, the seat to play, its hand, the trick so far, JSON overrides of
// the table, and then the expected card and rule code. With both Jacks the off-jack goes first,
// whether following or leading.
TEST(choicePlaySteps, OneCardLeftAndTheTwoJacks) {
    // clang-format off
    expectDecisions({
        {"one card left", 2, {"7c"}, {"9h"}, "{}", {"7c", 551}},
        {"the two Jacks: the off-jack first", 2, {"11h", "11d"}, {"9h"}, "{}", {"11d", 101}},
        {"the two Jacks when leading", 1, {"11d", "11h"}, {}, R"({"BidWinner": 3})", {"11d", 101}},
    });
    // clang-format on
}

TEST(choicePlaySteps, PlayingMovesTheCardToTheTrick) {
    TableState s = seat(2, {"5c", "13s", "7d"}, {"9h"});
    SeededRandom random(1);
    const CardChoice choice = chooseCard(s, random);
    EXPECT_TRUE(choice.played);
    // The remaining cards keep their hand order, and the played card goes to the end of the trick,
    // after the 9h led.
    EXPECT_EQ(s.List2[2], (StringList{"13s", "7d"}));
    EXPECT_EQ(s.PlayPile, (StringList{"9h", "5c"}));
    EXPECT_EQ(s.Image1[trickSlot(2)], (PictureSlot{true, "5c"}));
}

// With all hands face up the played card's own picture goes; otherwise some picture of the
// face-down hand that is still showing.
TEST(choicePlaySteps, HidesOneHandPicture) {
    const char* table = R"({"AllCards": ["", "", "", "", "", "", "2c", "5c", "13s", "7d"]})";
    TableState faceUp = seat(2, {"5c", "13s", "7d"}, {"9h"}, table);
    faceUp.Check1 = true;
    TableState faceDown = seat(2, {"5c", "13s", "7d"}, {"9h"}, table);
    for (TableState* s : {&faceUp, &faceDown}) {
        // Hand slots 0 to 3 show and the rest are hidden, so both tables start with four pictures
        // showing.
        for (int k = 0; k < kHandSize; ++k) s->Image1[handSlot(2, k)].visible = k < 4;
    }
    // One source serves both calls, so the face-down call draws from where the face-up call left
    // off.
    SeededRandom random(3);
    chooseCard(faceUp, random);
    chooseCard(faceDown, random);

    for (int k = 0; k < kHandSize; ++k) {
        EXPECT_EQ(faceUp.Image1[handSlot(2, k)].visible, k < 4 && k != 1) << k;
    }
    int showing = 0;
    for (int k = 0; k < kHandSize; ++k) {
        if (faceDown.Image1[handSlot(2, k)].visible) ++showing;
    }
    // Face down, which picture hides is random; only the drop from four showing to three is fixed.
    EXPECT_EQ(showing, 3);
}

// The person's seat outside the demo: the code is reset and the trick counted, nothing else.
TEST(choicePlaySteps, PersonsSeatPlaysNothing) {
    TableState s =
        seat(4, {"14h", "3c"}, {"2h", "12c"}, R"({"DemoMode": false, "PlayNumber": {"4": "62"}})");
    const TableState before = s;
    SeededRandom random(1);
    const CardChoice choice = chooseCard(s, random);
    EXPECT_FALSE(choice.played);
    EXPECT_EQ(choice.rule, 0);
    // The recorded code goes from 62 to 0 and the hand stays untouched, yet the trick bookkeeping
    // checked below still changes.
    EXPECT_EQ(s.PlayNumber[4], "0");
    EXPECT_EQ(s.GamePts, 2);
    EXPECT_TRUE(s.TrumpInTrick);
    EXPECT_EQ(s.TrumpPlayed[4], "14");
    EXPECT_EQ(s.List2[4], before.List2[4]);
}

TEST(choicePlaySteps, ClosingPlaysAndWritesNothing) {
    TableState s =
        seat(2, {"7c", "9s"}, {"9h"}, R"({"ExitRequested": true, "PlayNumber": {"2": "62"}})");
    const TableState before = s;
    SeededRandom random(1);
    EXPECT_FALSE(chooseCard(s, random).played);
    // With ExitRequested set, even the recorded code 62 stays, so the whole table compares equal.
    EXPECT_EQ(s, before);
}

}  // namespace
}  // namespace varnel::testing
