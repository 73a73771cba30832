// Golden records of the game as the simulator plays it: the trace of
//   varnel-sim --seed S --hands 3000          for S = 1..5 (the standard game: the numbered
//                                             rules at every seat), in game/standard-seed-S.txt
//   varnel-sim --seed 1 --hands 50 --team1 expert    (and --team2 expert), in
//                                             game/expert-team1.txt and game/expert-team2.txt
// kept as SHA-256 digests (of the whole trace, of each thousand hands and, shortened, of each
// hand and its parts): any change to a card, rule code, bid, score or line of these traces
// fails, naming the first hand that differs and its lines as they now read.
//
// The standard game is not meant to change. The expert's decisions may change on purpose;
// then renew the records in one command and commit the changed files:
//   ./scripts/renew-golden.sh
// (it builds the golden tests in build/ and runs `VARNEL_RENEW_GOLDEN=1 ctest --preset default
// -R Golden`: with that variable the tests write the files under tests/golden/ instead of
// comparing with them).
//
// Under the sanitizers (a Debug build, many times slower) only the first hands of each run are
// played and compared with the record: the hands' digests and the complete thousands.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "game/choice/rule_codes.h"
#include "tests/golden/golden_files.h"
#include "tests/golden/sha256.h"
#include "tests/golden/trace_record.h"
#include "tools/sim/simulation.h"

namespace varnel::golden {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

constexpr long kStandardHands = 3000;
// The expert thinks for about a quarter of a second a hand (its bid's look-ahead most of it):
// fifty hands a team keep the test to some seconds and hold some 600 card decisions and 100
// bids of the expert, where any change in its search, sampling or bid shows.
constexpr long kExpertHands = 50;
// The hands played under the sanitizers, where the first hands of each run are compared: some
// 4 s a seed and 7 s a team there.
constexpr long kStandardHandsPlayed = kSanitized ? 300 : kStandardHands;
constexpr long kExpertHandsPlayed = kSanitized ? 2 : kExpertHands;

// The rule families that decide the computer's cards in seeds 1..5 over 3,000 hands each: the
// rule codes of `varnel-sim --seed S --hands 3000` ("plays decided by rule code"), each in
// its family (game/choice/rule_codes.cpp). Not among them: Start, which stays only for the
// person's seat and never decides a computer's card, and LastTrump (rules 26, 27 and 110),
// which no hand reaches: none in a million hands of seed 1 either. The first 100 hands of
// the five seeds together already reach all the others.
const std::set<RuleFamily> kFamiliesReached = {
    RuleFamily::OneCardOrTwoJacks, RuleFamily::ForcedAnswer, RuleFamily::LastSeat,
    RuleFamily::PartnerSequence,   RuleFamily::MiddleSeat,   RuleFamily::Leading,
    RuleFamily::PointCardSave,     RuleFamily::LowTrump,     RuleFamily::CheapestTrump,
    RuleFamily::TrumpResponse,     RuleFamily::Overtake,     RuleFamily::SideSuits,
    RuleFamily::PlayStepDefault};

struct Run {
    SimulationOptions options;
    long recordedHands;
    std::string command;
    std::string file;  // under tests/golden
    std::string about;
    std::string whenChanged;
};

// Plays the run's hands with a trace and compares the trace with its record, or writes the
// record when renewing. Gives the report of the hands played.
SimulationReport checkTrace(const Run& run) {
    std::ostringstream trace;
    SimulationOptions options = run.options;
    options.trace = &trace;
    const SimulationReport report = simulate(options);
    EXPECT_EQ(report.hands, options.hands);
    const bool complete = options.hands == run.recordedHands;
    const TraceRecord now = recordTrace(trace.str(), run.command, complete);
    if (renewing()) {
        if (!complete) {
            ADD_FAILURE() << "This build plays only the first hands: renew with " << kRenewCommand;
        } else if (!writeGolden(run.file, writeRecord(now, run.about))) {
            ADD_FAILURE() << "Could not write " << goldenPath(run.file);
        }
        return report;
    }
    TraceRecord recorded;
    if (!readRecord(readGolden(run.file), recorded)) {
        ADD_FAILURE() << "No record to compare with at tests/golden/" << run.file
                      << ": make it with " << kRenewCommand;
        return report;
    }
    if (recorded.command != run.command) {
        ADD_FAILURE() << "tests/golden/" << run.file << " records `" << recorded.command
                      << "`, the test plays `" << run.command << "`: renew with " << kRenewCommand;
        return report;
    }
    const std::string difference = compareTrace(trace.str(), now, recorded);
    if (!difference.empty()) {
        ADD_FAILURE() << "The trace of `" << run.command << "` differs from its record "
                      << "tests/golden/" << run.file << ".\n"
                      << difference << run.whenChanged << "\nThe recorded trace is what the "
                      << "command writes (with --trace FILE) at the commit that last changed "
                      << "the record. Renew: " << kRenewCommand;
    }
    return report;
}

TEST(Sha256, GivesTheStandardsDigestsFedInAnyPieces) {
    EXPECT_EQ(Sha256::of(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(Sha256::of("abc"),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // 56 bytes: the length no longer fits the first block.
    EXPECT_EQ(Sha256::of("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
              "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
    Sha256 million;
    const std::string piece(999, 'a');
    for (int i = 0; i < 1000; ++i) million.add(piece);
    million.add(std::string(1000, 'a'));
    EXPECT_EQ(million.hex(), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
}

// A change inside one hand is found there and in the part it is in, whatever comes after.
TEST(TraceRecord, NamesTheFirstHandAndPartThatDiffer) {
    std::ostringstream trace;
    simulate({.seed = 2, .hands = 30, .trace = &trace});
    const std::string before = trace.str();
    const TraceRecord recorded = recordTrace(before, "sim", true);
    ASSERT_EQ(recorded.hands.size(), 30u);
    TraceRecord read;
    ASSERT_TRUE(readRecord(writeRecord(recorded, "a comment"), read));
    EXPECT_EQ(read.hands, recorded.hands);
    EXPECT_EQ(read.whole, recorded.whole);
    EXPECT_EQ(compareTrace(before, recordTrace(before, "sim", true), read), "");

    // The rule code of the third play of hand 17's second trick, then hand 17's score.
    const std::vector<TraceHand> hands = splitHands(before);
    const TraceHand& hand = hands[16];
    const std::size_t play = 7 + 5 + 2;  // deal, 4 bids, trump, draw; a trick; two plays
    ASSERT_NE(hand.lines[play].find("\"ev\":\"play\""), std::string::npos);
    ASSERT_EQ(hand.parts[play], 2);
    const auto changed = [&](std::size_t line, std::string_view from, std::string_view to) {
        std::string after = before;
        const auto at = static_cast<std::size_t>(hand.lines[line].data() - before.data());
        const std::size_t in = after.find(from, at);
        EXPECT_LT(in, at + hand.lines[line].size());
        return after.replace(in, from.size(), to);
    };
    const std::string ruleChanged = changed(play, "\"rule\":", "\"rule\":1");
    std::string report = compareTrace(ruleChanged, recordTrace(ruleChanged, "sim", true), read);
    EXPECT_NE(report.find("hand 17 "), std::string::npos) << report;
    EXPECT_NE(report.find("is trick 2,"), std::string::npos) << report;
    EXPECT_NE(report.find("\"rule\":1"), std::string::npos) << report;
    EXPECT_EQ(report.find("\"ev\":\"deal\""), std::string::npos) << report;

    const std::string scoreChanged = changed(hand.lines.size() - 1, "\"score\":{", "\"score\":{ ");
    report = compareTrace(scoreChanged, recordTrace(scoreChanged, "sim", true), read);
    EXPECT_NE(report.find("is the score,"), std::string::npos) << report;
    // One hand fewer in a complete run.
    const std::string shorter =
        before.substr(0, static_cast<std::size_t>(hands[29].lines[0].data() - before.data()));
    report = compareTrace(shorter, recordTrace(shorter, "sim", true), read);
    EXPECT_NE(report.find("holds 29 hands, the record 30"), std::string::npos) << report;
}

class GoldenStandardGame : public testing::TestWithParam<int> {};

TEST_P(GoldenStandardGame, TraceAsRecorded) {
    const int seed = GetParam();
    const std::string command =
        "varnel-sim --seed " + std::to_string(seed) + " --hands " + std::to_string(kStandardHands);
    checkTrace(
        {.options = {.seed = static_cast<std::uint64_t>(seed), .hands = kStandardHandsPlayed},
         .recordedHands = kStandardHands,
         .command = command,
         .file = "game/standard-seed-" + std::to_string(seed) + ".txt",
         .about = "The standard game's trace: " + command + " --trace FILE\n" +
                  "Written by tests/golden/golden_game_test; renew with "
                  "./scripts/renew-golden.sh",
         .whenChanged = "No rule, text or pause of the standard game is meant to "
                        "change, and one did: a card, rule code, bid, score or line of "
                        "its trace. Only if that is meant, renew the records."});
}

INSTANTIATE_TEST_SUITE_P(Seeds, GoldenStandardGame, testing::Range(1, 6));

// Every rule family that decides cards in the standard game does so in the recorded runs.
TEST(GoldenStandardGame, EveryReachableRuleFamilyDecidesCards) {
    std::set<RuleFamily> reached;
    for (std::uint64_t seed = 1; seed <= 5; ++seed) {
        const SimulationReport report = simulate({.seed = seed, .hands = kStandardHandsPlayed});
        for (const auto& [code, plays] : report.ruleCodes) {
            const RuleCode* known = findRuleCode(code);
            ASSERT_NE(known, nullptr) << "rule code " << code << " is not in the list";
            if (plays > 0) reached.insert(known->family);
        }
    }
    EXPECT_EQ(reached, kFamiliesReached);
}

class GoldenExpert : public testing::TestWithParam<int> {};

TEST_P(GoldenExpert, TraceAsRecorded) {
    const int team = GetParam();
    const std::string command = "varnel-sim --seed 1 --hands " + std::to_string(kExpertHands) +
                                " --team" + std::to_string(team) + " expert";
    SimulationOptions options{.seed = 1, .hands = kExpertHandsPlayed};
    (team == 1 ? options.expertTeam1 : options.expertTeam2) = ExpertRole::All;
    const SimulationReport report =
        checkTrace({.options = options,
                    .recordedHands = kExpertHands,
                    .command = command,
                    .file = "game/expert-team" + std::to_string(team) + ".txt",
                    .about = "The expert's trace: " + command + " --trace FILE\n" +
                             "Written by tests/golden/golden_game_test; renew with "
                             "./scripts/renew-golden.sh",
                    .whenChanged = "The expert decided otherwise. If its search, sampling "
                                   "or bid changed on purpose, renew the records."});
    EXPECT_EQ(report.ruleCodes.count(1000), 1u) << "the expert played no card";
}

INSTANTIATE_TEST_SUITE_P(Teams, GoldenExpert, testing::Values(1, 2));

}  // namespace
}  // namespace varnel::golden
