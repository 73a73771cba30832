#include "net/table_server.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>
#include <nlohmann/json.hpp>
#include <utility>

#include "game/flow/observer.h"
#include "game/flow/table.h"
#include "net/seat_choice.h"

namespace varnel::net {
namespace {

using nlohmann::json;

// The most moves the computer makes for absent people in one go: a seat is asked one thing
// at a time, and the table's own pauses come between its turns.
constexpr int kMostStandInMoves = 8;

// A connection with no seat is closed after this many refusals in a row.
constexpr int kMostRefusalsWithoutASeat = 10;

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point from) {
    return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
}

}  // namespace

struct TableServer::Hosted {
    int hostSeat = 0;
    std::unique_ptr<ServerTable> table;  // none until the host starts the game
    std::array<int, 5> connectionOf{};   // by seat 1..4: its connection, 0 for none
    // By seat: since when (the game's time) its person has been away.
    std::array<std::optional<double>, 5> absentSince{};
    std::optional<double> emptySince;  // the clock's time since when nobody is connected
    int handsLogged = 0;
    std::optional<double> dueAt;  // its time in the server's `due_`
    std::uint64_t serial = 0;     // which opening of its code this table is
    // The computer's decisions of the hand in progress: milliseconds from asking to the answer
    // taken, and of these the work's own.
    std::vector<std::pair<double, double>> decisions;
    int decisionsAway = 0;  // handed to `computeAway` and not back yet
    // By seat: its person came back after the seat's wait ran out, and the computer keeps the
    // seat until the hand in play ends.
    std::array<bool, 5> backAtNextHand{};
};

TableServer::TableServer(ServerOptions options)
    : options_(std::move(options)),
      lobby_(options_.mostTables, options_.draw, options_.codeLetters) {}

TableServer::~TableServer() = default;

int TableServer::startedTables() const {
    return static_cast<int>(std::count_if(
        tables_.begin(), tables_.end(), [](const auto& t) { return t.second->table != nullptr; }));
}

void TableServer::note(const std::string& line) {
    if (log) log(line);
}

void TableServer::say(int connection, const std::string& text) {
    outbox_.push_back({connection, text});
}

void TableServer::refuse(int connection, const std::string& why) {
    say(connection, json{{"type", "error"}, {"text", why}}.dump());
    Connection& c = connections_.at(connection);
    // A seated person's mistakes are answered, never held against the seat. A connection
    // with no seat that is refused again and again is guessing join codes or seat tokens.
    if (!c.code.empty()) return;
    if (++c.refusedInARow >= kMostRefusalsWithoutASeat)
        closeWith(connection, "Too many refused messages: the connection is closed");
}

void TableServer::closeWith(int connection, const std::string& why) {
    Connection& c = connections_.at(connection);
    if (c.closing) return;
    c.closing = true;
    say(connection, json{{"type", "closed"}, {"text", why}}.dump());
    closing_.push_back(connection);
}

void TableServer::opened(int connection, double /*now*/) { connections_[connection] = {}; }

void TableServer::received(int connection, std::string_view text, double now) {
    const auto found = connections_.find(connection);
    if (found == connections_.end() || found->second.closing) return;
    Connection& c = found->second;
    lastNow_ = std::max(lastNow_, now);
    // The allowance is counted in the game's time: at a server run fast for tests and load
    // runs, people's moves come as much faster as the game's pauses.
    if (!c.rate.arrive(gameTime(now))) {
        closeWith(connection, "Too many messages: the connection is closed");
        return;
    }
    const ReadMessage read = readClientMessage(text);
    if (!read.ok()) {
        if (!c.greeted) {
            closeWith(connection, read.refusal());
        } else {
            refuse(connection, read.refusal());
        }
        return;
    }
    const ClientMessage& message = read.message();
    if (!c.greeted) {
        const auto* hello = std::get_if<Hello>(&message);
        if (hello == nullptr) {
            closeWith(connection, "The first message must be a hello");
        } else if (hello->protocol != kProtocolVersion) {
            closeWith(connection, "This server speaks protocol " +
                                      std::to_string(kProtocolVersion) + ", the program protocol " +
                                      std::to_string(hello->protocol) +
                                      ": the same version of Varnel is needed on both sides");
        } else {
            c.greeted = true;
            c.name = hello->name;
            c.refusedInARow = 0;
            say(connection, json{{"type", "welcome"}, {"protocol", kProtocolVersion}}.dump());
        }
        return;
    }
    handle(connection, message, now);
}

void TableServer::handle(int connection, const ClientMessage& message, double now) {
    Connection& c = connections_.at(connection);
    const auto accepted = [&c] { c.refusedInARow = 0; };
    if (std::holds_alternative<Hello>(message)) {
        refuse(connection, "Hello has been said on this connection");
    } else if (const auto* create = std::get_if<CreateTable>(&message)) {
        if (!c.code.empty()) return refuse(connection, "This connection sits at a table already");
        if (std::find(create->seats.begin(), create->seats.end(), SeatKind::Person) ==
            create->seats.end()) {
            return refuse(connection, "A table needs a person's seat for its host");
        }
        const Lobby::Taken taken = lobby_.open(*create, c.name);
        if (!taken.ok()) return refuse(connection, taken.refusal);
        accepted();
        auto hosted = std::make_unique<Hosted>();
        hosted->hostSeat = taken.seat;
        hosted->serial = ++lastSerial_;
        tables_[taken.code] = std::move(hosted);
        std::string seats;
        for (SeatKind kind : create->seats)
            seats += std::string(seats.empty() ? "" : ", ") + seatKindName(kind);
        note("table " + taken.code + ": opened (" + seats + ")");
        sit(connection, taken, true);
    } else if (const auto* join = std::get_if<JoinTable>(&message)) {
        if (!c.code.empty()) return refuse(connection, "This connection sits at a table already");
        const Lobby::Taken taken = lobby_.join(join->code, join->token, c.name);
        if (!taken.ok()) return refuse(connection, taken.refusal);
        accepted();
        const Hosted& t = *tables_.at(taken.code);
        sit(connection, taken, t.hostSeat == taken.seat);
    } else if (std::holds_alternative<CloseTable>(message)) {
        if (c.code.empty()) return refuse(connection, "Join a table first");
        if (c.seat != tables_.at(c.code)->hostSeat)
            return refuse(connection, "Only the host closes the table");
        accepted();
        const std::string code = c.code;  // closing the table lets go of the connection
        note("table " + code + ": closed by its host");
        closeTable(code, "The host closed the table");
    } else if (std::holds_alternative<StartTable>(message)) {
        if (c.code.empty()) return refuse(connection, "Join a table first");
        Hosted& t = *tables_.at(c.code);
        if (t.table) return refuse(connection, "The game has started");
        if (c.seat != t.hostSeat) return refuse(connection, "Only the host starts the game");
        accepted();
        start(connection, now);
    } else {
        if (c.code.empty()) return refuse(connection, "Join a table first");
        Hosted& t = *tables_.at(c.code);
        if (!t.table) return refuse(connection, "The game has not started");
        if (t.backAtNextHand[static_cast<std::size_t>(c.seat)])
            return refuse(connection, "A computer plays this seat until the hand ends");
        // The table's clock catches up first: a pause that has run out is over.
        t.table->advanceTo(gameTime(now));
        const std::string why = t.table->receive(c.seat, message);
        if (!why.empty()) {
            // The refusal is followed by the table as it stands: the client's view may have
            // been behind it.
            refuse(connection, why);
            t.table->resend(c.seat);
            return pump(c.code, t, now);
        }
        accepted();
        pump(c.code, t, now);
    }
}

void TableServer::sit(int connection, const Lobby::Taken& taken, bool host) {
    Connection& c = connections_.at(connection);
    Hosted& t = *tables_.at(taken.code);
    const auto seat = static_cast<std::size_t>(taken.seat);
    // A seat taken back while its old connection is still open: the new one has it.
    if (const int old = t.connectionOf[seat]; old != 0 && old != connection) {
        Connection& was = connections_.at(old);
        was.code.clear();
        was.seat = 0;
        closeWith(old, "This seat was taken back on another connection");
    }
    c.code = taken.code;
    c.seat = taken.seat;
    t.connectionOf[seat] = connection;
    const bool back = t.absentSince[seat].has_value();
    // Back within the seat's wait, or between hands: the seat is the person's at once. Back
    // after a computer took the seat over: the computer ends the hand it plays.
    const bool playedFor = back && gameTime(lastNow_) >= *t.absentSince[seat] + options_.seatGrace;
    t.backAtNextHand[seat] = playedFor && t.table && !t.table->handScored();
    if (!t.backAtNextHand[seat]) t.absentSince[seat].reset();
    t.emptySince.reset();
    if (t.table) {
        t.table->setStandIn(taken.seat, t.backAtNextHand[seat]);
        tellPeople(t);
    }
    say(connection, json{{"type", "seated"},
                         {"code", taken.code},
                         {"seat", taken.seat},
                         {"token", taken.token},
                         {"host", host}}
                        .dump());
    note("table " + taken.code + ": seat " + std::to_string(taken.seat) +
         (back ? " back to " : " taken by ") + json(c.name).dump());
    sendLobby(taken.code);
    if (t.table) t.table->resend(taken.seat);
    // The seat's table goes out at the server's next turn.
    reschedule(taken.code, t, t.table ? std::optional<double>(lastNow_) : std::nullopt);
}

void TableServer::start(int connection, double now) {
    const Connection& c = connections_.at(connection);
    const std::string code = c.code;
    Hosted& t = *tables_.at(code);
    lobby_.start(code);
    const std::uint64_t seed = options_.seed ? options_.seed() : 1;
    t.table = std::make_unique<ServerTable>(*lobby_.find(code), seed, gameTime(now),
                                            awayFor(code, t.serial));
    if (tableStarted) tableStarted(code, t.table->table());
    note("table " + code + ": the game starts");
    tellPeople(t);
    t.table->receive(c.seat, StartTable{});
    sendLobby(code);
    pump(code, t, now);
}

void TableServer::sendLobby(const std::string& code) {
    const LobbyTable* table = lobby_.find(code);
    const auto found = tables_.find(code);
    if (table == nullptr || found == tables_.end()) return;
    const Hosted& t = *found->second;
    json seats = json::array();
    for (int p = 1; p <= 4; ++p) {
        const Seat& seat = table->seats[static_cast<std::size_t>(p)];
        seats.push_back({{"seat", p},
                         {"kind", seatKindName(seat.kind)},
                         {"person", seat.person},
                         {"connected", seat.connected}});
    }
    const std::string text = json{{"type", "lobby"},           {"code", code},
                                  {"name", table->name},       {"host", t.hostSeat},
                                  {"started", table->started}, {"seats", seats}}
                                 .dump();
    for (int p = 1; p <= 4; ++p) {
        if (const int to = t.connectionOf[static_cast<std::size_t>(p)]; to != 0) say(to, text);
    }
}

void TableServer::pump(const std::string& code, Hosted& t, double now) {
    if (!t.table) return reschedule(code, t);
    const double time = gameTime(now);
    for (int round = 0; round < kMostStandInMoves; ++round) {
        t.table->advanceTo(time);
        bool moved = false;
        for (int p = 1; p <= 4; ++p) {
            const auto& since = t.absentSince[static_cast<std::size_t>(p)];
            if (!since || time < *since + options_.seatGrace) continue;
            const std::optional<ClientMessage> move =
                rulesChoice(t.table->state(), p, t.table->asked(p));
            if (move && t.table->receive(p, *move).empty()) moved = true;
        }
        if (!moved) break;
    }
    // A person back after the computer took their seat over has it again once the hand ends.
    if (t.table->handScored()) {
        for (int p = 1; p <= 4; ++p) {
            const auto seat = static_cast<std::size_t>(p);
            if (!t.backAtNextHand[seat]) continue;
            t.backAtNextHand[seat] = false;
            t.absentSince[seat].reset();
            t.table->setStandIn(p, false);
            note("table " + code + ": seat " + std::to_string(p) + " given back");
        }
    }
    for (SeatMessage& message : t.table->takeOutbox()) {
        if (const int to = t.connectionOf[static_cast<std::size_t>(message.seat)]; to != 0) {
            say(to, std::move(message.text));
        }
    }
    if (t.table->handsScored() != t.handsLogged) {
        t.handsLogged = t.table->handsScored();
        note("table " + code + ": hand " + std::to_string(t.handsLogged) + " scored");
        if (!t.decisions.empty()) {
            std::string times;
            for (const auto& [took, worked] : t.decisions) {
                char pair[48];
                std::snprintf(pair, sizeof pair, " %.1f/%.1f", took, worked);
                times += pair;
            }
            note("table " + code + ": expert decisions of hand " + std::to_string(t.handsLogged) +
                 ", ms asked to answered/worked:" + times);
            t.decisions.clear();
        }
    }
    reschedule(code, t);
}

void TableServer::tellPeople(Hosted& t) {
    std::array<bool, 5> present{};
    for (std::size_t p = 1; p <= 4; ++p) present[p] = t.connectionOf[p] != 0;
    t.table->setPeople(t.hostSeat, present);
}

void TableServer::closeTable(const std::string& code, const std::string& why) {
    const auto found = tables_.find(code);
    if (found == tables_.end()) return;
    Hosted& t = *found->second;
    for (const int connection : t.connectionOf) {
        if (connection == 0) continue;
        Connection& c = connections_.at(connection);
        c.code.clear();
        c.seat = 0;
        closeWith(connection, why);
    }
    if (t.dueAt) due_.erase({*t.dueAt, code});
    lobby_.close(code);
    tables_.erase(found);
}

TableServer::Hosted* TableServer::tableOf(const std::string& code, std::uint64_t serial) {
    const auto found = tables_.find(code);
    if (found == tables_.end() || found->second->serial != serial) return nullptr;
    return found->second.get();
}

TableHost::Away TableServer::awayFor(const std::string& code, std::uint64_t serial) {
    return [this, code, serial](std::function<void()> work, std::function<void()> done) {
        const Clock::time_point asked = Clock::now();
        // Written by the work, read once its answer is back on this thread.
        auto worked = std::make_shared<double>(0);
        std::function<void()> timed = [work = std::move(work), worked] {
            const Clock::time_point began = Clock::now();
            work();
            *worked = millisecondsSince(began);
        };
        if (options_.computeAway) {
            // The answer holds the server only through `alive_`, and the table only through
            // its code and serial: whatever closed meanwhile is found gone.
            const bool away = options_.computeAway(
                timed, [this, alive = std::weak_ptr<bool>(alive_), code, serial, asked, worked,
                        done = std::move(done)](double now) {
                    if (alive.expired()) return;
                    computed(code, serial, done, now, millisecondsSince(asked), *worked);
                });
            if (away) {
                if (Hosted* t = tableOf(code, serial)) ++t->decisionsAway;
                return true;
            }
        } else {
            timed();
        }
        if (Hosted* t = tableOf(code, serial))
            t->decisions.emplace_back(millisecondsSince(asked), *worked);
        return false;
    };
}

void TableServer::computed(const std::string& code, std::uint64_t serial,
                           const std::function<void()>& done, double now, double tookMs,
                           double workedMs) {
    lastNow_ = std::max(lastNow_, now);
    Hosted* t = tableOf(code, serial);
    if (t != nullptr) --t->decisionsAway;
    // A table closed meanwhile, or a server stopping, takes nothing: the decision goes unused.
    if (t == nullptr || !t->table || stopped_) return;
    t->decisions.emplace_back(tookMs, workedMs);
    // The table's clock first catches up: the time the decision took comes off the table's
    // pause after it, as it does for a decision made in the call while the clock runs on.
    t->table->advanceTo(gameTime(now));
    done();
    pump(code, *t, now);
}

void TableServer::reschedule(const std::string& code, Hosted& t, std::optional<double> soonest) {
    if (t.dueAt) due_.erase({*t.dueAt, code});
    std::optional<double> next = soonest;
    const auto consider = [&next](double at) { next = next ? std::min(*next, at) : at; };
    if (t.emptySince) consider(*t.emptySince + options_.emptyTableLife);
    if (t.table) {
        if (const std::optional<double> at = t.table->nextEvent()) consider(serverTime(*at));
        // A seat's wait that has run out is played at the table's own turns from then on.
        for (const auto& since : t.absentSince) {
            if (since && *since + options_.seatGrace > gameTime(lastNow_)) {
                consider(serverTime(*since + options_.seatGrace));
            }
        }
    }
    t.dueAt = next;
    if (next) due_.emplace(*next, code);
}

// The server's time at which the game's time `game` has come. Dividing by the speed may fall
// short of it by a rounding step, and a table woken by the clock at that time would find its
// event not yet due and be woken for it again at the same time, for ever on a clock that only
// moves to the next event.
double TableServer::serverTime(double game) const {
    double time = game / options_.speed;
    while (gameTime(time) < game)
        time = std::nextafter(time, std::numeric_limits<double>::infinity());
    return time;
}

void TableServer::closed(int connection, double now) {
    const auto found = connections_.find(connection);
    if (found == connections_.end()) return;
    const Connection c = found->second;
    connections_.erase(found);
    closing_.erase(std::remove(closing_.begin(), closing_.end(), connection), closing_.end());
    if (c.code.empty()) return;
    const auto table = tables_.find(c.code);
    if (table == tables_.end()) return;
    Hosted& t = *table->second;
    const auto seat = static_cast<std::size_t>(c.seat);
    if (t.connectionOf[seat] != connection) return;
    t.connectionOf[seat] = 0;
    // Gone again before the hand it came back for: the seat's wait has run out already.
    if (!t.backAtNextHand[seat]) t.absentSince[seat] = gameTime(now);
    t.backAtNextHand[seat] = false;
    if (t.table) {
        t.table->setStandIn(c.seat, false);
        tellPeople(t);
    }
    lobby_.leave(c.code, c.seat);
    if (std::all_of(t.connectionOf.begin(), t.connectionOf.end(), [](int k) { return k == 0; })) {
        t.emptySince = now;
    }
    note("table " + c.code + ": seat " + std::to_string(c.seat) + " left");
    sendLobby(c.code);
    reschedule(c.code, t);
}

void TableServer::advanceTo(double now) {
    lastNow_ = std::max(lastNow_, now);
    // The tables due by now, each moved on once: a table due again at once waits for the
    // next call.
    std::vector<std::string> due;
    for (auto it = due_.begin(); it != due_.end() && it->first <= now; ++it)
        due.push_back(it->second);
    for (const std::string& code : due) {
        const auto found = tables_.find(code);
        if (found == tables_.end()) continue;
        Hosted& t = *found->second;
        if (t.emptySince && now >= *t.emptySince + options_.emptyTableLife) {
            note("table " + code + ": closed, nobody left at it");
            if (t.dueAt) due_.erase({*t.dueAt, code});
            lobby_.close(code);
            tables_.erase(found);
            continue;
        }
        pump(code, t, now);
    }
}

std::optional<double> TableServer::nextEvent() const {
    if (due_.empty()) return std::nullopt;
    return due_.begin()->first;
}

bool TableServer::nextEventIsHeld() const {
    if (due_.empty()) return false;
    const auto found = tables_.find(due_.begin()->second);
    return found != tables_.end() && heldUp(*found->second);
}

bool TableServer::heldUp(const Hosted& t) const {
    if (t.emptySince) return true;         // the table's life runs out unless someone comes back
    if (t.decisionsAway > 0) return true;  // its time stands still until the answer is in
    if (!t.table) return false;
    const double time = gameTime(lastNow_);
    for (int p = 1; p <= 4; ++p) {
        if (const auto& since = t.absentSince[static_cast<std::size_t>(p)]) {
            if (time < *since + options_.seatGrace) return true;
            continue;
        }
        const Asked asked = t.table->asked(p);
        if ((asked.bid || asked.trump || asked.play) && !t.table->table().messageOpen())
            return true;
    }
    return false;
}

std::vector<Outgoing> TableServer::takeOutbox() { return std::exchange(outbox_, {}); }

std::vector<int> TableServer::takeClosing() { return std::exchange(closing_, {}); }

void TableServer::stop(const std::string& why) {
    stopped_ = true;
    for (const auto& entry : connections_) closeWith(entry.first, why);
}

}  // namespace varnel::net
