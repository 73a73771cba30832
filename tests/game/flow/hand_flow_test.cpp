#include <gtest/gtest.h>

#include <algorithm>

#include "tests/game/flow/table_fixture.h"

namespace varnel::testing {
namespace {

TEST(HandFlow, ThePersonPlaysAWholeHand) {
    TableFixture f(stackedDeck(3, kPersonsHearts));
    f.table.startGameClicked();
    EXPECT_FALSE(f.s().shown.startButton);
    EXPECT_EQ(f.s().Command1[3], "DEALER");

    // The deal: twelve pairs 0.4 s apart, then the person's bid dialog with the suggestion.
    f.runUntil([&] { return f.s().shown.bidPanel; });
    EXPECT_NEAR(f.host.now(), 12 * 0.4, 0.06);
    EXPECT_EQ(f.s().List2[4].at(0), "14h");
    EXPECT_EQ(f.s().Image1[19].picture, "14h");
    EXPECT_EQ(f.s().Option2, 4);  // A K Q x of hearts is worth 4
    EXPECT_EQ(f.table.seatToAct(), 4);
    f.table.selectBidOption(5);
    f.table.okClicked(0);
    EXPECT_EQ(f.s().Bids[4], "5");
    EXPECT_FALSE(f.s().shown.bidPanel);

    // The computers' answers, one message each.
    ASSERT_TRUE(f.host.open);
    EXPECT_EQ(f.host.open->text, "Player Number 1 Bids Pass");
    EXPECT_EQ(f.table.seatToAct(), 1);
    f.acknowledgeMessages();
    f.runUntil([&] { return f.host.open || f.s().shown.trumpPanel; });
    f.acknowledgeMessages();
    f.runUntil([&] { return f.host.open || f.s().shown.trumpPanel; });
    f.acknowledgeMessages();
    EXPECT_EQ(f.host.shown.back().text, "Player Number 3 Bids Pass");

    // The trump dialog opens with the valued suit proposed.
    f.runUntil([&] { return f.s().shown.trumpPanel; });
    EXPECT_EQ(f.s().Option1, 1);
    EXPECT_EQ(f.table.seatToAct(), 4);
    f.table.okClicked(1);
    EXPECT_FALSE(f.s().shown.trumpPanel);
    EXPECT_EQ(f.table.seatToAct(), 0);  // the discard: nobody
    EXPECT_FALSE(f.table.inPlay());
    EXPECT_EQ(f.s().GameDisplay, "Player 4 Bid Hearts");
    EXPECT_EQ(f.s().List4[1].at(0), "0");

    // Six tricks: the person clicks whenever it is the person's turn.
    int played = 0;
    while (!f.s().shown.resultPanel && f.table.handRunning()) {
        f.runUntil([&] { return f.personToPlay() || f.s().shown.resultPanel; });
        if (f.personToPlay()) {
            EXPECT_EQ(f.table.seatToAct(), 4);
            EXPECT_TRUE(f.table.inPlay());
            const int before = f.s().PlayPile.count();
            ASSERT_NE(f.playFirstAllowed(), 0);
            // The next seat is to act, or nobody once the trick is complete.
            EXPECT_EQ(f.table.seatToAct(), before == 3 ? 0 : 1);
            ++played;
        }
    }
    EXPECT_EQ(played, 6);
    EXPECT_EQ(f.table.seatToAct(), 0);
    EXPECT_FALSE(f.table.inPlay());
    EXPECT_TRUE(f.s().HandOver);
    EXPECT_EQ(f.s().WinnerView[2].substr(0, 12), "Team 2 Took ");
    EXPECT_EQ(f.s().Score[2].count(), 1);
    EXPECT_TRUE(f.host.shown.size() == 3);  // only the three bid messages

    // "Deal" starts the next hand.
    f.table.okClicked(2);
    EXPECT_FALSE(f.s().shown.resultPanel);
    EXPECT_EQ(f.s().Command1[4], "DEALER");
    EXPECT_FALSE(f.s().shown.gameWins[1]);
}

// The demo bids for player 4 by itself: a bid chosen in its bid panel, which is on show for a
// moment, changes nothing, and the hand goes on to its trump and its tricks.
TEST(HandFlow, TheDemosBidPanelTakesNoChoice) {
    TableFixture f(stackedDeck(3, kNothingToBid));
    f.table.gameDemo();
    f.runUntil([&] { return f.s().shown.bidPanel; });
    ASSERT_TRUE(f.s().shown.bidPanel);
    EXPECT_EQ(f.s().Option2, 0);  // nothing worth a bid: no suggestion
    f.table.selectBidOption(5);
    f.table.okClicked(0);
    EXPECT_EQ(f.s().Option2, 0);
    f.runUntil([&] { return !f.s().shown.bidPanel; });
    EXPECT_TRUE(f.s().Bids[4].empty());
    f.runUntil([&] { return f.table.inPlay(); });
    EXPECT_FALSE(f.s().shown.trumpPanel);
    EXPECT_FALSE(f.s().TrumpSuit.empty());
}

// Switched on after two tricks were played face down, "Show All Cards" shows each computer
// hand's own cards, and every card played later hides its own picture.
TEST(HandFlow, ShowAllCardsInTheMiddleOfAHandShowsTheCardsHeld) {
    TableFixture f(stackedDeck(3, kPersonsHearts));
    const auto facesMatchHands = [&] {
        for (int p = 1; p <= 3; ++p) {
            std::vector<std::string> shown, held(f.s().List2[p].begin(), f.s().List2[p].end());
            for (int k = 0; k < kHandSize; ++k) {
                const PictureSlot& slot = f.s().Image1[handSlot(p, k)];
                if (slot.visible) shown.push_back(slot.picture.str());
            }
            std::sort(shown.begin(), shown.end());
            std::sort(held.begin(), held.end());
            EXPECT_EQ(shown, held) << "player " << p;
        }
    };
    const auto playUntil = [&](const std::function<bool()>& stop) {
        while (!stop() && f.table.handRunning()) {
            f.runUntil([&] { return f.personToPlay() || stop(); });
            if (f.personToPlay()) f.playFirstAllowed();
        }
    };
    f.table.startGameClicked();
    f.runUntil([&] { return f.s().shown.bidPanel; });
    f.table.selectBidOption(5);
    f.table.okClicked(0);
    for (int i = 0; i < 3; ++i) {
        f.runUntil([&] { return f.host.open || f.s().shown.trumpPanel; });
        f.acknowledgeMessages();
    }
    f.runUntil([&] { return f.s().shown.trumpPanel; });
    f.table.okClicked(1);

    playUntil([&] { return f.recorder.tricks.size() == 2; });
    f.table.showAllCards();
    facesMatchHands();
    for (std::size_t trick = 3; trick <= 5; ++trick) {
        playUntil([&] { return f.recorder.tricks.size() == trick; });
        facesMatchHands();
    }
    // The sixth trick empties the hands (their lists then hold the scoring's worksheets).
    playUntil([&] { return f.recorder.tricks.size() == 6; });
    for (int slot = 1; slot <= 18; ++slot) EXPECT_FALSE(f.s().Image1[slot].visible) << slot;
}

TEST(HandFlow, TheTrickLoopCreditsEveryTrickAndEndsAfterSix) {
    TableFixture f(stackedDeck(3, kPersonsHearts));
    f.table.startGameClicked();
    f.runUntil([&] { return f.s().shown.bidPanel; });
    f.table.selectBidOption(6);  // pass
    f.table.okClicked(0);
    f.acknowledgeMessages();
    // All pass: the dealer (player 3) takes the bid by default.
    for (int i = 0; i < 5 && !f.s().shown.resultPanel; ++i) {
        f.runUntil([&] { return f.host.open || f.personToPlay(); });
        f.acknowledgeMessages();
    }
    ASSERT_GE(f.host.shown.size(), 4u);
    EXPECT_EQ(f.host.shown[2].text, "Player Number 3 Bids 2");
    EXPECT_EQ(f.host.shown[3].text, "Player Number 3 Takes The Bid by Default: Bids 2");
    EXPECT_EQ(f.s().Bids[3], "2");
    EXPECT_EQ(f.s().List4[3].at(0).back(), 'D');

    while (!f.s().shown.resultPanel && f.table.handRunning()) {
        f.runUntil([&] { return f.personToPlay() || f.s().shown.resultPanel; });
        if (f.personToPlay()) f.playFirstAllowed();
    }
    const auto& tricks = f.recorder.tricks;
    ASSERT_EQ(tricks.size(), 6u);
    EXPECT_EQ(tricks[0].leader, 4);  // the player after the dealer leads first
    for (std::size_t t = 1; t < tricks.size(); ++t) {
        EXPECT_EQ(tricks[t].leader, tricks[t - 1].winner);  // the winner leads the next
    }
    EXPECT_EQ(f.recorder.plays.size(), 24u);
    for (std::size_t k = 0; k < 24; ++k) {
        const auto& trick = tricks[k / 4];
        int player = trick.leader;
        for (std::size_t i = 0; i < k % 4; ++i) player = nextPlayer(player);
        EXPECT_EQ(f.recorder.plays[k].first, player) << k;  // each seat plays once a trick
        EXPECT_EQ(f.recorder.plays[k].second, trick.cards.at(static_cast<int>(k % 4)));
    }
    EXPECT_EQ(f.s().WinPlays[1].count() + f.s().WinPlays[2].count(), 24);
    EXPECT_EQ(f.recorder.scores, 1);
}

}  // namespace
}  // namespace varnel::testing
