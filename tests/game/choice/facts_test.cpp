#include "game/choice/facts.h"

#include <utility>

#include "tests/game/choice/choice_fixture.h"

namespace varnel::testing {
namespace {

Facts analysed(TableState& s) { return analyseTable(s); }

// Short card codes are matched a word at a time first; the answer is always that of the
// character-by-character comparison with letters in either case.
TEST(choiceFacts, CardCodesMatchInEitherCase) {
    const std::pair<const char*, const char*> pairs[] = {
        {"11d", "11d"}, {"11d", "11D"}, {"11d", "11h"}, {"10S", "10s"}, {"2h", "12h"},
        {"@1", "`1"},   {"[h", "{h"},   {"", ""},       {"9c", "9C "},  {"14s", "41s"}};
    for (const auto& [a, b] : pairs) {
        EXPECT_EQ(sameCardCode(a, b), sameCard(a, b)) << a << " " << b;
        EXPECT_EQ(sameCardCode(b, a), sameCard(b, a)) << a << " " << b;
    }
    EXPECT_TRUE(sameCardCode("11D", "11d"));
    EXPECT_FALSE(sameCardCode("@1", "`1"));  // not letters: their 0x20 bit counts
}

TEST(choiceFacts, GamePointsCountFacesOnlyOnceTwoCardsLie) {
    struct Row {
        Cards trick;
        int points;
        bool trumpInTrick;
    };
    for (const Row& row :
         {Row{{"12c"}, 0, false}, Row{{"10c"}, 10, false}, Row{{"12c", "14c"}, 6, false},
          Row{{"5c", "11d"}, 1, true}, Row{{"5c", "2h", "10s"}, 10, true}}) {
        TableState s = seat(1, {"9c"}, row.trick);
        TableState counted = s;
        countTrick(counted);  // the person's turn counts the trick without the analysis
        const Facts f = analysed(s);
        EXPECT_EQ(f.GamePts, row.points) << row.trick.size();
        EXPECT_EQ(s.GamePts, row.points);
        EXPECT_EQ(f.TrumpInTrick, row.trumpInTrick);
        EXPECT_EQ(counted.GamePts, row.points);
        EXPECT_EQ(counted.TrumpInTrick, row.trumpInTrick);
    }
}

TEST(choiceFacts, TopOutCountsTheOffJackAsEleven) {
    struct Row {
        const char* out;
        int topOut;
    };
    for (const Row& row :
         {Row{R"({})", 14}, Row{R"({"out": [14, 13]})", 12},
          Row{R"({"out": [14, 13, 12, 11]})", 11}, Row{R"({"out": [14, 13, 12, 0]})", 10}}) {
        TableState s = seat(1, {"9c"}, {}, row.out);
        EXPECT_EQ(analysed(s).TopOut, row.topOut) << row.out;
    }
}

TEST(choiceFacts, LastWinHandIsLoweredToTheTopStillOut) {
    TableState s = seat(1, {"9c"}, {}, R"({"LastWinHand": "14h", "out": [14]})");
    analysed(s);
    EXPECT_EQ(s.LastWinHand, "13h");
    TableState lower = seat(1, {"9c"}, {}, R"({"LastWinHand": "12h", "out": [14]})");
    analysed(lower);
    EXPECT_EQ(lower.LastWinHand, "12h");
}

// The 2 of trump in the trick counts as played before any other fact: the 3 in hand is then
// no point card, Low is at 2, and the 2 is a point in the trick.
TEST(choiceFacts, TrumpTwoInTheTrickCountsFirst) {
    TableState s = seat(3, {"3h", "9h", "5c"}, {"9c", "2h"});
    const Facts f = analysed(s);
    EXPECT_EQ(s.TrumpPlayed[4], "2");
    EXPECT_EQ(f.LowLimit, 2);
    EXPECT_FALSE(f.HoldPointCard);
    EXPECT_TRUE(f.PointInPile);
    EXPECT_FALSE(f.OnlyLowTrumps);
}

TEST(choiceFacts, TrumpRanksOfTheHand) {
    TableState s = seat(1, {"14h", "9h", "6h", "4h", "2h", "5c", "8h"}, {});
    const Facts f = analysed(s);
    EXPECT_EQ(f.TopTrump, 14);
    EXPECT_EQ(f.NextTrump, 9);
    EXPECT_EQ(f.LowTrump, 2);
    EXPECT_EQ(f.SecondTrump, 9);
    EXPECT_EQ(f.ThirdTrump, 8);
    EXPECT_EQ(f.FourthTrump, 6);
    EXPECT_EQ(f.LowLimit, 2);  // p holds the 2
    EXPECT_TRUE(f.HoldPointCard);
    EXPECT_FALSE(f.AllTrump);

    TableState jacks = seat(1, {"11h", "3h", "11d"}, {});
    const Facts j = analysed(jacks);
    EXPECT_TRUE(j.OnlyLowTrumps);
    EXPECT_TRUE(j.AllTrump);
    EXPECT_EQ(j.OffJackCount, 1);
}

// The trick's highest trump and its player; the Jack of trump beats the off-jack on the tie.
TEST(choiceFacts, TheTricksHighestTrump) {
    struct Row {
        Cards trick;
        int pht;
        int player;
        bool partner;  // for player 3
    };
    for (const Row& row : {Row{{"9c", "5c"}, 0, 0, false}, Row{{"9c", "10h"}, 10, 2, false},
                           Row{{"11d", "11h"}, 11, 2, false}, Row{{"11h", "11d"}, 11, 1, true},
                           Row{{"4h", "2h"}, 4, 1, true}}) {
        TableState s = seat(3, {"5c", "7s"}, row.trick);
        const Facts f = analysed(s);
        EXPECT_EQ(f.PileHighTrump, row.pht) << row.trick[1];
        EXPECT_EQ(f.PileHighTrumpPlayer, row.player) << row.trick[1];
        EXPECT_EQ(f.PartnerHighTrump, row.partner) << row.trick[1];
    }
}

TEST(choiceFacts, PlayedRunAboveTheTricksTrump) {
    TableState s = seat(3, {"5c"}, {"9c", "10h"}, R"({"out": [11, 12, 14]})");
    EXPECT_EQ(analysed(s).PlayedRunTop, 12);
    TableState gap = seat(3, {"5c"}, {"9c", "10h"}, R"({"out": [12]})");
    EXPECT_EQ(analysed(gap).PlayedRunTop, 0);
}

TEST(choiceFacts, SecondSeatRisk) {
    const char* nextIsOut = R"({"List4": {"3": ["3", "0", "Out"]}})";
    TableState risk = seat(2, {"2h", "9c"}, {"9s"}, nextIsOut);
    EXPECT_TRUE(analysed(risk).SecondSeatRisk);
    TableState noPoint = seat(2, {"5h", "9c"}, {"9s"}, nextIsOut);
    EXPECT_FALSE(analysed(noPoint).SecondSeatRisk);
    TableState third =
        seat(3, {"2h", "9c"}, {"9s", "8s"}, R"({"List4": {"4": ["3", "0", "Out"]}})");
    EXPECT_FALSE(analysed(third).SecondSeatRisk);
}

TEST(choiceFacts, SharedTrumpSearches) {
    Facts f;
    f.trumps = {14, 11, 5, 2};
    EXPECT_EQ(lowestTrumpAboveExceptJack(f, 3), 5);
    EXPECT_EQ(lowestTrumpAboveExceptJack(f, 5), 14);
    f.trumps = {11, 2};
    EXPECT_EQ(lowestTrumpAboveExceptJack(f, 3), 0);

    // The Jack is taken only when a higher trump came before it in hand order.
    f.trumps = {14, 11};
    EXPECT_EQ(lowestTrumpAbove(f, 3), 11);
    f.trumps = {11, 14};
    EXPECT_EQ(lowestTrumpAbove(f, 3), 14);
    f.trumps = {11};
    EXPECT_EQ(lowestTrumpAbove(f, 3), 0);

    // Overtrumping takes the last trump between the trick's and p's top, in hand order.
    f.PileHighTrump = 2;
    f.TopTrump = 12;
    f.trumps = {12, 4, 7};
    EXPECT_EQ(overtrumpPick(f), 7);
    f.trumps = {12, 7, 4};
    EXPECT_EQ(overtrumpPick(f), 4);
    f.trumps = {12, 2};
    EXPECT_EQ(overtrumpPick(f), 12);
}

}  // namespace
}  // namespace varnel::testing
