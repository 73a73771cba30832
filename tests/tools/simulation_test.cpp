#include "simulation.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

namespace varnel {
namespace {

using nlohmann::json;

TEST(Simulation, TraceReadsInTheOrderOfAHand) {
    std::ostringstream trace;
    const SimulationReport report = simulate({.seed = 5, .hands = 40, .trace = &trace});
    EXPECT_EQ(report.hands, 40);
    EXPECT_EQ(report.incompleteHands, 0);
    EXPECT_EQ(report.reneges, 0);
    EXPECT_EQ(report.plays, 40 * 24);

    // Each hand: deal, four bids, trump, draw, then six times four plays and a trick, score.
    std::istringstream lines(trace.str());
    std::string line;
    std::string shape;
    int hands = 0;
    while (std::getline(lines, line)) {
        const json event = json::parse(line);
        const std::string ev = event.at("ev");
        if (ev == "deal") {
            if (!shape.empty()) {
                EXPECT_EQ(shape,
                          "BBBBTD"
                          "PPPPXPPPPXPPPPXPPPPXPPPPXPPPPXS")
                    << hands;
            }
            shape.clear();
            ++hands;
            EXPECT_EQ(event.at("hand"), hands);
            EXPECT_EQ(event.at("hands").at("3").size(), 6u);
        } else if (ev == "bid") {
            shape += 'B';
        } else if (ev == "trump") {
            shape += 'T';
            EXPECT_EQ(event.at("suit").get<std::string>().size(), 1u);
        } else if (ev == "draw") {
            shape += 'D';
            for (const char* p : {"1", "2", "3", "4"})
                EXPECT_EQ(event.at("hands").at(p).size(), 6u);
        } else if (ev == "play") {
            shape += 'P';
            EXPECT_TRUE(event.at("rule").is_number());
        } else if (ev == "trick") {
            shape += 'X';
            EXPECT_EQ(event.at("cards").size(), 4u);
        } else if (ev == "score") {
            shape += 'S';
            EXPECT_TRUE(event.at("games_won").contains("2"));
        }
    }
    EXPECT_GE(hands, 40);
}

TEST(Simulation, ASeedReproducesTheGame) {
    std::ostringstream a, b;
    simulate({.seed = 11, .hands = 25, .trace = &a});
    simulate({.seed = 11, .hands = 25, .trace = &b});
    EXPECT_EQ(a.str(), b.str());
}

// The expert on either team: every play follows suit, the expert's plays carry its own rule
// code, and a seed replays the games exactly.
TEST(Simulation, ExpertTeamsPlayLegallyAndReplay) {
    for (const bool team1 : {true, false}) {
        std::ostringstream a, b;
        const SimulationReport report = simulate({.seed = 7,
                                                  .hands = 2,
                                                  .trace = &a,
                                                  .expertTeam1 = team1,
                                                  .expertTeam2 = !team1,
                                                  .samples = 4});
        simulate({.seed = 7,
                  .hands = 2,
                  .trace = &b,
                  .expertTeam1 = team1,
                  .expertTeam2 = !team1,
                  .samples = 4});
        EXPECT_EQ(a.str(), b.str());
        EXPECT_EQ(report.incompleteHands, 0);
        EXPECT_EQ(report.reneges, 0);
        EXPECT_EQ(report.ruleCodes.at(1000), 2 * 12);  // one team's twelve plays a hand
    }
}

}  // namespace
}  // namespace varnel
