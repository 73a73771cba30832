// The server's expert seats with their decisions handed away from the server's thread: the
// tables play as they do with the decisions made in the call, another table moves on while a
// decision is away, and an answer that comes back to a table or a server gone takes nothing.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "game/flow/observer.h"
#include "net/table_server.h"
#include "tests/net/server_harness.h"
#include "tools/sim/hand_check.h"

namespace varnel::net {
namespace {

using testing::AwayDecision;
using testing::Harness;

// Every bid and card of a table, in order.
class PlayRecord final : public FlowObserver {
public:
    void onBid(int player, int bid) override {
        moves.push_back("bid " + std::to_string(player) + " " + std::to_string(bid));
    }
    void onPlay(int player, std::string_view card, int rule, bool /*fallback*/) override {
        moves.push_back(std::to_string(player) + " " + std::string(card) + " rule " +
                        std::to_string(rule));
    }
    std::vector<std::string> moves;
};

// A table of three bots and the expert in seat 4: the host opens it, two join by its code.
// Returns the host's connection once the others are on their way.
int openExpertTable(Harness& h, const std::string& name, int hands) {
    BotOptions host = testing::hostingBot(name, hands, 3);
    host.expertComputers = true;
    const int connection = h.connectBot(host);
    if (!h.runUntil([&] { return !h.bots[connection]->code().empty(); })) return 0;
    for (const char* joiner : {"Ben", "Cy"})
        h.connectBot(testing::joiningBot(name + joiner, h.bots[connection]->code(), hands));
    return connection;
}

// The connections seated at the table with `code`.
std::vector<int> seatedAt(const Harness& h, const std::string& code) {
    std::vector<int> at;
    for (const auto& [connection, table] : h.codeOf) {
        if (table == code) at.push_back(connection);
    }
    return at;
}

std::size_t linesWith(const std::vector<std::string>& log, const std::string& part) {
    return static_cast<std::size_t>(std::count_if(log.begin(), log.end(), [&](const auto& line) {
        return line.find(part) != std::string::npos;
    }));
}

// The same table (the harness draws the same codes and seeds) played with the expert's
// decisions made in the call and handed away: every bid and card is the same, every hand
// keeps the rules, and each decision's times are logged with its hand.
TEST(ExpertAway, DecisionsHandedAwayPlayTheSameCheckedHands) {
    constexpr int kHands = 3;
    std::vector<std::string> moves[2];
    for (const bool away : {false, true}) {
        SCOPED_TRACE(away ? "handed away" : "in the call");
        Harness h({}, away);
        HandCheck check;
        PlayRecord record;
        h.server().tableStarted = [&](const std::string& code, Table& table) {
            h.tables[code] = &table;
            table.addObserver(check);
            table.addObserver(record);
        };
        const int host = openExpertTable(h, "Ann", kHands);
        ASSERT_NE(host, 0);
        ASSERT_TRUE(h.runUntil([&] { return h.allBotsDone(); }));
        for (const auto& [connection, bot] : h.bots) {
            EXPECT_EQ(bot->exitCode(), 0) << bot->why();
            EXPECT_EQ(bot->handsScored(), kHands);
        }
        EXPECT_FALSE(check.failed()) << check.violation() << " in hand " << check.violationHand();
        EXPECT_TRUE(h.leaks.empty()) << h.leaks.front();
        // The expert plays its six cards a hand; it bids by the rules.
        EXPECT_EQ(h.away->handed, away ? 6 * kHands : 0);
        EXPECT_EQ(linesWith(h.log, ": expert decisions of hand "),
                  static_cast<std::size_t>(kHands));
        moves[away ? 1 : 0] = record.moves;
    }
    EXPECT_GT(moves[0].size(), 0u);
    EXPECT_EQ(moves[0], moves[1]);
}

// While table A's expert decision is away, table B plays whole hands, A takes no move out of
// its turn and its clock runs on without it; once the answer comes, A plays on to its end.
TEST(ExpertAway, AnotherTablePlaysWhileADecisionIsAway) {
    Harness h({}, true);
    HandCheck checkA;
    h.server().tableStarted = [&](const std::string& code, Table& table) {
        h.tables[code] = &table;
        if (h.tables.size() == 1) table.addObserver(checkA);
    };
    const int hostA = openExpertTable(h, "Ann", 2);
    ASSERT_NE(hostA, 0);
    h.runAway = false;
    ASSERT_TRUE(h.runUntil([&] { return !h.away->waiting.empty(); }));
    const std::string codeA = h.bots[hostA]->code();
    const Table& tableA = *h.tables.at(codeA);
    ASSERT_EQ(tableA.seatToAct(), 4);
    const TableState before = tableA.state();

    const int hostB = h.connectBot(testing::hostingBot("Eve", 2));
    ASSERT_TRUE(h.runUntil([&] { return !h.bots[hostB]->code().empty(); }));
    for (const char* name : {"Fay", "Gus", "Hal"})
        h.connectBot(testing::joiningBot(name, h.bots[hostB]->code(), 2));
    const std::string codeB = h.bots[hostB]->code();
    ASSERT_TRUE(h.runUntil([&] {
        return std::all_of(h.bots.begin(), h.bots.end(), [&](const auto& bot) {
            return h.codeOf[bot.first] != codeB || bot.second->done();
        });
    }));
    EXPECT_EQ(h.bots[hostB]->handsScored(), 2);

    // A person's card out of turn is refused; an hour of the clock passes with nothing to do.
    const int seat1 = seatedAt(h, codeA).front();
    const std::size_t sent = h.received[seat1].size();
    h.send(seat1, R"({"type":"play","card":")" + before.List2[1].at(0).str() + R"("})");
    ASSERT_TRUE(h.runUntil([&] { return h.received[seat1].size() > sent; }));
    EXPECT_EQ(nlohmann::json::parse(h.received[seat1][sent])["text"],
              "It is not this seat's turn to play");
    h.now += 3600;
    h.server().advanceTo(h.now);
    EXPECT_EQ(h.away->waiting.size(), 1u);
    EXPECT_EQ(tableA.seatToAct(), 4);
    EXPECT_EQ(tableA.state().PlayPile.count(), before.PlayPile.count());
    EXPECT_FALSE(h.bots[hostA]->done());

    h.runAway = true;
    ASSERT_TRUE(h.runUntil([&] { return h.allBotsDone(); }));
    EXPECT_EQ(h.bots[hostA]->exitCode(), 0) << h.bots[hostA]->why();
    EXPECT_EQ(h.bots[hostA]->handsScored(), 2);
    EXPECT_FALSE(checkA.failed()) << checkA.violation() << " in hand " << checkA.violationHand();
}

// An answer that comes back once its table has closed, once the server is stopping, or once
// the server is gone changes nothing and sends nothing (the sanitizer build checks that it
// touches no table that is gone).
TEST(ExpertAway, AnAnswerForATableOrServerGoneTakesNothing) {
    enum class Gone { Table, Stopped, Server };
    for (const Gone gone : {Gone::Table, Gone::Stopped, Gone::Server}) {
        SCOPED_TRACE(static_cast<int>(gone));
        ServerOptions options;
        options.emptyTableLife = 5;
        auto h = std::make_unique<Harness>(options, true);
        const int host = openExpertTable(*h, "Ann", 2);
        ASSERT_NE(host, 0);
        h->runAway = false;
        ASSERT_TRUE(h->runUntil([&] { return !h->away->waiting.empty(); }));
        const std::string code = h->bots[host]->code();
        AwayDecision decision = std::move(h->away->waiting.front());
        h->away->waiting.pop_front();

        switch (gone) {
            case Gone::Table:
                for (const int connection : seatedAt(*h, code)) h->drop(connection);
                h->now += options.emptyTableLife;
                h->server().advanceTo(h->now);
                ASSERT_EQ(h->server().tables(), 0);
                break;
            case Gone::Stopped: h->server().stop("The server is stopping"); break;
            case Gone::Server: h.reset(); break;
        }
        const std::size_t logged = h ? h->log.size() : 0;
        if (h) h->server().takeOutbox();

        decision.work();
        decision.done(h ? h->now + 1 : 1);
        if (!h) continue;
        EXPECT_TRUE(h->server().takeOutbox().empty());
        EXPECT_EQ(h->log.size(), logged);
        EXPECT_TRUE(h->away->waiting.empty());  // and no next decision was asked for
    }
}

}  // namespace
}  // namespace varnel::net
