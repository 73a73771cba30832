// Every state the game itself reaches is one the table state's JSON reader takes: hands
// played by the person (bids, trump, cards, the reminder box) and by the demo, over whole
// games, each state written and read back whenever the table has changed, and its text
// written straight the same as its tree dumps.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/json/table_json.h"
#include "tests/game/flow/table_fixture.h"

namespace varnel::testing {
namespace {

// Writes the table state and reads it back each time the table has changed since the last
// look; the first refusal is kept.
struct ReadBack {
    explicit ReadBack(TableFixture& fixture) : f(fixture) {}
    TableFixture& f;
    int seen = -1;
    long checked = 0;
    std::string refused;

    bool operator()() {
        if (f.host.changes == seen || !refused.empty()) return !refused.empty();
        seen = f.host.changes;
        ++checked;
        try {
            // The JSON form holds the table state's containers, not what the window shows of
            // them, so it is the forms that are compared.
            const nlohmann::json written = toJson(f.s());
            if (toJson(stateFromJson(written)) != written) refused = "read back other";
            if (toJsonText(f.s()) != written.dump()) refused = "written as other text";
        } catch (const StateFormatError& e) {
            refused = e.what();
        }
        return !refused.empty();
    }
};

TEST(TableStateJson, EveryStateThePersonsHandsReachReadsBack) {
    for (const std::uint64_t seed : {1u, 2u}) {
        TableFixture f(std::make_unique<SeededRandom>(seed));
        ReadBack readsBack(f);
        f.table.startGameClicked();
        int hands = 0;
        for (int step = 0; step < 2000 && hands < 10 && readsBack.refused.empty(); ++step) {
            f.runUntil([&] {
                return readsBack() || f.s().shown.bidPanel || f.s().shown.trumpPanel ||
                       f.personToPlay() || f.s().shown.resultPanel;
            });
            readsBack();
            if (f.host.open) {
                f.host.answer(Answer::Ok);
            } else if (f.s().shown.bidPanel) {
                f.table.selectBidOption(2 + step % 5);  // 2..5, or 6: Pass
                f.table.okClicked(0);
            } else if (f.s().shown.trumpPanel) {
                f.table.selectTrump(1 + step % 4);
                f.table.okClicked(1);
            } else if (f.personToPlay()) {
                if (step % 7 == 0) f.host.advance(30);  // the reminder box, now and then
                if (!f.host.open) f.playFirstAllowed();
            } else if (f.s().shown.resultPanel) {
                ++hands;
                f.table.okClicked(2);  // Deal
            }
        }
        EXPECT_EQ(readsBack.refused, "") << "seed " << seed;
        EXPECT_EQ(hands, 10) << "seed " << seed;
        EXPECT_GT(readsBack.checked, 500) << "seed " << seed;
    }
}

TEST(TableStateJson, EveryStateTheDemoReachesReadsBack) {
    TableFixture f(std::make_unique<SeededRandom>(3));
    ReadBack readsBack(f);
    f.table.gameDemo();
    for (int step = 0; step < 200000 && f.recorder.scores < 20 && !readsBack(); ++step) {
        f.host.fireNextAlarm();
    }
    EXPECT_EQ(readsBack.refused, "");
    EXPECT_EQ(f.recorder.scores, 20);
}

}  // namespace
}  // namespace varnel::testing
