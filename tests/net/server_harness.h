#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "game/base/random_source.h"
#include "game/flow/table.h"
#include "net/bot_seat.h"
#include "net/table_server.h"
#include "tests/net/bot_options.h"
#include "tests/net/json_texts.h"
#include "tests/net/secrets.h"

namespace varnel::net::testing {

// A computer player's decision the server handed away, and its answer to the server.
struct AwayDecision {
    std::function<void()> work;
    std::function<void(double now)> done;
};
struct AwayDecisions {
    std::deque<AwayDecision> waiting;  // not yet answered, oldest first
    int handed = 0;                    // since the start
};

// A table server with its connections in memory and its clock in the test's hands: what the
// server sends is delivered at once, bots answer it, and when nothing is on its way the clock
// jumps to the server's next event. Every table message is checked against the table it
// came from: it names no card another seat holds unseen. With `decisionsAway` the server
// hands its computer players' decisions to `away`, and the harness runs them, once the
// messages on their way are read and before the clock moves, while `runAway` holds.
class Harness {
public:
    explicit Harness(ServerOptions options = {}, bool decisionsAway = false)
        : server_(withDefaults(std::move(options), decisionsAway ? away : nullptr)) {
        server_.tableStarted = [this](const std::string& code, Table& table) {
            tables[code] = &table;
        };
        server_.log = [this](const std::string& line) { log.push_back(line); };
    }

    TableServer& server() { return server_; }

    int connect() {
        const int connection = ++lastConnection_;
        server_.opened(connection, now);
        return connection;
    }
    int connectBot(BotOptions options) {
        const int connection = connect();
        bots[connection] = std::make_unique<BotSeat>(std::move(options));
        send(connection, bots[connection]->hello());
        return connection;
    }
    // A message from a connection, read by the server when the harness runs.
    void send(int connection, std::string text) {
        pending_.emplace_back(connection, std::move(text));
    }
    void drop(int connection) {
        bots.erase(connection);
        server_.closed(connection, now);
    }

    // Runs until `until()` holds or nothing is left to do; false when it ran out of steps.
    template <class Until>
    bool runUntil(Until until, int mostSteps = 2'000'000) {
        for (int step = 0; step < mostSteps; ++step) {
            deliver();
            if (until()) return true;
            if (!pending_.empty()) {
                auto [connection, text] = std::move(pending_.front());
                pending_.pop_front();
                server_.received(connection, text, now);
            } else if (runAway && !away->waiting.empty()) {
                AwayDecision decision = std::move(away->waiting.front());
                away->waiting.pop_front();
                decision.work();
                decision.done(now);
            } else if (const auto next = server_.nextEvent()) {
                now = std::max(now, *next);
                server_.advanceTo(now);
            } else {
                return until();
            }
        }
        return false;
    }
    bool allBotsDone() const {
        for (const auto& [connection, bot] : bots) {
            if (!bot->done()) return false;
        }
        return true;
    }

    // Sends the replies the bots were kept from sending, in their order.
    void releaseHeld() {
        for (auto& [connection, text] : held) send(connection, std::move(text));
        held.clear();
    }

    double now = 0;
    std::shared_ptr<AwayDecisions> away = std::make_shared<AwayDecisions>();
    bool runAway = true;
    // A bot's reply for which this gives true is kept in `held` instead of being sent: a
    // person slow to answer.
    std::function<bool(int connection, const std::string& reply)> holdReply;
    std::vector<std::pair<int, std::string>> held;
    std::map<int, std::vector<std::string>> received;  // what each connection was sent
    std::map<int, std::unique_ptr<BotSeat>> bots;
    std::map<std::string, Table*> tables;
    std::vector<std::string> log;
    long tableMessages = 0;             // the table messages checked
    std::vector<std::string> leaks;     // "seat k was sent card c"
    std::map<int, std::string> codeOf;  // the table each connection sits at

private:
    static ServerOptions withDefaults(ServerOptions options, std::shared_ptr<AwayDecisions> away) {
        if (away) {
            options.computeAway = [away](std::function<void()> work,
                                         std::function<void(double)> done) {
                away->waiting.push_back({std::move(work), std::move(done)});
                ++away->handed;
                return true;
            };
        }
        auto random = std::make_shared<SeededRandom>(7);
        if (!options.draw) options.draw = [random](int n) { return randomWhole(*random, n) - 1; };
        if (!options.seed)
            options.seed = [random] {
                return static_cast<std::uint64_t>(randomWhole(*random, 1'000'000));
            };
        return options;
    }

    void deliver() {
        for (Outgoing& out : server_.takeOutbox()) {
            check(out);
            received[out.connection].push_back(out.text);
            const auto bot = bots.find(out.connection);
            if (bot == bots.end()) continue;
            for (std::string& reply : bot->second->receive(out.text)) {
                if (holdReply && holdReply(out.connection, reply))
                    held.emplace_back(out.connection, std::move(reply));
                else
                    send(out.connection, std::move(reply));
            }
        }
        for (const int connection : server_.takeClosing()) server_.closed(connection, now);
    }
    // Notes where each connection sits, and checks each table message against its table.
    void check(const Outgoing& out) {
        const nlohmann::json message = nlohmann::json::parse(out.text);
        if (message["type"] == "seated") codeOf[out.connection] = message["code"];
        if (message["type"] != "table") return;
        const auto table = tables.find(codeOf[out.connection]);
        if (table == tables.end()) return;
        ++tableMessages;
        const int seat = message["seat"];
        const std::set<std::string> texts = textsOf(message["state"]);
        for (const std::string& card : hiddenFrom(table->second->state(), seat)) {
            if (texts.count(card) != 0)
                leaks.push_back("seat " + std::to_string(seat) + " was sent " + card);
        }
    }

    TableServer server_;
    int lastConnection_ = 0;
    std::deque<std::pair<int, std::string>> pending_;
};

}  // namespace varnel::net::testing
