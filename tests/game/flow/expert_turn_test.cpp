// The expert's turns on a host that holds its computations back, as the window's worker
// thread does: the hand waits for the decision, the pause after the card gives back the time
// the decision took, and a hand abandoned or closed during a decision drops its result.
#include <gtest/gtest.h>

#include "game/flow/timings.h"
#include "tests/game/flow/table_fixture.h"

namespace varnel::testing {
namespace {

struct ExpertTable : TableFixture {
    ExpertTable() {
        ExpertSeats seats = ExpertSeats::all(ComputerPlayers::Expert);
        seats.samples = 6;
        table.setExpertSeats(seats);
        host.holdComputations = true;
        table.gameDemo();
        toNextDecision();
    }
    // Runs the table on to the next decision; the clock stands where it was asked for.
    void toNextDecision() {
        while (host.heldComputations() == 0 && host.fireNextAlarm()) {
        }
    }
};

TEST(ExpertTurn, TheHandWaitsForTheDecisionAndThePauseGivesItsTimeBack) {
    ExpertTable t;
    ASSERT_EQ(t.host.heldComputations(), 1);
    const std::size_t played = t.recorder.plays.size();
    const int pile = t.s().PlayPile.count();
    const double asked = t.host.now();

    t.host.advance(0.2);  // the decision takes 0.2 s: nothing is played meanwhile
    EXPECT_EQ(t.recorder.plays.size(), played);
    EXPECT_EQ(t.s().PlayPile.count(), pile);
    EXPECT_TRUE(t.table.handRunning());

    t.host.finishComputations();
    t.host.advance(0.0);
    ASSERT_EQ(t.recorder.plays.size(), played + 1);
    EXPECT_EQ(t.s().PlayNumber[t.recorder.plays.back().first], "1000");
    // The card shows as the decision ends; the table moves on when the half second after
    // the card would have ended had the decision taken no time.
    EXPECT_NEAR(t.table.nextDeadline(), asked + timings::kAfterCard, 1e-9);

    // A decision longer than that pause: the table goes on as soon as the card is down (the
    // turn passes on, or the trick is resolved).
    t.toNextDecision();
    const int seat = t.s().CurrentPlayer;
    t.host.advance(2.0);
    t.host.finishComputations();
    t.host.advance(0.0);
    EXPECT_TRUE(t.s().CurrentPlayer != seat || t.s().PlayPile.empty());
}

// Redeal, the demo switch and a confirmed close during a decision: the hand ends at once and
// the decision, finished later, changes nothing.
TEST(ExpertTurn, AnAbandonedDecisionIsDropped) {
    enum class End { Redeal, DemoOff, Close };
    for (const End end : {End::Redeal, End::DemoOff, End::Close}) {
        ExpertTable t;
        ASSERT_EQ(t.host.heldComputations(), 1);
        const int seat = t.s().CurrentPlayer;
        switch (end) {
            case End::Redeal: t.table.redeal(); break;
            case End::DemoOff: t.table.gameDemo(); break;
            case End::Close:
                t.table.closeBoxClicked();
                t.host.answer(Answer::Yes);
                break;
        }
        const TableState after = t.s();
        const std::size_t plays = t.recorder.plays.size();
        t.host.finishComputations();
        t.host.advance(0.0);
        EXPECT_EQ(t.recorder.plays.size(), plays) << static_cast<int>(end);
        EXPECT_EQ(t.s().PlayPile.entries(), after.PlayPile.entries()) << static_cast<int>(end);
        EXPECT_EQ(t.s().List2[seat].entries(), after.List2[seat].entries());
        if (end == End::Close) {
            EXPECT_TRUE(t.host.shutDownRequested);
            EXPECT_FALSE(t.table.handRunning());
        } else if (end == End::Redeal) {
            // The new hand deals and plays on as usual.
            t.host.holdComputations = false;
            t.runUntil([&t] { return t.recorder.scores > 0; });
            EXPECT_EQ(t.recorder.scores, 1);
        } else {
            EXPECT_TRUE(t.table.handRunning());  // the hand after the demo, for the person
        }
    }
}

// The rules decide on the spot: a hand of standard players never asks for a computation.
TEST(ExpertTurn, StandardPlayersNeverComputeAway) {
    TableFixture t;
    t.host.holdComputations = true;
    t.table.gameDemo();
    t.runUntil([&t] { return t.recorder.scores > 0; });
    EXPECT_EQ(t.recorder.scores, 1);
    EXPECT_EQ(t.host.heldComputations(), 0);
    EXPECT_EQ(t.recorder.plays.size(), 24u);
}

}  // namespace
}  // namespace varnel::testing
