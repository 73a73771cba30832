// The person's decisions noted as a hand is played, for the hand's review.
#include <gtest/gtest.h>

#include "tests/game/flow/table_fixture.h"

namespace varnel::testing {
namespace {

using expert::DecisionKind;
using expert::DecisionRecord;

// Plays the person's hand of kPersonsHearts (dealer 3: the person bids first and leads):
// bids 5, names hearts and plays the first card allowed at each turn, calling `atTurn` at
// each turn first.
void playPersonsHearts(
    TableFixture& f, const std::function<void()>& atTurn = [] {}) {
    f.table.startGameClicked();
    f.runUntil([&] { return f.s().shown.bidPanel; });
    f.table.selectBidOption(5);
    f.table.okClicked(0);
    while (!f.s().shown.trumpPanel && f.table.handRunning()) {
        f.acknowledgeMessages();
        f.runUntil([&] { return f.host.open || f.s().shown.trumpPanel; });
    }
    f.table.okClicked(1);
    while (!f.s().shown.resultPanel && f.table.handRunning()) {
        f.runUntil([&] { return f.personToPlay() || f.s().shown.resultPanel; });
        if (!f.personToPlay()) break;
        atTurn();
        f.playFirstAllowed();
    }
}

// Each decision holds the table as the person saw it when asked, the bids before it, the
// person's dealt cards and the choice; the tricks are those the table completed.
TEST(DecisionRecord, EveryDecisionOfTheHandWithWhatThePersonKnew) {
    TableFixture f(stackedDeck(3, kPersonsHearts));
    std::vector<TableState> atTurns;
    playPersonsHearts(f, [&] {
        EXPECT_FALSE(f.table.decisionRecord().reviewable());
        atTurns.push_back(f.s());
    });
    const DecisionRecord& record = f.table.decisionRecord();
    ASSERT_EQ(record.decisions.size(), 8u);
    EXPECT_TRUE(record.scored);
    EXPECT_TRUE(record.reviewable());
    EXPECT_FALSE(record.allCardsShown);

    const std::vector<std::string> dealt(kPersonsHearts.end() - 6, kPersonsHearts.end());
    const expert::PersonsDecision& bid = record.decisions[0];
    EXPECT_EQ(bid.kind, DecisionKind::Bid);
    EXPECT_EQ(bid.bid, 5);
    EXPECT_TRUE(bid.bids.empty());  // the person bids first
    EXPECT_EQ(bid.before.List2[4].entries(), dealt);
    EXPECT_TRUE(bid.before.Bids[4].empty());
    EXPECT_EQ(bid.dealt.hand[4].entries(), dealt);
    EXPECT_TRUE(bid.dealt.hand[1].empty());  // only the person's own

    const expert::PersonsDecision& trump = record.decisions[1];
    EXPECT_EQ(trump.kind, DecisionKind::Trump);
    EXPECT_EQ(trump.bid, 5);
    EXPECT_EQ(trump.suit, 1);
    ASSERT_EQ(trump.bids.size(), 4u);
    EXPECT_EQ(trump.bids[0].player, 4);
    EXPECT_EQ(trump.bids[0].bid, 5);
    EXPECT_EQ(trump.before.List2[4].entries(), dealt);  // before the discard

    ASSERT_EQ(record.tricks.size(), 6u);
    std::vector<std::string> personsPlays;
    for (const auto& [player, card] : f.recorder.plays) {
        if (player == 4) personsPlays.push_back(card);
    }
    for (int t = 1; t <= 6; ++t) {
        const expert::PersonsDecision& card = record.decisions[static_cast<std::size_t>(t + 1)];
        EXPECT_EQ(card.kind, DecisionKind::Card);
        EXPECT_EQ(card.trick, t);
        EXPECT_EQ(card.card, personsPlays[static_cast<std::size_t>(t - 1)]);
        EXPECT_TRUE(card.before == atTurns[static_cast<std::size_t>(t - 1)]) << "trick " << t;
        EXPECT_EQ(card.dealt.hand[4].entries(), dealt);

        const expert::TrickSeen& seen = record.tricks[static_cast<std::size_t>(t - 1)];
        const Recorder::Trick& told = f.recorder.tricks[static_cast<std::size_t>(t - 1)];
        EXPECT_EQ(seen.leader, told.leader);
        EXPECT_EQ(seen.cards, told.cards.entries());
        EXPECT_EQ(seen.winner, told.winner);
    }

    // The record stays until the next hand starts, which notes its own.
    EXPECT_TRUE(f.table.decisionRecord().reviewable());
    f.table.okClicked(2);
    EXPECT_FALSE(f.table.decisionRecord().reviewable());
    EXPECT_TRUE(f.table.decisionRecord().tricks.empty());
    f.runUntil([&] { return f.s().shown.bidPanel || f.host.open; });
    EXPECT_LE(f.table.decisionRecord().decisions.size(), 1u);
}

// "Show All Cards" on at any moment before the hand is scored marks the record: on from the
// deal, or switched on and off again in the middle; on only after the score, it shows no hand.
TEST(DecisionRecord, NotesWhetherEveryHandWasOnShow) {
    const struct {
        const char* when;
        int atTurn;  // the person's turn at which it is switched on and off again; 0: never
        bool fromTheDeal, afterTheScore, shown;
    } cases[] = {
        {"never", 0, false, false, false},
        {"from the deal", 0, true, false, true},
        {"on and off at the third turn", 3, false, false, true},
        {"only after the score", 0, false, true, false},
    };
    for (const auto& c : cases) {
        TableFixture f(stackedDeck(3, kPersonsHearts));
        if (c.fromTheDeal) f.table.showAllCards();
        int turn = 0;
        playPersonsHearts(f, [&] {
            if (++turn != c.atTurn) return;
            f.table.showAllCards();
            f.table.showAllCards();
        });
        if (c.afterTheScore) f.table.showAllCards();
        EXPECT_TRUE(f.table.decisionRecord().reviewable()) << c.when;
        EXPECT_EQ(f.table.decisionRecord().allCardsShown, c.shown) << c.when;
    }
}

// The demo plays the person's seat: nothing is noted, nothing may be reviewed.
TEST(DecisionRecord, TheDemoNotesNothing) {
    TableFixture f;
    f.table.gameDemo();
    f.runUntil([&] { return f.recorder.scores == 1; });
    ASSERT_EQ(f.recorder.scores, 1);
    EXPECT_TRUE(f.table.decisionRecord().decisions.empty());
    EXPECT_TRUE(f.table.decisionRecord().tricks.empty());
    EXPECT_FALSE(f.table.decisionRecord().reviewable());
}

}  // namespace
}  // namespace varnel::testing
