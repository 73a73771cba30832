#include <gtest/gtest.h>

#include "game/flow/timings.h"
#include "tests/game/flow/table_fixture.h"

namespace varnel::testing {
namespace {

void acknowledgeUntil(TableFixture& f, const std::function<bool()>& stop) {
    for (int i = 0; i < 100 && !stop(); ++i) {
        f.runUntil([&] { return f.host.open || stop(); });
        f.acknowledgeMessages();
    }
}

TEST(Bidding, ThePersonForcedAsDealerNamesTrumpAndOkWithoutASuitIsForgotten) {
    TableFixture f(stackedDeck(4, kNothingToBid));
    f.table.startGameClicked();
    acknowledgeUntil(f, [&] { return f.s().shown.bidPanel; });
    EXPECT_EQ(f.s().Option2, 0);  // nothing to suggest
    f.table.okClicked(0);         // Ok with nothing selected: ignored
    EXPECT_TRUE(f.s().shown.bidPanel);
    f.table.selectBidOption(6);  // the Ok pressed before counts once an option is chosen
    EXPECT_FALSE(f.s().shown.bidPanel);

    ASSERT_TRUE(f.host.open);
    EXPECT_EQ(f.host.open->text, "Player Number 4 Takes The Bid by Default: Bids 2");
    f.acknowledgeMessages();
    f.runUntil([&] { return f.s().shown.trumpPanel; });
    EXPECT_EQ(f.s().Option1, 0);
    f.table.okClicked(1);  // no suit: forgotten
    f.host.advance(2);
    EXPECT_TRUE(f.s().shown.trumpPanel);
    f.table.selectTrump(3);
    EXPECT_TRUE(f.s().shown.trumpPanel);  // the earlier Ok does not count
    f.table.okClicked(1);
    EXPECT_FALSE(f.s().shown.trumpPanel);
    EXPECT_EQ(f.s().GameDisplay, "Player 4 Bid Clubs");
    EXPECT_EQ(f.s().List4[4].at(0), "0D");
}

TEST(Bidding, AComputerDealerForcedNamesTrumpByTheLadder) {
    TableFixture f(stackedDeck(2, kNothingToBid));  // player 2 deals and bids last
    f.table.startGameClicked();
    acknowledgeUntil(f, [&] { return f.s().shown.bidPanel; });
    f.table.selectBidOption(6);
    f.table.okClicked(0);
    acknowledgeUntil(f, [&] { return !f.s().GameDetail[2].empty(); });
    EXPECT_EQ(f.host.shown.at(1).text, "Player Number 1 Bids Pass");
    EXPECT_EQ(f.host.shown.at(2).text, "Player Number 2 Bids 2");
    EXPECT_EQ(f.host.shown.at(3).text, "Player Number 2 Takes The Bid by Default: Bids 2");
    EXPECT_EQ(f.s().Bids[2], "2");
    // Player 2 holds 2s 3s 4c 5s 6d 7c: clubs (7-high pair) is the best rung.
    EXPECT_EQ(f.s().GameDetail[2], "Trump = Clubs");
    EXPECT_EQ(f.s().List4[2].at(0), "2D");
}

TEST(Bidding, TheBidDialogGivesUpAfterSixtySeconds) {
    TableFixture f(stackedDeck(3, kNothingToBid));  // the person bids first
    f.table.startGameClicked();
    f.runUntil([&] { return f.s().shown.bidPanel; });
    f.table.selectBidOption(4);  // chosen but never confirmed
    const double opened = f.host.now();
    f.runUntil([&] { return !f.s().shown.bidPanel; });
    EXPECT_NEAR(f.host.now() - opened, 60.0, 0.1);
    EXPECT_EQ(f.s().Bids[4], "");
}

// Plays the hand up to the person's first turn: bids 5 and takes the suggested trump.
void reachPersonsTurn(TableFixture& f) {
    f.table.startGameClicked();
    for (int i = 0; i < 20 && !f.personToPlay(); ++i) {
        f.runUntil([&] {
            return f.host.open || f.s().shown.bidPanel || f.s().shown.trumpPanel ||
                   f.personToPlay();
        });
        f.acknowledgeMessages();
        if (f.s().shown.bidPanel) {
            f.table.selectBidOption(5);
            f.table.okClicked(0);
        }
        if (f.s().shown.trumpPanel) f.table.okClicked(1);
    }
}

TEST(PersonsTurn, PromptBlinksAndTheReminderComesEvery25Seconds) {
    TableFixture f(stackedDeck(3, kPersonsHearts));
    reachPersonsTurn(f);
    ASSERT_TRUE(f.personToPlay());
    const double start = f.host.now();
    EXPECT_EQ(f.s().PlayerFourDisplay, "Click On Card To Play!");
    f.host.advance(1.01);
    EXPECT_FALSE(f.s().shown.prompt);  // hidden after the first second
    f.host.advance(1.0);
    EXPECT_TRUE(f.s().shown.prompt);  // and back a second later

    f.host.advance(30);
    ASSERT_TRUE(f.host.open);
    EXPECT_EQ(f.host.open->text, "It is Player 4 Turn to Play!");
    EXPECT_NEAR(f.host.openedAt - start, 25.0, 0.01);
    // The box stayed open 7 seconds: the next reminder counts from its close.
    f.host.answer(Answer::Ok);
    f.host.advance(24.9);
    EXPECT_FALSE(f.host.open);
    f.host.advance(0.2);
    ASSERT_TRUE(f.host.open);
    EXPECT_NEAR(f.host.openedAt - start, 57.0, 0.05);
    f.host.answer(Answer::Ok);

    const int slot = f.playFirstAllowed();
    EXPECT_NE(slot, 0);
    EXPECT_TRUE(f.s().Image1[28].visible);
    EXPECT_FALSE(f.s().Image1[slot].visible);
}

// The reminder comes when the clock stands exactly at its time, whatever the turn's start
// (start + 25 - start may round below 25): alarm after alarm, the blinks and then the box.
TEST(PersonsTurn, TheReminderComesAtItsOwnTimeWhateverTheStart) {
    for (const double clock : {0.0, 0.04, 0.1, 0.7, 1e3 + 0.1}) {
        TableFixture f(stackedDeck(3, kPersonsHearts), clock);
        reachPersonsTurn(f);
        ASSERT_TRUE(f.personToPlay());
        const double seen = f.host.now();  // at most one step of 0.05 s into the turn
        int alarms = 0;
        while (!f.host.open && alarms < 100 && f.host.fireNextAlarm()) ++alarms;
        ASSERT_TRUE(f.host.open) << "clock from " << clock << ": no reminder in " << alarms
                                 << " alarms";
        EXPECT_LE(alarms, 26);
        EXPECT_GE(f.host.openedAt, seen + timings::kReminder - 0.05 - 1e-9);
        EXPECT_LE(f.host.openedAt, seen + timings::kReminder + 1e-9);
    }
}

// A refused card: the prompt shows at the click, goes 0.1 s later, and the blink brings it
// back at the next full second of the turn.
TEST(PersonsTurn, ARefusedCardHidesThePromptATenthOfASecondLater) {
    TableFixture f(stackedDeck(3, kPersonsHearts));
    reachPersonsTurn(f);
    ASSERT_TRUE(f.personToPlay());
    // A spade led by player 3; the person holds a spade and a club.
    f.s().List2[4] = {"7s", "3c", "12h", "11h", "10h", "9h"};
    f.s().PlayPile = {"5s"};
    f.s().LeadPlayer = 3;
    f.host.advance(0.3);
    f.table.pictureClicked(20);  // the club
    EXPECT_EQ(f.s().PlayPile.count(), 1);
    EXPECT_TRUE(f.s().shown.prompt);
    f.host.advance(0.09);
    EXPECT_TRUE(f.s().shown.prompt);
    f.host.advance(0.02);
    EXPECT_FALSE(f.s().shown.prompt);
    EXPECT_EQ(f.s().PlayerFourDisplay, "");
    f.host.advance(0.6);  // one second into the turn
    EXPECT_TRUE(f.s().shown.prompt);
    EXPECT_EQ(f.s().PlayerFourDisplay, "Click On Card To Play!");
}

TEST(Redeal, EndsTheRunningHandAndDealsAFreshOne) {
    TableFixture f;
    f.table.startGameClicked();
    f.runUntil([&] { return f.s().shown.bidPanel || f.host.open; });
    const std::string dealer = f.s().Command1[1];
    f.acknowledgeMessages();
    f.table.redeal();
    EXPECT_TRUE(f.table.handRunning());
    EXPECT_FALSE(f.s().shown.bidPanel);
    EXPECT_EQ(f.recorder.deals, 2);
    EXPECT_EQ(f.s().List1.count(), 51);  // shuffled afresh, dealt pair by pair from here
    f.runUntil([&] { return f.s().List1.count() == 27; });
    EXPECT_EQ(f.s().List2[1].count(), 6);
}

TEST(DealButton, ANewGameAfterElevenKeepsTheGamesWon) {
    TableFixture f;
    f.s().shown.resultPanel = true;
    f.s().ScoreTotal[1] = {"12"};
    f.s().ScoreTotal[2] = {"4"};
    f.s().Score[1] = {"12"};
    f.s().Score[2] = {"4"};
    f.s().GameWon[1] = {"1"};
    f.table.okClicked(2);
    EXPECT_TRUE(f.s().ScoreTotal[1].empty());
    EXPECT_TRUE(f.s().Score[2].empty());
    EXPECT_EQ(f.s().GameWon[1], StringList({"1"}));
    EXPECT_TRUE(f.table.handRunning());

    TableFixture g;
    g.s().shown.resultPanel = true;
    g.s().ScoreTotal[1] = {"10"};
    g.s().Score[1] = {"10"};
    g.table.okClicked(2);
    EXPECT_EQ(g.s().ScoreTotal[1], StringList({"10"}));
}

TEST(Pauses, APauseAcrossMidnightEndsAfterItsLength) {
    TableFixture f(std::make_unique<SeededRandom>(3), 86399.8);
    f.table.startGameClicked();
    f.host.advance(0.39);
    EXPECT_FALSE(f.s().Image1[1].visible || f.s().Image1[7].visible || f.s().Image1[13].visible ||
                 f.s().Image1[19].visible);
    f.host.advance(0.02);
    int shown = 0;
    for (int slot = 1; slot <= 24; ++slot) shown += f.s().Image1[slot].visible ? 1 : 0;
    EXPECT_EQ(shown, 2);
}

TEST(Demo, HandsFollowOneAnotherWithoutMessagesOrClicks) {
    TableFixture f;
    f.table.gameDemo();
    EXPECT_TRUE(f.s().DemoMode);
    EXPECT_TRUE(f.s().Check1);
    EXPECT_TRUE(f.s().shown.gameDemoMark);
    f.runUntil([&] { return f.recorder.scores == 3; });
    EXPECT_EQ(f.recorder.scores, 3);
    EXPECT_TRUE(f.host.shown.empty());
    const TableState before = f.s();
    for (int slot = 19; slot <= 24; ++slot) f.table.pictureClicked(slot);
    EXPECT_EQ(f.s(), before);  // the person's clicks do nothing in the demo

    // Switching it off hands the game to the person with a fresh hand.
    const int deals = f.recorder.deals;
    f.table.gameDemo();
    EXPECT_FALSE(f.s().DemoMode);
    EXPECT_FALSE(f.s().Check1);
    EXPECT_FALSE(f.s().shown.gameDemoMark);
    EXPECT_EQ(f.recorder.deals, deals + 1);
    EXPECT_EQ(f.s().Image1[1].picture, "b");
}

}  // namespace
}  // namespace varnel::testing

namespace varnel::testing {
namespace {

// A headless host running ahead lets each wait pass at once: two demo hands end at the same
// table, the same time and the same pending wait as when every wait goes through the alarm.
TEST(Demo, RunningAheadEndsWhereTheAlarmsEnd) {
    TableFixture alarms, ahead;
    alarms.table.gameDemo();
    while (alarms.recorder.scores < 2 && alarms.host.fireNextAlarm()) {
    }
    // The flag is cleared as the second hand is scored, as the simulator's observer does.
    struct StopAtSecondScore final : FlowObserver {
        HeadlessHost* host;
        int scores = 0;
        void onScore(const TableState&) override { host->runAhead = ++scores < 2; }
    } stop{};
    stop.host = &ahead.host;
    ahead.table.setObserver(&stop);
    ahead.host.runAhead = true;
    ahead.table.gameDemo();
    int alarmsAhead = 0;  // the host still suspends the flow now and then
    while (stop.scores < 2 && ahead.host.fireNextAlarm()) ++alarmsAhead;
    EXPECT_EQ(stop.scores, 2);
    EXPECT_LT(alarmsAhead, 2 * 100 / HeadlessHost::kMostPassesInARow + 2);
    EXPECT_EQ(ahead.s(), alarms.s());
    EXPECT_EQ(ahead.host.now(), alarms.host.now());
    EXPECT_GT(ahead.host.now(), 60.0);  // two hands' pauses have passed on the clock
    // Both wait for the same alarm.
    ASSERT_TRUE(alarms.host.fireNextAlarm());
    ASSERT_TRUE(ahead.host.fireNextAlarm());
    EXPECT_EQ(ahead.s(), alarms.s());
    EXPECT_EQ(ahead.host.now(), alarms.host.now());
}

TEST(Options, ShowAllCardsAndCardBacksRedrawTheComputersHands) {
    TableFixture f;
    f.s().List2[1] = {"14h", "3c"};
    f.s().List2[4] = {"5d"};
    f.s().Image1[2].visible = false;  // a hidden slot keeps its back; the 3c moves on
    f.table.showAllCards();
    EXPECT_TRUE(f.s().Check1);
    EXPECT_TRUE(f.s().shown.showAllCardsMark);
    EXPECT_EQ(f.s().Image1[1].picture, "14h");
    EXPECT_EQ(f.s().Image1[2].picture, "");
    EXPECT_EQ(f.s().Image1[3].picture, "3c");
    EXPECT_EQ(f.s().Image1[7].picture, "");  // no card there: the back stays

    f.table.changeCardBack(3);  // "Green", while all hands are shown
    EXPECT_EQ(f.s().CardBack, "g");
    EXPECT_EQ(f.s().Image1[1].picture, "g");
    EXPECT_TRUE(f.s().shown.showAllCardsMark);
    EXPECT_NE(f.s().Image1[19].picture, "g");  // the person holds cards: faces stay

    f.table.showAllCards();
    EXPECT_FALSE(f.s().Check1);
    for (int slot = 1; slot <= 18; ++slot) EXPECT_EQ(f.s().Image1[slot].picture, "g");

    f.s().List2[4].clear();
    f.table.changeCardBack(6);
    EXPECT_EQ(f.s().Image1[19].picture, "r");  // between hands the person's backs change too

    f.s().DemoMode = true;
    f.table.showAllCards();
    EXPECT_FALSE(f.s().Check1);  // the demo controls the faces
    f.table.changeCardBack(2);
    EXPECT_EQ(f.s().CardBack, "c");
    EXPECT_EQ(f.s().Image1[1].picture, "r");  // recorded, not redrawn
}

}  // namespace
}  // namespace varnel::testing
