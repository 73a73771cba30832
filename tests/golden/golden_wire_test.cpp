// Golden records of what leaves the game for good: the "table" message the server sends each
// seat (wire/<state>.txt) and the kept game file the window writes (kept/<state>.txt), at four
// states of one hand of a table of four people who play as the numbered rules would: the deal
// (the first bid asked), mid-bid (two bids made), mid-trick (two cards of the third trick down)
// and the result (the hand scored). Each is written one value a line, so that a change reads
// in review as the lines it changes, under the protocol version (net/client_message.h) or the
// kept game's version (game/json/kept_game.h) it was made with.
//
// A change of what a client receives needs a new protocol version, and a change of what a kept
// game holds a new kept game version (with a reader of the old one). Renew the records in one
// command and commit the changed files:
//   ./scripts/renew-golden.sh
// (it builds the golden tests in build/ and runs `VARNEL_RENEW_GOLDEN=1 ctest --preset default
// -R Golden`: with that variable the tests write the files under tests/golden/ instead of
// comparing with them).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "game/json/kept_game.h"
#include "net/client_message.h"
#include "net/seat_choice.h"
#include "net/server_table.h"
#include "tests/golden/golden_files.h"

namespace varnel::golden {
namespace {

using nlohmann::json;

constexpr std::uint64_t kSeed = 3;

// One value a line: an object's members each under its path, an array of objects or arrays
// one element a line (a journal's events), any other value as its JSON.
void flatten(const json& value, const std::string& path, std::vector<std::string>& lines) {
    if (value.is_object() && !value.empty()) {
        for (const auto& [key, item] : value.items()) {
            flatten(item, path.empty() ? key : path + "." + key, lines);
        }
    } else if (value.is_array() && !value.empty() && value[0].is_structured()) {
        for (std::size_t i = 0; i < value.size(); ++i) {
            lines.push_back(path + "[" + std::to_string(i) + "] " + value[i].dump());
        }
    } else {
        lines.push_back(path + " " + value.dump());
    }
}

std::vector<std::string> flattened(const json& value, const std::string& prefix) {
    std::vector<std::string> lines;
    flatten(value, prefix, lines);
    return lines;
}

// One state of the hand: each person's last table message and the kept game.
struct Captured {
    std::string name;
    std::string about;
    std::string seats[5];
    std::string kept;
};

// Plays the hand, each seat making the rules' move as soon as it is asked, and takes the four
// states on the way.
std::vector<Captured> playOneHand() {
    net::LobbyTable plan;
    for (int p = 1; p <= kPlayers; ++p) {
        plan.seats[static_cast<std::size_t>(p)].kind = net::SeatKind::Person;
    }
    net::ServerTable table(plan, kSeed, 0.0);
    table.table().keepJournal();
    std::vector<Captured> captured;
    std::string last[5];
    const auto capture = [&](const char* name, const char* about) {
        Captured c{name, about, {}, {}};
        for (int p = 1; p <= kPlayers; ++p) c.seats[p] = last[p];
        const Journal* journal = table.table().journal();
        if (journal != nullptr) c.kept = keptGameText(*journal, table.state());
        captured.push_back(std::move(c));
    };
    EXPECT_EQ(table.receive(1, net::StartTable{}), "");
    int bids = 0, plays = 0;
    for (int step = 0; step < 10000; ++step) {
        for (const net::SeatMessage& m : table.takeOutbox()) {
            if (json::parse(m.text).at("type") == "table") last[m.seat] = m.text;
        }
        if (table.handScored()) {
            capture("result", "the hand scored, the result on show");
            break;
        }
        int seat = 0;
        net::Asked asked;
        for (int p = 1; p <= kPlayers && seat == 0 && !table.table().messageOpen(); ++p) {
            asked = table.asked(p);
            if (asked.bid || asked.trump || asked.play) seat = p;
        }
        if (seat == 0) {
            const std::optional<double> next = table.nextEvent();
            if (!next) break;
            table.advanceTo(*next);
            continue;
        }
        if (asked.bid && bids == 0) capture("deal", "the cards dealt, the first bid asked");
        if (asked.bid && bids == 2) capture("mid-bid", "two bids made, the third asked");
        if (asked.play && plays == 10) {
            capture("mid-trick", "two cards of the third trick down, the third asked");
        }
        const std::optional<net::ClientMessage> move = net::rulesChoice(table.state(), seat, asked);
        if (!move) break;
        EXPECT_EQ(table.receive(seat, *move), "") << "seat " << seat;
        bids += asked.bid;
        plays += asked.play;
    }
    EXPECT_EQ(captured.size(), 4u) << "the hand did not reach every state";
    return captured;
}

// A record's lines of values, each with its line in the file.
struct RecordLine {
    int line;
    std::string text;
};

// The first value that differs, with the line of the record it is on; "" for none.
std::string firstDifference(const std::vector<std::string>& now,
                            const std::vector<RecordLine>& recorded) {
    for (std::size_t i = 0; i < std::max(now.size(), recorded.size()); ++i) {
        const std::string is = i < now.size() ? now[i] : "(none)";
        const std::string was = i < recorded.size() ? recorded[i].text : "(none)";
        if (is != was) {
            const int line = i < recorded.size() ? recorded[i].line : recorded.back().line + 1;
            return "the first line that differs is line " + std::to_string(line) +
                   " of the record:\n  now:      " + is + "\n  recorded: " + was + "\n";
        }
    }
    return {};
}

struct Versioned {
    const char* key;       // the version's key in the record
    int version;           // this build's
    const char* name;      // the version's name, for the message
    const char* whatKind;  // what changed
    const char* where;     // where the version is raised
};

// Compares the lines with the record under tests/golden/`file`, or writes the record when
// renewing.
void checkRecord(const std::string& file, const std::string& about,
                 const std::vector<std::string>& lines, const Versioned& v) {
    std::string body;
    for (const std::string& line : lines) body += line + "\n";
    const std::string versionLine = std::string(v.key) + " " + std::to_string(v.version);
    if (renewing()) {
        const std::string text = "# " + about +
                                 "\n# Written by tests/golden/golden_wire_test; renew with "
                                 "./scripts/renew-golden.sh\n" +
                                 versionLine + "\n" + body;
        if (!writeGolden(file, text)) ADD_FAILURE() << "Could not write " << goldenPath(file);
        return;
    }
    std::istringstream in(readGolden(file));
    std::string recordedVersion;
    std::vector<RecordLine> recorded;
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        if (line.starts_with("#")) continue;
        if (recordedVersion.empty()) {
            recordedVersion = line;
        } else {
            recorded.push_back({number, line});
        }
    }
    if (recordedVersion.empty()) {
        ADD_FAILURE() << "No record to compare with at tests/golden/" << file << ": make it with "
                      << kRenewCommand;
        return;
    }
    const std::string difference = firstDifference(lines, recorded);
    if (!difference.empty()) {
        ADD_FAILURE() << v.whatKind << " changed: tests/golden/" << file << " (" << about << "), "
                      << difference << "The record was made with " << recordedVersion
                      << ", this build has " << versionLine << ". Such a change needs a new "
                      << v.name << (recordedVersion == versionLine ? " (raise it: " : " (")
                      << v.where << "), and the records renewed: " << kRenewCommand;
    } else if (recordedVersion != versionLine) {
        ADD_FAILURE() << "tests/golden/" << file << " was made with " << recordedVersion
                      << ", this build has " << versionLine
                      << ": renew the records so that they name it: " << kRenewCommand;
    }
}

TEST(GoldenWire, EachSeatsTableMessageAsRecorded) {
    for (const Captured& c : playOneHand()) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> lines;
        for (int p = 1; p <= kPlayers; ++p) {
            ASSERT_FALSE(c.seats[p].empty()) << "seat " << p << " was sent no table";
            const std::vector<std::string> seat =
                flattened(json::parse(c.seats[p]), "seat" + std::to_string(p));
            lines.insert(lines.end(), seat.begin(), seat.end());
        }
        checkRecord("wire/" + c.name + ".txt",
                    "The \"table\" message each seat is sent: " + c.about + " (seed " +
                        std::to_string(kSeed) + ", four people)",
                    lines,
                    {"protocol", net::kProtocolVersion, "protocol version",
                     "What a client receives", "kProtocolVersion, net/client_message.h"});
    }
}

TEST(GoldenKeptGame, KeptFileAsRecorded) {
    for (const Captured& c : playOneHand()) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.kept.empty()) << "no journal kept";
        checkRecord(
            "kept/" + c.name + ".txt",
            "The kept game file: " + c.about + " (seed " + std::to_string(kSeed) +
                ", four people at the server's table)",
            flattened(json::parse(c.kept), ""),
            {"kept-game-version", kKeptGameVersion, "kept game version", "What a kept game holds",
             "kKeptGameVersion, game/json/kept_game.h, with a reader of the old one"});
    }
}

}  // namespace
}  // namespace varnel::golden
