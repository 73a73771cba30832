// What a seat knows, checked against the whole truth of simulated hands, and the sampled
// deals checked against what the seat knows.
#include <gtest/gtest.h>

#include <vector>

#include "game/base/cards.h"
#include "game/expert/knowledge.h"
#include "game/expert/sampling.h"
#include "game/flow/headless_host.h"
#include "game/flow/table.h"
#include "tests/game/expert/card_sets.h"

namespace varnel::expert {
namespace {

// Every way a sampled deal can break the seat's knowledge, as text ("" when none does).
std::string breaches(const SeatKnowledge& k, const SampledDeal& deal) {
    const TrumpOrder order(k.trumpSuit);
    std::string found;
    CardSet dealt = 0;
    for (int p = 1; p <= 4; ++p) {
        const std::string who = " of player " + std::to_string(p);
        if ((dealt & deal.hands[p]) != 0) found += " overlap" + who;
        dealt |= deal.hands[p];
        if (cardCount(deal.hands[p]) != k.handSize[p]) found += " size" + who;
        for (int suit = 1; suit <= 4; ++suit) {
            if (k.voids[p][suit] && (deal.hands[p] & order.suitCards[suit]) != 0) {
                found += " void suit " + std::to_string(suit) + who;
            }
        }
        if (cardCount(deal.hands[p] & order.trumps) < k.trumpsStillHeld(p)) {
            found += " kept trumps" + who;
        }
    }
    if (deal.hands[k.seat] != k.own) found += " own hand changed";
    if ((dealt & k.played) != 0) found += " a played card dealt";
    if ((dealt & k.ownDiscards) != 0) found += " a card the seat threw away dealt";
    return found;
}

// Plays demo hands with the rules on every seat and, before each decision, compares the
// deciding seat's knowledge with the table (which the test, unlike the seat, may read), then
// samples deals from that knowledge. The seat remembers its own deal: the cards it threw
// away are known, and out of every sample.
TEST(SeatKnowledge, MatchesTheTableAndSamplesRespectIt) {
    struct Tricks final : FlowObserver {
        std::vector<PlayedTrick> done;
        DealtHands dealt;
        void onDeal(int, int, const TableState& s) override {
            done.clear();
            for (int p = 1; p <= 4; ++p) dealt.hand[p] = s.List2[p];
        }
        void onTrick(int leader, const StringList& cards, int) override {
            PlayedTrick trick{leader, {}};
            for (const auto& code : cards) trick.cards.push_back(cardOfCode(code));
            done.push_back(trick);
        }
        void onScore(const TableState&) override { ++hands; }
        int hands = 0;
    } tricks;

    HeadlessHost host;
    Table table(host, std::make_unique<SeededRandom>(3));
    host.attach(table);
    table.setObserver(&tricks);
    SeededRandom sampling(17);
    int decisions = 0, voidsSeen = 0;
    table.setCardChoice([&](TableState& s, RandomSource& random) {
        const int seat = s.CurrentPlayer;
        const SeatKnowledge k = knowledgeOf(s, seat, &tricks.dealt);
        ++decisions;
        EXPECT_EQ(k.own, cardSetOf(s.List2[seat]));
        const CardSet dealt = cardSetOf(tricks.dealt.hand[seat]);
        EXPECT_TRUE(k.discardsKnown);
        EXPECT_EQ(k.ownDiscards, dealt & ~TrumpOrder(k.trumpSuit).trumps);
        EXPECT_EQ(k.ownDiscards & (cardSetOf(s.List2[seat]) | k.played), 0u);
        EXPECT_EQ(k.tricks.size(), tricks.done.size());
        for (std::size_t t = 0; t < k.tricks.size() && t < tricks.done.size(); ++t) {
            EXPECT_EQ(k.tricks[t].leader, tricks.done[t].leader);
            EXPECT_EQ(k.tricks[t].cards, tricks.done[t].cards);
        }
        for (int p = 1; p <= 4; ++p) {
            const CardSet truth = cardSetOf(s.List2[p]);
            EXPECT_EQ(k.handSize[p], cardCount(truth)) << "player " << p;
            const TrumpOrder order(k.trumpSuit);
            for (int suit = 1; suit <= 4; ++suit) {
                if (!k.voids[p][suit]) continue;
                ++voidsSeen;
                EXPECT_EQ(truth & order.suitCards[suit], 0u) << "player " << p << " suit " << suit;
            }
            EXPECT_GE(cardCount(truth & order.trumps), k.trumpsStillHeld(p)) << "player " << p;
        }
        for (int i = 0; i < 10; ++i) {
            const SampledDeal deal = sampleDeal(k, sampling);
            EXPECT_EQ(breaches(k, deal), "");
        }
        return chooseCardByRules(s, random);
    });
    table.programStart();
    table.gameDemo();
    while (tricks.hands < 60 && host.fireNextAlarm()) {
    }
    EXPECT_EQ(decisions, 60 * 24);
    EXPECT_GT(voidsSeen, 100);  // the positions do exercise the voids
}

// Knowledge that leaves little room: every constraint still holds in every sample.
TEST(Sampling, TightKnowledgeIsRespectedInEverySample) {
    struct Case {
        const char* name;
        SeatKnowledge k;
    };
    auto base = [] {
        SeatKnowledge k;
        k.seat = 4;
        k.trumpSuit = 1;  // hearts; the off-jack is the jack of diamonds
        k.own = bitOf(cardOf(1, 14)) | bitOf(cardOf(3, 5)) | bitOf(cardOf(4, 9));
        for (int p = 1; p <= 4; ++p) k.handSize[p] = 3;
        return k;
    };
    std::vector<Case> cases;
    {
        Case c{"void in three suits: only trumps", base()};
        c.k.voids[1][2] = c.k.voids[1][3] = c.k.voids[1][4] = true;
        cases.push_back(c);
    }
    {
        Case c{"kept trumps fill the hand", base()};
        c.k.keptCards[2] = 5;
        c.k.trumpsPlayed[2] = 2;
        c.k.keptCards[3] = 2;
        cases.push_back(c);
    }
    {
        Case c{"no trumps and no clubs, the rest kept trumps", base()};
        c.k.voids[1][1] = c.k.voids[1][3] = true;
        c.k.keptCards[2] = 3;
        c.k.keptCards[3] = 3;
        c.k.played = bitOf(cardOf(1, 2)) | bitOf(cardOf(1, 3)) | bitOf(cardOf(1, 4));
        cases.push_back(c);
    }
    SeededRandom random(5);
    for (const Case& c : cases) {
        for (int i = 0; i < 300; ++i) {
            EXPECT_EQ(breaches(c.k, sampleDeal(c.k, random)), "") << c.name;
        }
    }
}

// The same source gives the same deals; the unseen cards really vary between samples.
TEST(Sampling, ReplaysFromItsSourceAndVaries) {
    SeatKnowledge k;
    k.seat = 2;
    k.trumpSuit = 4;
    k.own = bitOf(cardOf(4, 12)) | bitOf(cardOf(1, 7));
    for (int p = 1; p <= 4; ++p) k.handSize[p] = 2;
    SeededRandom a(9), b(9);
    CardSet seen = 0;
    for (int i = 0; i < 50; ++i) {
        const SampledDeal x = sampleDeal(k, a);
        const SampledDeal y = sampleDeal(k, b);
        for (int p = 1; p <= 4; ++p) EXPECT_EQ(x.hands[p], y.hands[p]);
        seen |= x.hands[1];
    }
    EXPECT_GT(cardCount(seen), 20);
}

}  // namespace
}  // namespace varnel::expert
