// The whole table server, fed a script of connections, messages and time, against what it
// promises:
//
// - it never throws or crashes, whatever the connections say and in whatever order;
// - it only ever writes to a connection that is open, and every text it writes is a JSON
//   object with a "type";
// - a connection it closes is one that is open, and is never written to again.
//
// The input is lines. A line's first byte picks one of four connections; its second is what
// happens: 'o' the connection opens, 'x' it closes, 't' the clock moves on by the third
// byte's value in seconds; anything else sends the rest of the line as a message.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <string_view>

#include "game/base/random_source.h"
#include "net/table_server.h"

namespace {

using namespace varnel::net;

[[noreturn]] void failWith(const std::string& what) {
    std::cerr << "fuzz_table_server: " << what << "\n";
    std::abort();
}

void deliver(TableServer& server, std::set<int>& open, double now) {
    for (const Outgoing& out : server.takeOutbox()) {
        if (open.count(out.connection) == 0) failWith("a message for a connection not open");
        const nlohmann::json message = nlohmann::json::parse(out.text, nullptr, false);
        if (!message.is_object() || !message.contains("type") || !message["type"].is_string())
            failWith("a message that is not a JSON object with a type: " + out.text);
    }
    for (const int connection : server.takeClosing()) {
        if (open.erase(connection) == 0) failWith("a connection closed that is not open");
        server.closed(connection, now);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ServerOptions options;
    options.mostTables = 2;
    auto random = std::make_shared<varnel::SeededRandom>(size);
    options.draw = [random](int n) { return varnel::randomWhole(*random, n) - 1; };
    options.seed = [] { return std::uint64_t{1}; };
    TableServer server(options);
    std::set<int> open;
    double now = 0;

    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::size_t start = 0;
    for (int lines = 0; start < input.size() && lines < 200; ++lines) {
        std::size_t end = input.find('\n', start);
        if (end == std::string_view::npos) end = input.size();
        const std::string_view line = input.substr(start, end - start);
        start = end + 1;
        if (line.size() < 2) continue;
        const int connection = 1 + static_cast<unsigned char>(line[0]) % 4;
        const char what = line[1];
        if (what == 'o') {
            if (open.insert(connection).second) server.opened(connection, now);
        } else if (what == 'x') {
            if (open.erase(connection) != 0) server.closed(connection, now);
        } else if (what == 't') {
            now += line.size() > 2 ? static_cast<unsigned char>(line[2]) : 1;
            server.advanceTo(now);
        } else if (open.count(connection) != 0) {
            server.received(connection, line.substr(2), now);
        }
        deliver(server, open, now);
    }
    // Whatever is left to happen by itself, within a bound.
    for (int step = 0; step < 200; ++step) {
        const auto next = server.nextEvent();
        if (!next) break;
        now = std::max(now, *next);
        server.advanceTo(now);
        deliver(server, open, now);
    }
    return 0;
}
