#include "game/rules/deal.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

#include "game/base/cards.h"

namespace varnel {
namespace {

// A random source that replays fixed numbers, so that a shuffle's draws can be chosen.
class ScriptedRandom final : public RandomSource {
public:
    explicit ScriptedRandom(std::vector<double> values) : values_(std::move(values)) {}
    double uniform() override { return values_[next_++ % values_.size()]; }

private:
    std::vector<double> values_;
    std::size_t next_ = 0;
};

// List1 holding deck numbers 1..51 in order, so deck position i holds number i + 1.
TableState withOrderedDeck(int deals) {
    TableState s;
    for (int n = 1; n <= 51; ++n) s.List1.append(std::to_string(n));
    s.Deals = deals;
    nextDealer(s);
    return s;
}

TEST(Deal, ShuffleTakesTheFirst51DistinctNumbers) {
    SeededRandom random(7);
    TableState s;
    shuffleDeck(s, random);
    ASSERT_EQ(s.List1.count(), 51);
    std::set<std::string> distinct(s.List1.begin(), s.List1.end());
    EXPECT_EQ(distinct.size(), 51u);
    for (std::string_view n : s.List1) {
        EXPECT_GE(numberOf(n), 1);
        EXPECT_LE(numberOf(n), 52);
    }

    // Repeats are skipped and the order of first appearance kept: r = (n - 1) / 52 draws n.
    std::vector<double> draws;
    for (int n : {5, 5, 9, 5}) draws.push_back((n - 0.5) / 52.0);
    for (int n = 1; n <= 52; ++n) draws.push_back((n - 0.5) / 52.0);
    ScriptedRandom scripted(draws);
    TableState t;
    shuffleDeck(t, scripted);
    EXPECT_EQ(t.List1.at(0), "5");
    EXPECT_EQ(t.List1.at(1), "9");
    EXPECT_EQ(t.List1.at(2), "1");
}

// The seeded source's closed form draws exactly what std::generate_canonical<double, 53>
// draws from the same engine: every seeded game depends on it.
TEST(Deal, SeededSourceDrawsAsGenerateCanonical) {
    for (const std::uint64_t seed :
         {std::uint64_t{1}, std::uint64_t{2026}, std::uint64_t{987654321}, ~std::uint64_t{0}}) {
        SeededRandom random(seed);
        std::mt19937_64 engine(seed);
        for (int k = 0; k < 100000; ++k) {
            ASSERT_EQ(random.uniform(), (std::generate_canonical<double, 53>(engine)))
                << "seed " << seed << ", draw " << k;
        }
    }
}

// A source made at another's position draws what that one draws from there on: at the start,
// inside a block, at a block's last number and after it.
TEST(Deal, APositionGoesOnWithTheSameNumbers) {
    for (const int drawn : {0, 1, 311, 312, 313, 1000}) {
        SeededRandom first(77);
        for (int k = 0; k < drawn; ++k) first.uniform();
        SeededRandom second(first.position());
        EXPECT_EQ(second.position(), first.position()) << drawn;
        for (int k = 0; k < 700; ++k) ASSERT_EQ(second.uniform(), first.uniform()) << drawn;
    }
}

TEST(Deal, SeedReproducesTheDeal) {
    SeededRandom a(42), b(42);
    TableState s, t;
    shuffleDeck(s, a);
    shuffleDeck(t, b);
    EXPECT_EQ(s.List1, t.List1);
}

// The exact order a fixed seed gives, so that a change of the shuffle or of the random
// source never passes unnoticed: seeded games, traces and tests all depend on it.
TEST(Deal, SeedGivesThisVeryOrder) {
    SeededRandom random(2026);
    TableState s;
    shuffleDeck(s, random);
    const StringList expected = {"17", "35", "26", "40", "14", "36", "16", "49", "3",  "23", "20",
                                 "18", "1",  "37", "43", "31", "13", "28", "10", "34", "27", "52",
                                 "47", "21", "6",  "24", "4",  "5",  "33", "39", "29", "7",  "44",
                                 "22", "46", "8",  "12", "19", "48", "42", "45", "9",  "51", "38",
                                 "50", "30", "2",  "25", "41", "11", "32"};
    EXPECT_EQ(s.List1, expected);
}

TEST(Deal, DealerRotatesAndIsMarked) {
    TableState s;
    s.Deals = 3;
    nextDealer(s);
    EXPECT_EQ(s.Command1[4], "DEALER");
    EXPECT_EQ(s.Deals, 0);  // player 4 is stored as 0
    nextDealer(s);
    EXPECT_EQ(s.Command1[1], "DEALER");
    EXPECT_EQ(s.Command1[4], "Player 4");
    EXPECT_EQ(dealerByCaption(s), 1);
}

TEST(Deal, EachPlayerGetsTheSameBlockWhoeverDeals) {
    for (int deals = 0; deals < 4; ++deals) {
        TableState s = withOrderedDeck(deals);
        dealCardsAtOnce(s);
        EXPECT_EQ(s.List2[1], StringList({"2h", "3h", "4h", "5h", "6h", "7h"})) << deals;
        EXPECT_EQ(s.List2[4].at(0), deckNumberToCode(19)) << deals;
        EXPECT_EQ(s.List1.count(), 27);
        EXPECT_EQ(s.List1.at(0), "25");
    }
}

TEST(Deal, DeliveriesStartAfterTheDealerTwoCardsAtATime) {
    // Dealer 4 (Deals 3 before the move): player 1 gets the first pair; dealer 3: player 4.
    EXPECT_EQ(deliveryFirstPosition(4, 0), 0);
    EXPECT_EQ(deliveryFirstPosition(3, 0), 18);
    // The dealer receives the last pair of each pass.
    EXPECT_EQ(deliveryFirstPosition(3, 3), 12);
    EXPECT_EQ(deliveryFirstPosition(3, 4), 20);
    EXPECT_EQ(deliveryFirstPosition(3, 11), 16);
}

TEST(Deal, OnlyThePersonsFacesShowUnlessAllHandsAreShown) {
    for (bool showAll : {false, true}) {
        TableState s = withOrderedDeck(1);
        s.Check1 = showAll;
        for (int slot = 1; slot <= 24; ++slot) s.Image1[slot] = {false, "b"};
        dealCardsAtOnce(s);
        for (int slot = 1; slot <= 24; ++slot) {
            EXPECT_TRUE(s.Image1[slot].visible);
            const bool face = showAll || slot >= 19;
            EXPECT_EQ(s.Image1[slot].picture, face ? deckNumberToCode(slot) : "b") << slot;
        }
    }
}

TEST(Deal, NoRemovalFromAShortDeck) {
    TableState s;
    for (int n = 1; n <= 50; ++n) s.List1.append(std::to_string(n));
    EXPECT_FALSE(removeDealtCards(s));
    EXPECT_EQ(s.List1.count(), 50);
}

TEST(Draw, StockPositionsDependOnPlayerAndKeptCount) {
    TableState s;
    // Stock position i holds the deck number of 2 of spades + i, so codes tell positions.
    for (int i = 0; i < 27; ++i) s.List1.append(std::to_string(i + 1));
    s.List2[1] = {};                                      // kept 0
    s.List2[2] = {"14h", "3h"};                           // kept 2
    s.List2[3] = {"14d", "3d", "4d", "5d", "6d"};         // kept 5
    s.List2[4] = {"2d", "7d", "8d", "9d", "10d", "11h"};  // kept 6
    drawCards(s);
    const auto at = [](int position) { return deckNumberToCode(position + 1); };
    EXPECT_EQ(s.List2[1], StringList({at(0), at(1), at(2), at(3), at(4), at(5)}));
    EXPECT_EQ(s.List2[2], StringList({"14h", "3h", at(6), at(9), at(10), at(11)}));
    EXPECT_EQ(s.List2[3], StringList({"14d", "3d", "4d", "5d", "6d", at(12)}));
    EXPECT_EQ(s.List2[4].count(), 6);
    EXPECT_TRUE(s.List1.empty());
    ASSERT_EQ(s.AllCards.count(), 24);
    EXPECT_EQ(s.AllCards.at(9), at(9));
    EXPECT_EQ(s.AllCards.at(23), "11h");
    // New cards land in the freed slots; only the person's show their faces.
    EXPECT_TRUE(s.Image1[9].visible);
    EXPECT_EQ(s.Image1[9].picture, "");
}

TEST(StartGame, ResetsTheHand) {
    TableState s = withOrderedDeck(1);
    s.Bids[2] = "3";
    s.Option1 = 2;
    s.HandOver = true;
    s.WinningHand = 3;
    s.GameDisplay = "x";
    s.Image1[27].visible = true;
    s.Score[1] = {"3"};
    resetForNewHand(s);
    EXPECT_EQ(s.TrumpPlay.count(), 16);
    EXPECT_EQ(s.TrumpPlay.at(14), "");
    EXPECT_TRUE(s.Bids[2].empty());
    EXPECT_EQ(s.Option1, 0);
    EXPECT_FALSE(s.HandOver);
    EXPECT_EQ(s.WinningHand, 0);
    EXPECT_TRUE(s.List1.empty());
    EXPECT_FALSE(s.Image1[27].visible);
    EXPECT_FALSE(s.Image1[3].visible);
    EXPECT_FALSE(s.shown.startButton);
    EXPECT_EQ(s.Score[1], StringList({"3"}));  // scores belong to the game, not the hand
}

}  // namespace
}  // namespace varnel
