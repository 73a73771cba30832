/*
 * Checks the close question in every kind of wait a hand can be in. playUntil drives the table
 * through the person's part, and reach brings a fresh stacked-deck table to each wait listed in
 * kWaits. Each test then clicks close and answers. Yes ends the program with no further card
 * played or message shown, and No lets the hand or demo run on to a score. The Exit command asks
 * the same question, both when idle and mid-hand.
 */
#include <gtest/gtest.h>

#include "tests/game/flow/table_fixture.h"

namespace varnel::testing {
namespace {

// Plays the person's part (bid 5 in hearts, then any allowed card) until `stop` holds; the
// demo plays player 4's part by itself.
void playUntil(TableFixture& f, const std::function<bool()>& stop) {
    // The 1000-step cap stops a condition that never holds from looping forever, and a requested
    // shutdown also ends the loop.
    for (int step = 0; step < 1000 && !stop() && !f.host.shutDownRequested; ++step) {
        const bool person = !f.s().DemoMode;
        if (f.host.open) {
            f.host.answer(Answer::Ok);
        } else if (person && f.s().shown.bidPanel && f.s().Option2 != 5) {
            f.table.selectBidOption(5);
            f.table.okClicked(0);
        } else if (person && f.s().shown.trumpPanel) {
            f.table.okClicked(1);
        } else if (f.personToPlay()) {
            f.playFirstAllowed();
        } else if (f.table.handRunning()) {
            // Each idle step moves the clock 0.05 s so pauses run out; with no hand running and
            // nothing to answer, the loop returns.
            f.host.advance(0.05);
        } else {
            return;
        }
    }
}

// `demo` chooses the demo over Start Game to begin the hand, and `reached` tests the table state
// for that wait.
struct WaitKind {
    const char* name;
    bool demo;
    std::function<bool(TableState&)> reached;
};

// Each predicate marks a moment inside its wait: the trick pause, for example, is picture slot 25
// showing while the play pile is already empty.
const WaitKind kWaits[] = {
    {"deal pause", false, [](TableState& s) { return s.Image1[3].visible; }},
    {"bid dialog", false, [](TableState& s) { return s.shown.bidPanel; }},
    {"trump dialog", false, [](TableState& s) { return s.shown.trumpPanel; }},
    {"announcement pause", false, [](TableState& s) { return !s.GameDetail[1].empty(); }},
    {"person's turn", false, [](TableState& s) { return s.shown.prompt; }},
    {"trick pause", false,
     [](TableState& s) { return s.Image1[25].visible && s.PlayPile.empty(); }},
    {"scoring pause", false,
     [](TableState& s) { return !s.WinnerView[1].empty() && !s.shown.resultPanel; }},
    {"demo", true, [](TableState& s) { return s.PlayPile.count() == 2; }},
};

void reach(TableFixture& f, const WaitKind& kind) {
    if (kind.demo) {
        f.table.gameDemo();
    } else {
        f.table.startGameClicked();
    }
    // The stop also requires no open message, so the close question is not asked while another box
    // awaits an answer.
    playUntil(f, [&] { return kind.reached(f.s()) && !f.host.open; });
    ASSERT_TRUE(kind.reached(f.s())) << kind.name;
    ASSERT_TRUE(f.table.handRunning()) << kind.name;
}

TEST(Closing, YesInEveryKindOfWaitEndsTheProgramWithoutAnotherMove) {
    for (const WaitKind& kind : kWaits) {
        TableFixture f(stackedDeck(3, kPersonsHearts));
        reach(f, kind);
        // Counts taken before the close let the test prove that Yes adds no play and only the
        // question to the shown messages.
        const std::size_t plays = f.recorder.plays.size();
        const std::size_t messages = f.host.shown.size();
        f.table.closeBoxClicked();
        ASSERT_TRUE(f.host.open) << kind.name;
        EXPECT_EQ(f.host.open->text, "Do You Want to Close?");
        EXPECT_EQ(f.host.open->buttons, Buttons::YesNo);
        f.host.answer(Answer::Yes);
        EXPECT_TRUE(f.host.shutDownRequested) << kind.name;
        EXPECT_TRUE(f.s().ExitRequested);
        EXPECT_EQ(f.recorder.plays.size(), plays) << kind.name;
        EXPECT_EQ(f.host.shown.size(), messages + 1) << kind.name;  // no box after the question
        EXPECT_FALSE(f.s().DemoMode);
    }
}

TEST(Closing, NoInEveryKindOfWaitLetsTheHandGoOn) {
    for (const WaitKind& kind : kWaits) {
        TableFixture f(stackedDeck(3, kPersonsHearts));
        reach(f, kind);
        // Only the play pile of this copy is compared after 30 s, showing that no card moved while
        // the question was open.
        const TableState before = f.s();
        f.table.closeBoxClicked();
        // The hand stands still while the question is open, however long it stays.
        f.host.advance(30);
        EXPECT_EQ(f.s().PlayPile, before.PlayPile) << kind.name;
        f.host.answer(Answer::No);
        EXPECT_FALSE(f.host.shutDownRequested) << kind.name;
        EXPECT_FALSE(f.s().ExitRequested);
        EXPECT_FALSE(f.s().StopPlay);
        // The demo must score one more hand and stay in demo mode; a person's hand must reach its
        // result panel with HandOver set.
        if (kind.demo) {
            const int hands = f.recorder.scores;
            playUntil(f, [&] { return f.recorder.scores > hands; });
            EXPECT_TRUE(f.s().DemoMode);
        } else {
            playUntil(f, [&] { return f.s().shown.resultPanel; });
            EXPECT_TRUE(f.s().HandOver) << kind.name;
        }
        EXPECT_EQ(f.recorder.scores >= 1, true) << kind.name;
    }
}

TEST(Closing, ExitWhileIdleEndsAtOnceAndNoKeepsTheTable) {
    TableFixture f;
    // Exit with no hand running still asks; No keeps the program, and Yes requests shutdown and
    // sets UnloadPending.
    f.table.exitCommand();
    ASSERT_TRUE(f.host.open);
    f.host.answer(Answer::No);
    EXPECT_FALSE(f.host.shutDownRequested);
    f.table.exitCommand();
    f.host.answer(Answer::Yes);
    EXPECT_TRUE(f.host.shutDownRequested);
    EXPECT_TRUE(f.s().UnloadPending);
}

TEST(Closing, ExitDuringAHandEndsIt) {
    TableFixture f(stackedDeck(3, kPersonsHearts));
    f.table.startGameClicked();
    playUntil(f, [&] { return f.s().shown.prompt; });
    f.table.exitCommand();
    f.host.answer(Answer::Yes);
    EXPECT_TRUE(f.host.shutDownRequested);
    EXPECT_FALSE(f.s().Image1[28].visible);
}

}  // namespace
}  // namespace varnel::testing
