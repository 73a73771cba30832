// The person's paths of the hand (the bid dialog, naming trump, the person's turn) serve any
// seat a person plays, as a table over the network seats people: here player 2, with the
// computer players in seats 1, 3 and 4.
#include <gtest/gtest.h>

#include "game/flow/timings.h"
#include "tests/game/flow/table_fixture.h"

namespace varnel::testing {
namespace {

TEST(PersonSeats, APersonInSeatTwoBidsAndPlaysAHand) {
    TableFixture t;
    t.s().personSeat[4] = false;
    t.s().personSeat[2] = true;
    t.table.startGameClicked();

    bool bidAsked = false, reminded = false;
    int clicked = 0;
    for (int guard = 0; guard < 200 && t.recorder.scores == 0; ++guard) {
        t.runUntil([&] {
            return t.s().shown.bidPanel || t.s().shown.trumpPanel || t.table.personToPlay() ||
                   t.recorder.scores > 0;
        });
        if (t.host.open) {
            if (t.host.open->text == "It is Player 2 Turn to Play!") reminded = true;
            t.acknowledgeMessages();
        } else if (t.s().shown.bidPanel) {
            bidAsked = true;
            EXPECT_EQ(t.table.seatToAct(), 2) << "the bid dialog opens at seat 2's turn";
            t.table.selectBidOption(kPassOption);
            t.table.okClicked(0);
        } else if (t.s().shown.trumpPanel) {
            t.table.selectTrump(1);
            t.table.okClicked(1);
        } else if (t.table.personToPlay()) {
            ASSERT_EQ(t.s().CurrentPlayer, 2);
            // The first card only after the reminder: the seat is reminded by its own number.
            if (clicked == 0 && !reminded) {
                t.host.advance(timings::kReminder + 1);
                continue;
            }
            for (int slot = handSlot(2, 0); slot < handSlot(2, 0) + kHandSize; ++slot) {
                if (personMayPlay(t.s(), slot, 2)) {
                    t.table.pictureClicked(slot);
                    ++clicked;
                    break;
                }
            }
        }
    }
    EXPECT_TRUE(bidAsked);
    EXPECT_TRUE(reminded);
    EXPECT_EQ(t.recorder.scores, 1);
    EXPECT_EQ(clicked, 6);
    int playsOfTwo = 0;
    for (const auto& [player, card] : t.recorder.plays) playsOfTwo += player == 2 ? 1 : 0;
    EXPECT_EQ(playsOfTwo, 6);
    EXPECT_EQ(t.recorder.plays.size(), 24u);
}

}  // namespace
}  // namespace varnel::testing
