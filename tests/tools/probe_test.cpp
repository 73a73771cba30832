#include "tools/probe/probe.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <streambuf>
#include <tuple>

namespace varnel {
namespace {

using nlohmann::json;

struct ProbeRun {
    int code;
    std::string out;
    std::string err;
};

ProbeRun probe(std::vector<std::string> args, const std::string& input) {
    std::istringstream in(input);
    std::ostringstream out, err;
    const int code = runProbe(args, in, out, err);
    return {code, out.str(), err.str()};
}

json result(const ProbeRun& run) { return json::parse(run.out); }

TEST(Probe, RejectsBadInputWithOneLineAndExitCode2) {
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"ScoreHand"}, "{"},                                   // bad JSON
        {{"ScoreHand"}, "[1, 2]"},                              // not an object
        {{"ScoreHand"}, R"({"List9": []})"},                    // unknown key
        {{"ScoreHand"}, R"({"List1": "14h"})"},                 // wrong type
        {{"ScoreHand"}, R"({"List2": {"5": []}})"},             // index out of range
        {{"ScoreHand"}, R"({"List3": ["0123456789abcdef"]})"},  // a list entry of 16 chars
        {{"ScoreHand"}, R"({"Deals": 1.5})"},                   // not an integer
        {{"ScoreHand"}, R"({"HandOver": 1})"},                  // not a flag
        {{"ScoreHand"}, R"({"Option1": 7})"},                   // choice out of range
        {{"ScoreHand"}, R"({"Image1": {"3": {"shown": true}}})"},
        {{"Shuffle"}, "{}"},              // unknown operation
        {{"ValueHand"}, "{}"},            // missing argument
        {{"ValueHand", "5"}, "{}"},       // argument out of range
        {{"ValueHand", "two"}, "{}"},     //
        {{"Discard", "1"}, "{}"},         // argument to an operation without one
        {{"ScoreHand", "--seed"}, "{}"},  //
        {{"SplitHandBySuit"}, "{}"},      // CurrentPlayer 0
        {{}, "{}"},
    };
    for (const auto& [args, input] : cases) {
        const ProbeRun run = probe(args, input);
        EXPECT_EQ(run.code, 2) << input;
        EXPECT_EQ(run.out, "") << input;
        ASSERT_FALSE(run.err.empty()) << input;
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
    }
    EXPECT_NE(probe({"ScoreHand"}, R"({"List9": []})").err.find("List9"), std::string::npos);
}

// Values beyond a field's range: exit code 2 and one line naming the key and its range, before
// any operation computes with them.
TEST(Probe, RefusesValuesOutsideTheirFieldsRange) {
    const std::tuple<std::string, std::string, std::string> cases[] = {
        // input, the key and the range the message names
        {R"({"LeadPlayer": -5})", "LeadPlayer", "0..4"},
        {R"({"LeadPlayer": 32767})", "LeadPlayer", "0..4"},
        {R"({"CurrentPlayer": 9223372036854775808})", "CurrentPlayer", "0..4"},  // 2^63
        {R"({"CurrentPlayer": 18446744073709551615})", "CurrentPlayer",
         "0..4"},  // 2^64 - 1, not -1
        {R"({"Deals": 4})", "Deals", "0..3"},
        {R"({"ClickedSlot": 32})", "ClickedSlot", "0..31"},
        {R"({"DrawnCard": 53})", "DrawnCard", "0..52"},
        {R"({"GamePts": 1e400})", "GamePts", "0..40"},
        {R"({"GamePts": 1e30})", "GamePts", "0..40"},
        {R"({"Option1": 32768})", "Option1", "1..4"},
        {R"({"Score": {"1": ["2000000000", "2000000000"]}})", "Score", "-999..999"},
        {R"({"Score": {"1": ["1000"]}})", "Score", "-999..999"},
        {R"({"Score": {"1": [1e400]}})", "Score", "-999..999"},
        {R"({"ScoreTotal": {"2": ["40000"]}})", "ScoreTotal", "-32768..32767"},
        {R"({"GameWon": {"1": ["32767"]}})", "GameWon", "0..32766"},
        {R"({"Bids": {"2": "9"}})", "Bids", "0..5"},
        {R"({"GameWins": {"1": "81"}})", "GameWins", "0..80"},
        {R"({"List2": {"1": ["99999h"]}})", "List2", "-32768..32767"},
        {R"({"PlayNumber": {"3": "4294967297"}})", "PlayNumber", "-32768..32767"},
        // The play's short texts are held in place: at most 15 characters, like list entries.
        {R"({"PlayNumber": {"3": "551 and more text"}})", "PlayNumber", "at most 15 characters"},
        {R"({"LastWinHand": "14h             "})", "LastWinHand", "at most 15 characters"},
        {R"({"CardBack": "a back of my own"})", "CardBack", "at most 15 characters"},
        {R"({"Image1": {"3": {"picture": "1234567890123456"}}})", "Image1", "at most 15"},
        {R"({"TrumpPlayed": {"1": "12345          "}})", "", ""},  // fine: fifteen
        {R"({"TrumpSuit": "é"})", "TrumpSuit", "suit letter"},     // its cut would split it
        {R"({"OffJackSuit": "dd"})", "OffJackSuit", "suit letter"},
        // Texts of the document are quoted with escapes: the message stays one line.
        {R"({"Score": {"1\n": []}})", "Score", R"(index "1\n" is not one of 1..2)"},
        {R"({"List2": {"1": ["99999\nh"]}})", "List2", R"("99999\nh" is outside)"},
        {R"({"PlayPile": [)" + std::string(52, ' ') + R"("5s"] })", "", ""},  // fine: one entry
    };
    for (const auto& [input, key, range] : cases) {
        const ProbeRun run = probe({"ScoreHand"}, input);
        if (key.empty()) {
            EXPECT_EQ(run.code, 0) << input << run.err;
            continue;
        }
        EXPECT_EQ(run.code, 2) << input;
        EXPECT_EQ(run.out, "") << input;
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
        EXPECT_NE(run.err.find("key \"" + key + "\""), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(range), std::string::npos) << run.err;
    }
}

// The edges of the ranges are accepted, and the longest score sheet the reader takes still
// scores within 16 bits.
TEST(Probe, AcceptsTheEdgesOfTheRanges) {
    std::string lines;
    for (int n = 0; n < 6552; ++n) lines += std::string(n ? "," : "") + "\"5\"";
    const std::string state = R"({"LeadPlayer": 4, "Deals": 0, "ClickedSlot": 31, "GamePts": 40,
        "GameWon": {"1": ["32766"]}, "GameWins": {"1": "80", "2": "0"}, "Bids": {"1": "5"},
        "BidWinner": 1, "TrumpLetter": "h", "Score": {"1": [)" +
                              lines + "]}}";
    const ProbeRun run = probe({"ScoreHand"}, state);
    ASSERT_EQ(run.code, 0) << run.err;
    // Team 1 bid 5 and took less: 6552 lines of 5, then -5.
    EXPECT_EQ(result(run)["state"]["ScoreTotal"]["1"], json({"32755"}));
    // A line more and the sheet adds up beyond what one more hand may add to.
    const std::string over = R"({"Score": {"1": [)" + lines + R"(, "5"]}})";
    EXPECT_NE(probe({"ScoreHand"}, over).err.find("-32763..32762"), std::string::npos);
}

// A score sheet written as the points each team holds so far, one line a team, is scored on
// as the game would: the last hand's line, the totals, and a game counted for the team ahead
// once a total reaches 11. In every case Team 1 takes High and Team 2 Low.
TEST(Probe, ScoresAGameAsItsTeamsStand) {
    struct Case {
        const char* name;
        const char* score1;
        const char* score2;
        const char* bidder;  // "0": no bid to make
        json total1, total2, won1, won2;
    };
    const Case cases[] = {
        // Team 1 bid 2 and is set: 10 - 2 and -3 + 1, the game goes on.
        {"10 and -3", "10", "-3", "1", {"8"}, {"-2"}, json::array(), json::array()},
        // Both reach 11 with equal totals: no game for either.
        {"both to 11", "10", "10", "0", {"11"}, {"11"}, json::array(), json::array()},
        // 12 to 11: Team 1 wins the game, counted once.
        {"12 to 11", "11", "10", "0", {"12"}, {"11"}, {"1"}, json::array()},
        // A team already past 11 (the sheet not yet cleared) and still ahead.
        {"past 11", "12", "3", "0", {"13"}, {"4"}, {"1"}, json::array()},
        // Team 1 set to -1 while Team 2 reaches 11: Team 2 wins.
        {"-1 and 11", "1", "10", "1", {"-1"}, {"11"}, json::array(), {"1"}},
        // The widest lines a sheet may hold.
        {"lines of 999", "999", "-999", "0", {"1000"}, {"-998"}, {"1"}, json::array()},
    };
    for (const Case& c : cases) {
        const std::string state = std::string(R"({"TrumpLetter": "H", "OffJackSuit": "d",
                "WinPlays": {"1": ["14h"], "2": ["3h"]}, "Bids": {"1": "2"}, "BidWinner": )") +
                                  c.bidder + R"(, "Score": {"1": [")" + c.score1 +
                                  R"("], "2": [")" + c.score2 + R"("]}, "ScoreTotal": {"1": [")" +
                                  c.score1 + R"("], "2": [")" + c.score2 + R"("]}})";
        const ProbeRun run = probe({"ScoreHand"}, state);
        ASSERT_EQ(run.code, 0) << c.name << ": " << run.err;
        const json out = result(run)["state"];
        EXPECT_EQ(out["ScoreTotal"]["1"], c.total1) << c.name;
        EXPECT_EQ(out["ScoreTotal"]["2"], c.total2) << c.name;
        EXPECT_EQ(out["GameWon"]["1"], c.won1) << c.name;
        EXPECT_EQ(out["GameWon"]["2"], c.won2) << c.name;
        EXPECT_EQ(out["Score"]["1"].size(), 2u) << c.name;
    }
}

// An endless document: the probe stops reading a little past 1 MB and refuses it, with the
// one line and exit code 2, instead of reading (and holding) all it is given.
TEST(Probe, RefusesADocumentPastOneMegabyteWithoutReadingItWhole) {
    class Endless final : public std::streambuf {
    public:
        std::size_t given = 0;

    protected:
        int_type underflow() override {
            static char block[4096];
            std::fill(std::begin(block), std::end(block), given == 0 ? '[' : '1');
            for (std::size_t k = 1; k < sizeof block; k += 2) block[k] = ',';
            given += sizeof block;
            setg(block, block, block + sizeof block);
            return traits_type::to_int_type(block[0]);
        }
    } endless;
    std::istream in(&endless);
    std::ostringstream out, err;
    EXPECT_EQ(runProbe({"ScoreHand"}, in, out, err), 2);
    EXPECT_EQ(out.str(), "");
    EXPECT_NE(err.str().find("larger than 1 MB"), std::string::npos) << err.str();
    EXPECT_EQ(err.str().find('\n'), err.str().size() - 1);
    EXPECT_LE(endless.given, (std::size_t{1} << 20) + 65536);

    // A document just under the limit is read and judged on what it holds.
    const std::string padded = "{" + std::string((std::size_t{1} << 20) - 2, ' ') + "}";
    EXPECT_EQ(probe({"ScoreHand"}, padded).code, 0);
}

TEST(Probe, ValueHandAndComputerBid) {
    const std::string state =
        R"({"List2": {"2": ["14h", "13h", "11d", "3c", "4s", "6s"]}, "Bids": {"1": "3"},
            "Deals": 2})";
    EXPECT_EQ(result(probe({"ValueHand", "2"}, state))["result"],
              json({{"bid", "4"}, {"suit", 1}, {"risky", true}}));
    // Player 2 deals (bids fourth): only one more than the high bid.
    EXPECT_EQ(result(probe({"ComputerBid", "2"}, state))["result"],
              json({{"bid", "4"}, {"suit", 1}}));
    const std::string passing = R"({"List2": {"1": ["2h", "3d", "4c", "5s", "7h", "8d"]}})";
    EXPECT_EQ(result(probe({"ComputerBid", "1"}, passing))["result"],
              json({{"bid", "Pass"}, {"suit", 0}}));
    EXPECT_EQ(result(probe({"TrumpLadder", "1"}, passing))["result"],
              json({{"suit", 2}}));  // 8-high pair
}

TEST(Probe, StateRoundTripsAndOperationsChangeIt) {
    const std::string state = R"({
        "List2": {"1": ["9c"], "2": [], "3": [], "4": []},
        "PlayPile": ["5s", "14s", "2h", "13s"], "LeadPlayer": 2, "TrumpSuit": "H",
        "OffJackSuit": "d", "GameWins": {"1": "0", "2": "0"},
        "TrumpPlay": ["", "", "", "", "", "", "", "", "", "", "", "", "", "", "", ""],
        "TrumpPlayed": {"4": "14"}, "Image1": {"25": {"visible": true, "picture": "5s"}}})";
    const json out = result(probe({"ResolveTrick", "--seed", "9"}, state));
    EXPECT_EQ(out["result"], json({{"winner", 4}}));
    EXPECT_EQ(out["state"]["LastWinHand"], "2h");
    EXPECT_EQ(out["state"]["WinPlays"]["2"], json({"5s", "14s", "2h", "13s"}));
    EXPECT_EQ(out["state"]["PlayPile"], json::array());
    EXPECT_EQ(out["state"]["Image1"]["25"]["picture"], "5s");
    EXPECT_EQ(out["state"]["Command1"]["3"], "Player 3");  // program-start values fill in

    // The whole state written by the probe reads back unchanged.
    const json again = result(probe({"DrawCards"}, out["state"].dump()));
    EXPECT_EQ(again["state"]["AllCards"].size(), 24u);
    EXPECT_EQ(again["state"]["WinPlays"], out["state"]["WinPlays"]);
}

TEST(Probe, DiscardSplitAndScore) {
    const std::string state = R"({
        "List1": ["1"], "Option1": 1, "Bids": {"3": "3"},
        "List2": {"1": ["14h", "11d", "3c", "4c", "5c", "6c"]}, "CurrentPlayer": 1})";
    const json discarded = result(probe({"Discard"}, state));
    EXPECT_EQ(discarded["result"], json::object());
    EXPECT_EQ(discarded["state"]["List2"]["1"], json({"14h", "11d"}));
    EXPECT_EQ(discarded["state"]["GameDisplay"], "Player 3 Bid Hearts");

    const json split = result(probe({"SplitHandBySuit"}, state));
    EXPECT_EQ(split["state"]["TempPlayerHand"]["3"], json({"3", "4", "5", "6"}));
    EXPECT_EQ(split["state"]["List4"]["1"], json({"2"}));

    const json scored = result(probe({"ScoreHand"}, R"({"TrumpLetter": "H", "OffJackSuit": "d",
        "WinPlays": {"1": ["14h"], "2": ["3h"]}, "BidWinner": 1, "Bids": {"1": "2"}})"));
    EXPECT_EQ(scored["state"]["WinnerView"]["1"], "Team 1 Took  High");
    EXPECT_EQ(scored["state"]["Score"]["1"], json({"-2"}));
}

TEST(Probe, TurnsAndThePersonsRule) {
    // Hearts trump, player 2 to play second after a spade lead, holding no spade.
    const std::string state = R"({
        "List2": {"2": ["14h", "3c", "4c"]}, "PlayPile": ["5s"], "LeadPlayer": 1,
        "CurrentPlayer": 2, "Option1": 1, "TrumpSuit": "H", "OffJackSuit": "d",
        "TrumpIndex": 1, "OffJackIndex": 2, "Bids": {"1": "3"}, "BidWinner": 1,
        "TrumpPlay": ["", "", "", "", "", "", "", "", "", "", "", "", "", "", "", ""],
        "TrumpPlayed": {"4": "14"}, "GameWins": {"1": "0", "2": "0"},
        "List4": {"2": ["1", "1"]},
        "TempPlayerHand": {"1": ["14"], "3": ["3", "4"]}})";
    const json turn = result(probe({"PlayTurn"}, state));
    EXPECT_EQ(turn["state"]["PlayPile"].size(), 2u);
    EXPECT_EQ(turn["result"]["card"], turn["state"]["PlayPile"][1]);
    EXPECT_TRUE(turn["result"]["rule"].is_number());

    const json choice = result(probe({"ChooseCard"}, state));
    EXPECT_EQ(choice["result"]["played"], !choice["result"]["card"].get<std::string>().empty());

    const std::string person = R"({"List2": {"4": ["7s", "3c", "4h"]}, "PlayPile": ["5s"],
        "TrumpSuit": "H", "OffJackSuit": "d", "CurrentPlayer": 4, "LeadPlayer": 3})";
    EXPECT_EQ(result(probe({"PersonMayPlay", "19"}, person))["result"], json({{"allowed", true}}));
    EXPECT_EQ(result(probe({"PersonMayPlay", "20"}, person))["result"], json({{"allowed", false}}));
    EXPECT_EQ(result(probe({"PersonMayPlay", "21"}, person))["result"], json({{"allowed", true}}));
    EXPECT_EQ(probe({"PersonMayPlay", "18"}, person).code, 2);
}

}  // namespace
}  // namespace varnel
