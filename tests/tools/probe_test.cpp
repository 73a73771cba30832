#include "probe.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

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
