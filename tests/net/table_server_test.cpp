#include "net/table_server.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>

#include "net/kept_seats.h"
#include "net/table_client.h"
#include "tests/net/server_harness.h"
#include "tools/sim/hand_check.h"

namespace varnel::net {
namespace {

using nlohmann::json;
using testing::Harness;

std::string lastOfType(const std::vector<std::string>& messages, const std::string& type) {
    for (auto it = messages.rbegin(); it != messages.rend(); ++it) {
        if (json::parse(*it)["type"] == type) return *it;
    }
    return {};
}

std::string textOf(const std::string& message) {
    return message.empty() ? "" : json::parse(message).value("text", "");
}

// Enough steps of the harness for anything a test of a few hands waits for.
constexpr int kSteps = 100'000;

// A person's program on a connection of the harness: its table client reads what the
// connection is sent (call read() as the harness runs) and sends its answers.
struct ClientAt {
    ClientAt(Harness& harness, ClientPlan plan)
        : h(harness), connection(harness.connect()), client(std::move(plan)) {
        h.send(connection, client.hello());
    }
    void read() {
        const std::vector<std::string>& got = h.received[connection];
        for (; done < got.size(); ++done) {
            for (std::string& answer : client.receive(got[done])) h.send(connection, answer);
        }
    }
    void send(const std::string& text) {
        if (!text.empty()) h.send(connection, text);
    }
    bool askedToBid() const { return client.shown("").shown.bidPanel; }
    int count(const std::string& type) const {
        int n = 0;
        for (const std::string& m : h.received[connection]) n += json::parse(m)["type"] == type;
        return n;
    }

    Harness& h;
    int connection;
    TableClient client;
    std::size_t done = 0;
};

ClientPlan hosting(const std::string& name, std::vector<SeatKind> seats) {
    ClientPlan plan;
    plan.name = name;
    plan.tableName = name + "'s table";
    plan.seats = std::move(seats);
    return plan;
}

ClientPlan joining(const std::string& name, const std::string& code, std::string token = {}) {
    ClientPlan plan;
    plan.name = name;
    plan.code = code;
    plan.token = std::move(token);
    return plan;
}

const std::string kHello =
    R"({"type":"hello","protocol":)" + std::to_string(kProtocolVersion) + R"(,"name":"Ann"})";

// A table of four bots: one opens it, three join by its code; the hands are played to the
// end, each checked against the rules, and no seat is sent a card another seat holds.
// VARNEL_NET_HANDS sets how many hands (12 unless given): the secrecy of a long run is
// measured with it.
TEST(TableServer, FourBotsPlayCheckedHandsAndSeeNoOtherHand) {
    const char* asked = std::getenv("VARNEL_NET_HANDS");
    const int hands = asked != nullptr ? std::max(1, std::atoi(asked)) : 12;
    Harness h;
    HandCheck check;
    h.server().tableStarted = [&](const std::string& code, Table& table) {
        h.tables[code] = &table;
        table.addObserver(check);
    };
    const int host = h.connectBot(testing::hostingBot("Ann", hands));
    ASSERT_TRUE(h.runUntil([&] { return !h.bots[host]->code().empty(); }));
    const std::string code = h.bots[host]->code();
    EXPECT_EQ(code.size(), 8u);
    for (const char* name : {"Ben", "Cy", "Di"})
        h.connectBot(testing::joiningBot(name, code, hands));

    ASSERT_TRUE(h.runUntil([&] { return h.allBotsDone(); }));
    for (const auto& [connection, bot] : h.bots) {
        EXPECT_EQ(bot->exitCode(), 0) << bot->why();
        EXPECT_EQ(bot->handsScored(), hands);
        EXPECT_EQ(bot->lastError(), "") << "seat " << bot->seat();
    }
    EXPECT_FALSE(check.failed()) << check.violation() << " in hand " << check.violationHand();
    EXPECT_TRUE(h.leaks.empty()) << h.leaks.front();
    EXPECT_NE(std::find(h.log.begin(), h.log.end(),
                        "table " + code + ": hand " + std::to_string(hands) + " scored"),
              h.log.end());
    if (asked != nullptr)
        std::cout << hands << " hands: " << h.tableMessages << " table messages checked, "
                  << h.leaks.size() << " with another seat's card\n";
    // The names the seats were taken by are on the lobby's plates.
    const json lobby = json::parse(lastOfType(h.received[host], "lobby"));
    EXPECT_EQ(lobby["seats"][2]["person"], "Cy");
    EXPECT_TRUE(lobby["started"]);
}

// A clock that jumps from one of the server's events to the next (as the tests' clocks do)
// plays hands to the end at any speed: each event is due at the time it is woken for, though
// the game's time of a table's pause, divided by the speed, may round below it.
TEST(TableServer, AClockThatJumpsToEachEventPlaysOnAtAnySpeed) {
    for (const double speed : {1.0, 3.0, 7.0, 100.0, 500.0}) {
        ServerOptions options;
        options.speed = speed;
        Harness h(options);
        const int host = h.connectBot(testing::hostingBot("Ann", 2));
        ASSERT_TRUE(h.runUntil([&] { return !h.bots[host]->code().empty(); }));
        for (const char* name : {"Ben", "Cy", "Di"})
            h.connectBot(testing::joiningBot(name, h.bots[host]->code(), 2));
        ASSERT_TRUE(h.runUntil([&] { return h.allBotsDone(); }, 200'000)) << "speed " << speed;
        EXPECT_EQ(h.bots[host]->handsScored(), 2) << "speed " << speed;
    }
}

// A card played while the table announces something (here the reminder that it is this
// seat's turn) is not lost: it is played once the announcement's pause ends.
TEST(TableServer, AMoveMadeDuringAnAnnouncementIsMadeWhenItEnds) {
    Harness h;
    const int host = h.connectBot(testing::hostingBot("Ann", 2));
    ASSERT_TRUE(h.runUntil([&] { return !h.bots[host]->code().empty(); }));
    for (const char* name : {"Ben", "Cy", "Di"})
        h.connectBot(testing::joiningBot(name, h.bots[host]->code(), 2));
    h.holdReply = [&](int connection, const std::string& reply) {
        return connection == host && json::parse(reply)["type"] == "play";
    };
    ASSERT_TRUE(h.runUntil([&] { return !h.held.empty(); }));
    const std::size_t heldAt = h.received[host].size();
    const std::string reminder =
        "It is Player " + std::to_string(h.bots[host]->seat()) + " Turn to Play!";
    // The reminder is up: announced, and the table sent with it says an announcement is on.
    ASSERT_TRUE(h.runUntil([&] {
        const auto& got = h.received[host];
        return std::any_of(got.begin() + std::ptrdiff_t(heldAt), got.end(),
                           [&](const std::string& m) { return textOf(m) == reminder; });
    }));
    h.holdReply = nullptr;
    h.releaseHeld();

    ASSERT_TRUE(h.runUntil([&] { return h.allBotsDone(); }));
    for (const auto& [connection, bot] : h.bots) {
        EXPECT_EQ(bot->exitCode(), 0) << bot->why();
        EXPECT_EQ(bot->lastError(), "") << "seat " << bot->seat();
    }
}

// A bot sent a message it cannot read ends with a line saying so, whatever is wrong with it.
TEST(BotSeat, AMessageOfAnotherShapeEndsTheBot) {
    for (const char* text : {R"({"type":"table"})", R"({"type":"table","panels":[]})",
                             R"({"type":"table","panels":{"play":true},"state":{"Bids":7}})"}) {
        BotSeat bot(testing::hostingBot("Ann", 1));
        EXPECT_TRUE(bot.receive(text).empty()) << text;
        EXPECT_TRUE(bot.done()) << text;
        EXPECT_EQ(bot.exitCode(), 1);
        EXPECT_EQ(bot.why(), "The server sent a table this program cannot read");
    }
    for (const char* text : {R"([1,2])", R"({"type":7})", R"({"type":"seated","code":7})",
                             R"({"type":"error","text":["x"]})"}) {
        BotSeat bot(testing::hostingBot("Ann", 1));
        EXPECT_TRUE(bot.receive(text).empty()) << text;
        EXPECT_EQ(bot.why(), "The server sent a message this program cannot read") << text;
    }
    BotSeat host(testing::hostingBot("Ann", 1));
    host.receive(R"({"type":"seated","code":"ACDEFGHJ","seat":1,"token":"t","host":true})");
    EXPECT_TRUE(host.receive(R"({"type":"lobby","started":false,"seats":5})").empty());
    EXPECT_EQ(host.why(), "The server sent a message this program cannot read");
}

// The first message must be a hello in this program's protocol; anything else closes the
// connection with one line saying why.
TEST(TableServer, TheFirstMessageIsAHelloInTheSameProtocol) {
    const struct {
        std::string first;
        std::string said;
    } cases[] = {
        {R"({"type":"join","code":"ACDEFGHJ","token":""})", "The first message must be a hello"},
        {R"({"type":"hello","protocol":1,"name":"Ann"})",
         "This server speaks protocol 2, the program protocol 1: the same version of Varnel is "
         "needed on both sides"},
        {"not json", ""},
    };
    for (const auto& c : cases) {
        Harness h;
        const int connection = h.connect();
        h.send(connection, c.first);
        h.runUntil([] { return false; }, 10);
        ASSERT_EQ(h.received[connection].size(), 1u) << c.first;
        const json reply = json::parse(h.received[connection][0]);
        EXPECT_EQ(reply["type"], "closed") << c.first;
        if (!c.said.empty()) {
            EXPECT_EQ(reply["text"], c.said);
        }
        EXPECT_EQ(h.server().connections(), 0) << "closed after its reply";
    }
}

// The host alone starts; the seats still empty then go to computer players, and nobody new
// sits down after the start.
TEST(TableServer, TheHostStartsWithComputersInTheEmptySeats) {
    Harness h;
    const int host = h.connect(), guest = h.connect(), late = h.connect();
    for (const int c : {host, guest, late}) h.send(c, kHello);
    h.send(host,
           R"({"type":"create","name":"Friday","seats":["person","person","person","expert"]})");
    h.runUntil([] { return false; }, 100);
    const std::string code = json::parse(lastOfType(h.received[host], "seated"))["code"];
    h.send(guest, R"({"type":"join","code":")" + code + R"(","token":""})");
    h.send(guest, R"({"type":"start"})");
    h.send(host, R"({"type":"start"})");
    h.send(late, R"({"type":"join","code":")" + code + R"(","token":""})");
    h.send(host, R"({"type":"start"})");
    h.runUntil([] { return false; }, 100);

    EXPECT_EQ(json::parse(lastOfType(h.received[guest], "seated"))["seat"], 2);
    const std::vector<std::string>& guestSaw = h.received[guest];
    EXPECT_NE(std::find_if(guestSaw.begin(), guestSaw.end(),
                           [](const std::string& m) {
                               return textOf(m) == "Only the host starts the game";
                           }),
              guestSaw.end());
    EXPECT_EQ(textOf(lastOfType(h.received[late], "error")), "The game at this table has started");
    EXPECT_EQ(textOf(lastOfType(h.received[host], "error")), "The game has started");
    const json lobby = json::parse(lastOfType(h.received[host], "lobby"));
    EXPECT_TRUE(lobby["started"]);
    EXPECT_EQ(lobby["seats"][2]["kind"], "standard") << "the empty person's seat";
    EXPECT_EQ(lobby["seats"][3]["kind"], "expert");
    ASSERT_EQ(h.tables.size(), 1u);
    const TableState& s = h.tables.begin()->second->state();
    EXPECT_TRUE(s.personSeat[1] && s.personSeat[2]);
    EXPECT_FALSE(s.personSeat[3] || s.personSeat[4]);
}

// A person who leaves is played by the computer once the seat's wait runs out, and takes the
// seat back with its token on a new connection, where the table is sent again.
TEST(TableServer, AnAbsentPersonIsPlayedForAndGetsTheSeatBack) {
    Harness h;
    const int host = h.connectBot(testing::hostingBot("Ann", 4, 2));
    ASSERT_TRUE(h.runUntil([&] { return !h.bots[host]->code().empty(); }));
    const std::string code = h.bots[host]->code();
    const int guest = h.connectBot(testing::joiningBot("Ben", code, 4));
    ASSERT_TRUE(h.runUntil([&] { return h.bots[host]->handsScored() == 1; }));
    const std::string token = h.bots[guest]->token();
    const int seat = h.bots[guest]->seat();
    const double left = h.now;
    h.drop(guest);

    // The host plays on: the absent seat's turns are taken for it after its wait.
    ASSERT_TRUE(h.runUntil([&] { return h.bots[host]->handsScored() == 3; }));
    EXPECT_GE(h.now, left + 30);
    EXPECT_NE(std::find(h.log.begin(), h.log.end(), "table " + code + ": seat 2 left"),
              h.log.end());

    const int back = h.connect();
    h.send(back, R"({"type":"hello","protocol":2,"name":"Ben"})");
    h.send(back, R"({"type":"join","code":")" + code + R"(","token":")" + token + R"("})");
    h.runUntil([&] { return !lastOfType(h.received[back], "table").empty(); }, 1000);
    const json seated = json::parse(lastOfType(h.received[back], "seated"));
    EXPECT_EQ(seated["seat"], seat);
    EXPECT_EQ(seated["token"], token);
    EXPECT_FALSE(lastOfType(h.received[back], "table").empty()) << "the table is sent again";
    EXPECT_NE(std::find(h.log.begin(), h.log.end(), "table " + code + ": seat 2 back to \"Ben\""),
              h.log.end());
    EXPECT_TRUE(h.leaks.empty());
}

// A person's refused moves, many in a row as a hurried person clicks, are each answered and
// keep the seat; a flood of messages still closes the connection.
TEST(TableServer, ASeatedPersonsRefusedMovesKeepTheSeatAndAFloodDoesNot) {
    Harness h;
    ClientAt ann(h, hosting("Ann", {SeatKind::Person, SeatKind::Standard, SeatKind::Standard,
                                    SeatKind::Standard}));
    ASSERT_TRUE(h.runUntil(
        [&] {
            ann.read();
            return ann.client.seat() != 0;
        },
        kSteps));
    ann.send(ann.client.startClicked());
    ASSERT_TRUE(h.runUntil(
        [&] {
            ann.read();
            return ann.askedToBid();
        },
        kSteps));
    const std::string refused[] = {R"({"type":"deal"})", R"({"type":"trump","suit":2})",
                                   R"({"type":"play","card":"14s"})", R"({"type":"start"})"};
    for (int k = 0; k < 30; ++k) ann.send(refused[k % 4]);
    ASSERT_TRUE(h.runUntil(
        [&] {
            ann.read();
            return ann.count("error") == 30;
        },
        10'000));
    EXPECT_EQ(ann.count("closed"), 0);
    EXPECT_FALSE(ann.client.closed());
    // The seat is still hers: her pass is taken.
    ann.client.chooseBid(kPassOption);
    ann.send(ann.client.okClicked(0));
    ASSERT_TRUE(h.runUntil(
        [&] {
            ann.read();
            return !ann.askedToBid();
        },
        kSteps));
    EXPECT_EQ(ann.count("error"), 30);

    for (int k = 0; k < 100; ++k) ann.send(R"({"type":"deal"})");
    ASSERT_TRUE(h.runUntil(
        [&] {
            ann.read();
            return ann.client.closed();
        },
        10'000));
    EXPECT_EQ(ann.client.closedWhy(), "Too many messages: the connection is closed");
}

// The host closes the table: every guest is told so and let go, and the table is gone; a
// guest may not close it.
TEST(TableServer, TheHostsCloseIsToldToEveryGuest) {
    Harness h;
    ClientAt ann(h, hosting("Ann", {SeatKind::Person, SeatKind::Person, SeatKind::Person,
                                    SeatKind::Standard}));
    ASSERT_TRUE(h.runUntil(
        [&] {
            ann.read();
            return !ann.client.code().empty();
        },
        kSteps));
    ClientAt bo(h, joining("Bo", ann.client.code()));
    ClientAt cy(h, joining("Cy", ann.client.code()));
    ASSERT_TRUE(h.runUntil(
        [&] {
            bo.read();
            cy.read();
            return cy.client.seat() != 0;
        },
        kSteps));
    ann.send(ann.client.startClicked());
    ASSERT_TRUE(h.runUntil(
        [&] {
            ann.read();
            bo.read();
            return bo.client.started();
        },
        kSteps));
    EXPECT_EQ(bo.client.closeClicked(), "") << "a guest's window offers no close of the table";
    bo.send(R"({"type":"close"})");
    ASSERT_TRUE(h.runUntil(
        [&] {
            bo.read();
            return bo.count("error") == 1;
        },
        kSteps));
    EXPECT_EQ(bo.client.lastError(), "Only the host closes the table");

    ann.send(ann.client.closeClicked());
    ASSERT_TRUE(h.runUntil(
        [&] {
            ann.read();
            bo.read();
            cy.read();
            return bo.client.closed() && cy.client.closed();
        },
        kSteps));
    EXPECT_EQ(bo.client.closedWhy(), "The host closed the table");
    EXPECT_EQ(cy.client.closedWhy(), "The host closed the table");
    h.runUntil([] { return false; }, 100);
    EXPECT_EQ(h.server().tables(), 0);
    EXPECT_EQ(h.server().connections(), 0);
    EXPECT_FALSE(h.server().nextEvent());
}

// A person whose program was killed starts it again: the token it kept in its file takes the
// seat back, at once within the seat's wait, and after it, once the computer has ended the
// hand it plays for them.
TEST(TableServer, ASeatIsTakenBackByTheTokenKeptInItsFile) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        ("varnel-kept-seats-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    std::filesystem::remove_all(dir);
    const std::string server = "127.0.0.1:47011";
    Harness h;
    const int host = h.connectBot(testing::hostingBot("Ann", 100, 2));
    ASSERT_TRUE(h.runUntil([&] { return !h.bots[host]->code().empty(); }));
    const std::string code = h.bots[host]->code();

    // Bo's program keeps its seat's token once seated, and is killed at his bid.
    auto bo = std::make_unique<ClientAt>(h, joining("Bo", code));
    ASSERT_TRUE(h.runUntil(
        [&] {
            bo->read();
            return bo->askedToBid();
        },
        kSteps));
    const int seat = bo->client.seat();
    ASSERT_EQ(keepSeatToken(dir.string(), server, code, bo->client.token()), "");
    const auto restart = [&] {
        h.drop(bo->connection);
        const std::string kept = keptSeatToken(dir.string(), server, code);
        EXPECT_EQ(kept, bo->client.token());
        bo = std::make_unique<ClientAt>(h, joining("Bo", code, kept));
    };

    // Back within the wait: the seat is his at once, his bid still asked.
    restart();
    ASSERT_TRUE(h.runUntil(
        [&] {
            bo->read();
            return bo->client.seat() != 0;
        },
        kSteps));
    EXPECT_EQ(bo->client.seat(), seat);
    ASSERT_TRUE(h.runUntil(
        [&] {
            bo->read();
            return bo->askedToBid();
        },
        kSteps));
    EXPECT_FALSE(bo->client.keptByComputer());

    // Back after it, mid-hand: the computer ends the hand, and the next is his.
    const double left = h.now;
    h.drop(bo->connection);
    const Table& table = *h.tables.at(code);
    ASSERT_TRUE(h.runUntil([&] { return h.now >= left + ServerOptions{}.seatGrace; }));
    ASSERT_FALSE(table.state().shown.resultPanel) << "the hand is still in play";
    bo = std::make_unique<ClientAt>(h,
                                    joining("Bo", code, keptSeatToken(dir.string(), server, code)));
    ASSERT_TRUE(h.runUntil(
        [&] {
            bo->read();
            return bo->client.keptByComputer();
        },
        kSteps));
    EXPECT_EQ(bo->client.seat(), seat);
    bo->send(R"({"type":"bid","bid":0})");
    ASSERT_TRUE(h.runUntil(
        [&] {
            bo->read();
            return !bo->client.lastError().empty();
        },
        kSteps));
    EXPECT_EQ(bo->client.lastError(), "A computer plays this seat until the hand ends");
    ASSERT_TRUE(h.runUntil(
        [&] {
            bo->read();
            return !bo->client.keptByComputer();
        },
        kSteps));
    EXPECT_TRUE(table.state().shown.resultPanel) << "given back as the hand ends";
    EXPECT_NE(std::find(h.log.begin(), h.log.end(),
                        "table " + code + ": seat " + std::to_string(seat) + " given back"),
              h.log.end());
    ASSERT_TRUE(h.runUntil(
        [&] {
            bo->read();
            return bo->askedToBid();
        },
        kSteps));
    EXPECT_FALSE(bo->client.keptByComputer());
    EXPECT_TRUE(h.leaks.empty());
    std::filesystem::remove_all(dir);
}

// A table whose people have all gone is kept for them to come back, then closed: an
// always-on server does not keep every table it ever had.
TEST(TableServer, ATableEveryoneLeftIsClosedOnceItsLifeRunsOut) {
    Harness h;
    const int host = h.connectBot(testing::hostingBot("Ann", 100, 1));
    ASSERT_TRUE(h.runUntil([&] { return h.bots[host]->handsScored() == 1; }));
    const std::string code = h.bots[host]->code();
    const std::string token = h.bots[host]->token();
    const double left = h.now;
    h.drop(host);
    const std::string closed = "table " + code + ": closed, nobody left at it";
    const auto isClosed = [&] {
        return std::find(h.log.begin(), h.log.end(), closed) != h.log.end();
    };

    ASSERT_TRUE(h.runUntil(isClosed));
    EXPECT_GE(h.now, left + ServerOptions{}.emptyTableLife);
    EXPECT_FALSE(h.server().nextEvent()) << "nothing left to wake for";
    const int back = h.connect();
    h.send(back, kHello);
    h.send(back, R"({"type":"join","code":")" + code + R"(","token":")" + token + R"("})");
    h.runUntil([] { return false; }, 100);
    EXPECT_EQ(textOf(lastOfType(h.received[back], "error")), "No table has this join code");
}

// Hostile messages are refused and change nothing; a flood, or a run of refusals on a
// connection with no seat, closes the connection; ten thousand joins with wrong codes are refused,
// ten to a connection; the table being played meanwhile plays on to its end.
TEST(TableServer, HostileMessagesAreRefusedWhileAnotherTablePlaysOn) {
    Harness h;
    const int host = h.connectBot(testing::hostingBot("Ann", 3));
    ASSERT_TRUE(h.runUntil([&] { return !h.bots[host]->code().empty(); }));
    const std::string code = h.bots[host]->code();
    for (const char* name : {"Ben", "Cy", "Di"}) h.connectBot(testing::joiningBot(name, code, 3));

    const int rogue = h.connect();
    h.send(rogue, kHello);
    h.send(rogue,
           R"({"type":"create","name":"x","seats":["person","standard","standard","standard"]})");
    const std::string hostile[] = {
        R"({"type":"bid","bid":9})",
        R"({"type":"play","card":"12s"})",
        R"({"type":"trump","suit":2})",
        R"({"type":"deal"})",
        R"({"type":"play","card":"10h","seat":3})",
        std::string(1 << 20, 'x'),
        "{\"type\":\"hello\",\"protocol\":2,\"name\":\"\xc3\x28\"}",
    };
    for (const std::string& text : hostile) h.send(rogue, text);
    h.runUntil([] { return false; }, 200);
    int errors = 0;
    for (const std::string& m : h.received[rogue]) errors += json::parse(m)["type"] == "error";
    EXPECT_EQ(errors, 7);

    // A flood: beyond the allowance the connection is closed.
    const int flood = h.connect();
    h.send(flood, kHello);
    for (int k = 0; k < 100; ++k) h.send(flood, R"({"type":"deal"})");
    h.runUntil([] { return false; }, 300);
    EXPECT_EQ(textOf(h.received[flood].back()),
              "Too many refused messages: the connection is closed");

    // Ten thousand wrong codes: each connection is refused ten times, then closed.
    int refused = 0, closedConnections = 0;
    for (int c = 0; c < 1000; ++c) {
        const int guesser = h.connect();
        h.send(guesser, kHello);
        for (int k = 0; k < 10; ++k) {
            h.send(guesser, R"({"type":"join","code":"AAAAAAAA","token":""})");
        }
        h.runUntil([] { return false; }, 12);
        for (const std::string& m : h.received[guesser]) {
            refused += textOf(m) == "No table has this join code";
            closedConnections += json::parse(m)["type"] == "closed";
        }
    }
    EXPECT_EQ(refused, 10'000);
    EXPECT_EQ(closedConnections, 1000);

    ASSERT_TRUE(h.runUntil([&] { return h.allBotsDone(); }));
    for (const auto& [connection, bot] : h.bots) EXPECT_EQ(bot->exitCode(), 0) << bot->why();
    EXPECT_EQ(h.server().tables(), 2);
}

}  // namespace
}  // namespace varnel::net
