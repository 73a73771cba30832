/*
 * Checks the reading and writing of TableState as JSON: parseState from text, toJson and
 * stateFromJson through the tree, and toJsonText, which must give the same text as dumping the
 * tree.
 */
#include "game/json/table_json.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace varnel {
namespace {

// An empty object compares equal to a default TableState, and these lines pin some of its default
// values.
TEST(TableJson, MissingKeysTakeProgramStartValues) {
    const TableState s = parseState("{}");
    EXPECT_EQ(s, TableState());
    EXPECT_EQ(s.Command1[2], "Player 2");
    EXPECT_EQ(s.CardBack, "b");
    EXPECT_TRUE(s.Image1[24].visible);
    EXPECT_FALSE(s.Image1[25].visible);
}

// Per-player members are objects keyed by the player's number as text, and a player missing from
// such an object reads as an empty string, as TrumpPlayed[2] shows.
TEST(TableJson, TheDocumentedExampleReads) {
    const TableState s = parseState(R"({
      "List2": {"1": ["9s", "4c"], "2": ["14h", "3h", "11d", "7c", "2s"], "3": [], "4": []},
      "PlayPile": ["5h"], "LeadPlayer": 1, "CurrentPlayer": 2,
      "Option1": 1, "TrumpSuit": "H", "OffJackSuit": "d", "TrumpIndex": 1, "OffJackIndex": 2,
      "Bids": {"1": "3"}, "BidWinner": 1,
      "TrumpPlay": ["", "", "", "", "", "5", "", "", "", "", "", "", "", "", "", ""],
      "TrumpPlayed": {"1": "5", "4": "5"}, "GameWins": {"1": "0", "2": "0"},
      "List4": {"1": ["2", "3"], "2": ["3", "4"]}
    })");
    EXPECT_EQ(s.List2[2].at(2), "11d");
    EXPECT_EQ(s.TrumpPlay.at(5), "5");
    EXPECT_EQ(s.TrumpPlayed[4], "5");
    EXPECT_EQ(s.TrumpPlayed[2], "");
    EXPECT_EQ(s.List4[2], StringList({"3", "4"}));
    EXPECT_EQ(s.Option1, 1);
}

// The text written straight from the state is the tree's, whatever its texts hold.
TEST(TableJson, TextWrittenStraightIsTheTreesDump) {
    TableState s;
    // Quotes, a backslash, control characters, DEL, a two-byte UTF-8 letter and the empty string,
    // each put into a plain field, an indexed field and a list.
    for (const char* odd : {"say \"hi\"", "back\\slash", "ln\nbr\ttb\rr", "\x01\x1f\x7f", "\b\f",
                            "caf\xc3\xa9", ""}) {
        s.GameDisplay = odd;
        s.Command1[2] = odd;
        s.List2[3] = {odd, "10d"};
        EXPECT_EQ(toJsonText(s), toJson(s).dump()) << odd;
    }
    // The byte 0xff is not valid UTF-8, so writing the text throws nlohmann's type_error.
    s.GameDisplay = "bad \xff byte";
    EXPECT_THROW(toJsonText(s), nlohmann::json::type_error);
}

TEST(TableJson, EveryFieldRoundTrips) {
    TableState s;
    s.List1 = {"3", "17"};
    s.List2[3] = {"10d"};
    s.WinPlays[2] = {"14h"};
    s.GameWon[1] = {"2"};
    s.PlayNumber[4] = "557";
    s.WinnerView[2] = "Team 2 Took  Nothing";
    s.CardsDir = "/usr/lib/varnel/cards";
    s.DrawnCard = 52;
    s.DemoMode = true;
    s.CardBackSelect = 6;
    s.Check1 = true;
    s.Image1[28] = {true, "11d"};
    EXPECT_EQ(stateFromJson(toJson(s)), s);
    // An Image1 entry is written as an object with visible and picture, under its index as text.
    EXPECT_EQ(toJson(s)["Image1"]["28"], nlohmann::json({{"visible", true}, {"picture", "11d"}}));
}

}  // namespace
}  // namespace varnel
