#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "net/lobby.h"
#include "net/message_rate.h"
#include "net/server_table.h"

namespace varnel {
class Table;
}

namespace varnel::net {

// A message for one connection.
struct Outgoing {
    int connection = 0;
    std::string text;
};

struct ServerOptions {
    int mostTables = 100;
    // The game's time runs `speed` times as fast as the clock: its pauses, and the time an
    // absent person's seat waits for them, are divided by it (tests and load runs).
    double speed = 1;
    // Seconds of the game's time an absent person's seat waits before a computer player
    // plays it for them.
    double seatGrace = 30;
    // Seconds of the clock a table stays with nobody connected before it closes.
    double emptyTableLife = 600;
    // `draw(n)`: a whole number 0..n-1 for the join codes and seat tokens; `seed()`: a new
    // table's deal seed. Both from the system's source of randomness in the real server.
    std::function<int(int)> draw;
    std::function<std::uint64_t()> seed;
    // The letters the server's join codes start with ("" for any): each of several servers
    // behind one proxy makes codes of its own first letters, by which the proxy routes.
    std::string codeLetters;
    // Runs `work`, a computer player's decision that touches nothing of the server's, away
    // from the thread that calls the server, and then `done(now)` back on that thread with the
    // clock's time, never within this call: answers true. It may drop `done` when the server
    // is going away. Answers
    // false when it has run the work in the call instead, and calls nothing. None: every
    // decision runs in the call, and the server's other tables wait for it.
    std::function<bool(std::function<void()> work, std::function<void(double now)> done)>
        computeAway;
};

// The table server without its transport: connections come and go, send texts and are sent
// texts; it keeps the lobby and plays the tables. Every time is in seconds of a clock that
// never goes back; the transport calls advanceTo() by nextEvent() and sends what
// takeOutbox() gives, then closes what takeClosing() names.
//
// The server's messages, each a JSON object with a "type":
// - "welcome" {protocol}: the hello was taken;
// - "error" {text}: a message refused, nothing changed;
// - "closed" {text}: the last message before the server closes the connection;
// - "seated" {code, seat, token, host}: the connection sits in this seat;
// - "lobby" {code, name, host, started, seats: [{seat, kind, person, connected}]};
// - "table" and "announce": the table as the seat sees it, and its announcements. A table's
//   "panels" say what the seat is asked for ("bid", "trump", "play"), whether the result is
//   up ("result") and the seat may deal the next hand ("deal": the seat whose turn it is to
//   deal, or the host), whether "start" is on show, and "standIn": a computer keeps the seat
//   until the hand in play ends (its person came back after the seat's wait ran out).
//
// A seat's token takes the seat back on a new connection, however long its person was away,
// as long as the table lasts: at once within the seat's wait or between hands, otherwise at
// the end of the hand the computer plays. The host's "close" ends the table: everyone at it is
// sent "closed" ("The host closed the table") and let go. A connection is closed when it sends
// beyond its allowance of messages a second; a seated person's refused moves are answered and
// never close it, while a connection with no seat is closed after ten refusals in a row.
class TableServer {
public:
    explicit TableServer(ServerOptions options);
    ~TableServer();

    void opened(int connection, double now);
    void received(int connection, std::string_view text, double now);
    void closed(int connection, double now);
    // Moves every table on to `now`: their pauses, the absent seats played by a computer, the
    // tables left empty closed.
    void advanceTo(double now);
    // When the server next has something to do by itself; none while it only waits for people.
    std::optional<double> nextEvent() const;
    // Whether the server's next event is a table's that a person holds up: a seat asked for a
    // move while no announcement is up, a person away whose seat the computer does not play
    // yet, or a table everyone has left; or a table whose computer's decision handed to
    // `computeAway` is not back yet. That event may then be a deadline of people (the
    // reminder, the bid given up, the seat played for them, the table closed), which a test on
    // a clock of its own moves to only when it means to; the other tables' events, all
    // before it, may come meanwhile.
    bool nextEventIsHeld() const;

    std::vector<Outgoing> takeOutbox();
    // The connections to close once their last messages are sent.
    std::vector<int> takeClosing();

    // Says `why` to every connection and closes them all: the server is stopping. A decision
    // that comes back after this is not taken.
    void stop(const std::string& why);

    int tables() const { return static_cast<int>(tables_.size()); }
    int startedTables() const;
    int connections() const { return static_cast<int>(connections_.size()); }

    // Told of each table as its game starts (the tests check its hands), and of each line of
    // the server's log.
    std::function<void(const std::string& code, Table& table)> tableStarted;
    std::function<void(const std::string& line)> log;

private:
    struct Connection {
        bool greeted = false;
        std::string name;
        std::string code;  // the table it sits at, "" for none
        int seat = 0;
        bool closing = false;  // told why, and to be closed
        MessageRate rate;
        int refusedInARow = 0;  // refusals since the last message taken, while seatless
    };
    struct Hosted;

    double gameTime(double now) const { return now * options_.speed; }
    double serverTime(double game) const;
    bool heldUp(const Hosted& table) const;
    void say(int connection, const std::string& text);
    void refuse(int connection, const std::string& why);
    void closeWith(int connection, const std::string& why);
    void handle(int connection, const ClientMessage& message, double now);
    void sit(int connection, const Lobby::Taken& taken, bool host);
    void start(int connection, double now);
    void sendLobby(const std::string& code);
    void pump(const std::string& code, Hosted& table, double now);
    // Says `why` to everyone at the table, lets them go and forgets the table.
    void closeTable(const std::string& code, const std::string& why);
    // Tells the table who is connected and who hosts it.
    void tellPeople(Hosted& table);
    // How a table hands its computer players' decisions to `computeAway`, timing them.
    TableHost::Away awayFor(const std::string& code, std::uint64_t serial);
    // A decision handed away has come back: the table, if it is still the same one, takes it.
    void computed(const std::string& code, std::uint64_t serial, const std::function<void()>& done,
                  double now, double tookMs, double workedMs);
    Hosted* tableOf(const std::string& code, std::uint64_t serial);
    // Files the table under the time it next has something to do by itself, if any, or
    // `soonest` when that comes first.
    void reschedule(const std::string& code, Hosted& table,
                    std::optional<double> soonest = std::nullopt);
    void note(const std::string& line);

    ServerOptions options_;
    Lobby lobby_;
    std::map<int, Connection> connections_;
    std::map<std::string, std::unique_ptr<Hosted>> tables_;
    // The tables by the clock's time they next have something to do: the server's next event
    // and the tables due at a time are found without going through every table.
    std::set<std::pair<double, std::string>> due_;
    std::vector<Outgoing> outbox_;
    std::vector<int> closing_;
    double lastNow_ = 0;            // the latest time the server was told
    std::uint64_t lastSerial_ = 0;  // numbers the tables opened: a code may come again
    bool stopped_ = false;          // told every connection it is stopping
    // Watched by the decisions handed away: once it is gone, their answers find no server.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace varnel::net
