// varnel-load: many tables of bots against one table server, in one process, and the time from
// each move a bot sends to the table that shows it.
//
//   varnel-load --server ws://127.0.0.1:P --tables N --hands H [--expert] [--expert-seat]
//               [--seconds S] [--open-rate T] [--server-pid PID]
//
// Each table has a hosting bot (a new table of four people's seats) and three bots that join
// it by its code; with --expert-seat the table's fourth seat is the server's expert computer
// player, and two bots join. (--expert has the bots play their cards as the expert does, in
// this process.) A move's latency is the time, on this process's steady clock, from sending
// a bid, a trump or a card to the next "table" message that seat receives. With --server-pid
// the server's resident memory and CPU time are read from /proc at the start, once every
// table is playing, and at the end.

#include <QAbstractSocket>
#include <QCoreApplication>
#include <QTimer>
#include <QUrl>
#include <QWebSocket>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "net/bot_seat.h"
#include "net/qt/epoll_dispatcher.h"

namespace {

using Clock = std::chrono::steady_clock;
using varnel::net::BotOptions;
using varnel::net::BotSeat;

struct Options {
    QUrl server;
    int tables = 1000;
    int hands = 20;
    bool expert = false;
    bool expertSeat = false;  // the fourth seat of each table is the server's expert
    double seconds = 600;
    double openRate = 200;  // tables opened a second
    int serverPid = 0;
};

// Resident memory (kB) and CPU time (s) of a process, from /proc.
struct ProcessFigures {
    long rssKb = 0;
    long peakKb = 0;
    double cpuSeconds = 0;
    double waitSeconds = 0;  // ready to run but waiting for a core (another program had it)
};

ProcessFigures readProcess(int pid) {
    ProcessFigures figures;
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) figures.rssKb = std::stol(line.substr(6));
        if (line.rfind("VmHWM:", 0) == 0) figures.peakKb = std::stol(line.substr(6));
    }
    std::ifstream statFile("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(statFile)), std::istreambuf_iterator<char>());
    // The fields after the command's name, which is in parentheses and may hold blanks.
    const auto close = stat.rfind(')');
    if (close != std::string::npos) {
        std::istringstream fields(stat.substr(close + 2));
        std::string field;
        long utime = 0;
        long stime = 0;
        for (int i = 3; fields >> field; ++i) {
            if (i == 14) utime = std::stol(field);
            if (i == 15) {
                stime = std::stol(field);
                break;
            }
        }
        figures.cpuSeconds = static_cast<double>(utime + stime) / 100.0;  // USER_HZ
    }
    std::ifstream schedstat("/proc/" + std::to_string(pid) + "/schedstat");
    double running = 0;
    double waiting = 0;
    if (schedstat >> running >> waiting) figures.waitSeconds = waiting / 1e9;
    return figures;
}

// The moves whose effect is timed.
enum Move { kBid, kTrump, kPlay, kMoves };
const char* const kMoveNames[kMoves] = {"bid", "trump", "play"};

struct Totals {
    Clock::time_point started = Clock::now();
    std::vector<double> latenciesMs;
    std::vector<double> timedAtS;  // when each of latenciesMs was taken, from the start
    std::vector<double> byMove[kMoves];
    int refusals = 0;
    int failedSeats = 0;
    std::string firstFailure;
    long messages = 0;  // received by the bots
    long long bytes = 0;
    bool stopping = false;  // the driver closes the connections: their ends are no failures
};

// The move a message a bot sends makes, or kMoves for another message.
Move moveOf(const std::string& text) {
    for (int m = 0; m < kMoves; ++m) {
        if (text.find(std::string(R"("type":")") + kMoveNames[m] + '"') != std::string::npos)
            return static_cast<Move>(m);
    }
    return kMoves;
}

class LoadTable;

// One bot's seat on its own connection.
class LoadSeat final : public QObject {
public:
    LoadSeat(LoadTable& table, BotOptions options, const QUrl& server, Totals& totals);
    void start() { socket_.open(server_); }
    void close() { socket_.close(); }
    const BotSeat& bot() const { return bot_; }
    bool over() const { return over_; }

private:
    void send(const std::string& text);
    void onMessage(const QString& text);
    void end(bool failed, const std::string& why);

    LoadTable& table_;
    BotSeat bot_;
    QUrl server_;
    QWebSocket socket_;
    Totals& totals_;
    bool over_ = false;
    bool waiting_ = false;  // a move was sent and its table not yet received
    Move move_ = kMoves;
    Clock::time_point sentAt_;
};

// A table's four bots: the host first, the three others once its code is known.
class LoadTable {
public:
    LoadTable(const Options& options, Totals& totals, int number)
        : options_(options), totals_(totals), number_(number) {}

    void start() {
        BotOptions host;
        host.newTable = true;
        host.people = options_.expertSeat ? 3 : 4;
        host.expertComputers = options_.expertSeat;
        host.hands = options_.hands;
        host.expert = options_.expert;
        host.name = "Load" + std::to_string(number_) + "a";
        seats_.push_back(std::make_unique<LoadSeat>(*this, host, options_.server, totals_));
        seats_.back()->start();
    }

    void seated(const LoadSeat& seat) {
        if (&seat != seats_.front().get() || seats_.size() > 1) return;
        for (int k = 1; k < bots(); ++k) {
            BotOptions joiner;
            joiner.code = seat.bot().code();
            joiner.hands = options_.hands;
            joiner.expert = options_.expert;
            joiner.name = "Load" + std::to_string(number_) + static_cast<char>('a' + k);
            seats_.push_back(std::make_unique<LoadSeat>(*this, joiner, options_.server, totals_));
            seats_.back()->start();
        }
    }

    int bots() const { return options_.expertSeat ? 3 : 4; }
    bool playing() const { return static_cast<int>(seats_.size()) == bots() && !over(); }
    // Every seat opened has ended (a host that was never seated opens no others).
    bool over() const {
        return !seats_.empty() &&
               std::all_of(seats_.begin(), seats_.end(), [](const auto& s) { return s->over(); });
    }
    int handsScored() const { return seats_.empty() ? 0 : seats_.front()->bot().handsScored(); }
    void closeAll() {
        for (auto& seat : seats_) seat->close();
    }
    std::function<void()> changed;

private:
    const Options& options_;
    Totals& totals_;
    int number_;
    std::vector<std::unique_ptr<LoadSeat>> seats_;
};

LoadSeat::LoadSeat(LoadTable& table, BotOptions options, const QUrl& server, Totals& totals)
    : table_(table), bot_(std::move(options)), server_(server), totals_(totals) {
    connect(&socket_, &QWebSocket::connected, this, [this] {
        // The bot's small messages go out at once, as the server's do: Nagle's wait for the
        // acknowledgement of the last one would be timed as the server's.
        if (auto* tcp = socket_.findChild<QAbstractSocket*>())
            tcp->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        send(bot_.hello());
    });
    connect(&socket_, &QWebSocket::textMessageReceived, this, &LoadSeat::onMessage);
    connect(&socket_, &QWebSocket::disconnected, this,
            [this] { end(true, "lost the connection: " + socket_.errorString().toStdString()); });
}

void LoadSeat::send(const std::string& text) {
    if (const Move move = moveOf(text); !waiting_ && move != kMoves) {
        waiting_ = true;
        move_ = move;
        sentAt_ = Clock::now();
    }
    socket_.sendTextMessage(QString::fromStdString(text));
    // Out now, as the server's tables are: the time until the loop's next turn is the bot's.
    socket_.flush();
}

void LoadSeat::onMessage(const QString& text) {
    if (over_) return;
    const std::string message = text.toStdString();
    ++totals_.messages;
    totals_.bytes += static_cast<long long>(message.size());
    if (waiting_ && message.find(R"("type":"table")") != std::string::npos) {
        waiting_ = false;
        const Clock::time_point now = Clock::now();
        const double ms = std::chrono::duration<double, std::milli>(now - sentAt_).count();
        totals_.latenciesMs.push_back(ms);
        totals_.timedAtS.push_back(std::chrono::duration<double>(now - totals_.started).count());
        totals_.byMove[move_].push_back(ms);
    }
    const bool hadCode = !bot_.code().empty();
    const std::string before = bot_.lastError();
    for (const std::string& reply : bot_.receive(message)) send(reply);
    if (bot_.lastError() != before) ++totals_.refusals;
    if (!hadCode && !bot_.code().empty()) table_.seated(*this);
    if (bot_.done()) {
        if (bot_.exitCode() != 0) {
            end(true, bot_.why());
        } else {
            end(false, "");
        }
        socket_.close();
    }
}

void LoadSeat::end(bool failed, const std::string& why) {
    if (over_) return;
    over_ = true;
    if (failed && !totals_.stopping) {
        ++totals_.failedSeats;
        if (totals_.firstFailure.empty()) totals_.firstFailure = why;
    }
    if (table_.changed) table_.changed();
}

double percentile(const std::vector<double>& sorted, double p) {
    if (sorted.empty()) return 0;
    const auto at = static_cast<std::size_t>(p * static_cast<double>(sorted.size() - 1) + 0.5);
    return sorted[std::min(at, sorted.size() - 1)];
}

// The latencies timed from `from` to `to` seconds into the run, sorted.
std::vector<double> timedBetween(const Totals& totals, double from, double to) {
    std::vector<double> span;
    for (std::size_t i = 0; i < totals.latenciesMs.size(); ++i) {
        if (totals.timedAtS[i] >= from && totals.timedAtS[i] < to)
            span.push_back(totals.latenciesMs[i]);
    }
    std::sort(span.begin(), span.end());
    return span;
}

// The slowest moves and when they were timed: a tail from one moment shows as one time.
void printSlowest(const Totals& totals, std::size_t count) {
    std::vector<std::size_t> order(totals.latenciesMs.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    const std::size_t shown = std::min(count, order.size());
    std::partial_sort(order.begin(), order.begin() + static_cast<long>(shown), order.end(),
                      [&](std::size_t a, std::size_t b) {
                          return totals.latenciesMs[a] > totals.latenciesMs[b];
                      });
    std::printf("  slowest:");
    for (std::size_t i = 0; i < shown; ++i)
        std::printf(" %.0f ms at %.1f s%s", totals.latenciesMs[order[i]], totals.timedAtS[order[i]],
                    i + 1 < shown ? "," : "");
    std::printf("\n");
}

const char* const kUsage =
    "usage: varnel-load --server URL [--tables N] [--hands H] [--expert] [--expert-seat]\n"
    "                   [--seconds S] [--open-rate TABLES_PER_SECOND] [--server-pid PID]";

bool parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--expert") {
            options.expert = true;
        } else if (arg == "--expert-seat") {
            options.expertSeat = true;
        } else if (arg == "--server" && hasValue) {
            options.server = QUrl(QString::fromLocal8Bit(argv[++i]));
        } else if (arg == "--tables" && hasValue) {
            options.tables = std::stoi(argv[++i]);
        } else if (arg == "--hands" && hasValue) {
            options.hands = std::stoi(argv[++i]);
        } else if (arg == "--seconds" && hasValue) {
            options.seconds = std::stod(argv[++i]);
        } else if (arg == "--open-rate" && hasValue) {
            options.openRate = std::stod(argv[++i]);
        } else if (arg == "--server-pid" && hasValue) {
            options.serverPid = std::stoi(argv[++i]);
        } else {
            return false;
        }
    }
    return options.server.isValid() && options.tables > 0 && options.hands > 0 &&
           options.seconds > 0 && options.openRate > 0;
}

void printProcess(const char* when, const ProcessFigures& figures) {
    std::printf("server %-8s rss %ld kB, peak %ld kB, cpu %.2f s, waited for a core %.2f s\n", when,
                figures.rssKb, figures.peakKb, figures.cpuSeconds, figures.waitSeconds);
}

}  // namespace

int main(int argc, char** argv) {
    // The driver holds four connections a table: the same event loop as the server's.
    varnel::net::chooseEventLoop();
    QCoreApplication app(argc, argv);
    Options options;
    try {
        if (!parse(argc, argv, options)) {
            std::cerr << kUsage << '\n';
            return 2;
        }
    } catch (const std::exception&) {
        std::cerr << kUsage << '\n';
        return 2;
    }

    Totals totals;
    const auto expected =
        static_cast<std::size_t>(options.tables) * 40 * static_cast<std::size_t>(options.hands);
    totals.latenciesMs.reserve(expected);
    totals.timedAtS.reserve(expected);
    std::vector<std::unique_ptr<LoadTable>> tables;
    const auto seconds = [&totals] {
        return std::chrono::duration<double>(Clock::now() - totals.started).count();
    };
    ProcessFigures idle;
    ProcessFigures full;
    if (options.serverPid != 0) idle = readProcess(options.serverPid);
    double allPlayingAt = -1;
    double firstOverAt = -1;

    const auto finish = [&] {
        totals.stopping = true;
        for (auto& table : tables) table->closeAll();
        QCoreApplication::exit(0);
    };
    const auto check = [&] {
        if (allPlayingAt < 0 && static_cast<int>(tables.size()) == options.tables &&
            std::all_of(tables.begin(), tables.end(),
                        [](const auto& t) { return t->playing() || t->over(); })) {
            allPlayingAt = seconds();
            if (options.serverPid != 0) full = readProcess(options.serverPid);
            std::printf("all %d tables seated and playing after %.1f s\n", options.tables,
                        allPlayingAt);
            std::fflush(stdout);
        }
        if (firstOverAt < 0 &&
            std::any_of(tables.begin(), tables.end(), [](const auto& t) { return t->over(); }))
            firstOverAt = seconds();
        if (static_cast<int>(tables.size()) == options.tables &&
            std::all_of(tables.begin(), tables.end(), [](const auto& t) { return t->over(); }))
            QTimer::singleShot(0, qApp, finish);
    };

    // Tables are opened at a steady rate, not all at once: the server's listening queue is
    // not flooded with thousands of connections in the same instant.
    QTimer opener;
    opener.setInterval(10);
    QObject::connect(&opener, &QTimer::timeout, [&] {
        const auto due =
            std::min<long>(options.tables, static_cast<long>(seconds() * options.openRate) + 1);
        while (static_cast<long>(tables.size()) < due) {
            tables.push_back(
                std::make_unique<LoadTable>(options, totals, static_cast<int>(tables.size()) + 1));
            tables.back()->changed = check;
            tables.back()->start();
        }
        if (static_cast<int>(tables.size()) == options.tables) opener.stop();
    });
    opener.start();
    // Once every table is playing, the periodic check catches it even with no seat ending; the
    // server's resident memory is read every ten seconds.
    std::vector<long> rssBy10s;
    QTimer watcher;
    watcher.setInterval(100);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        check();
        if (options.serverPid != 0 && seconds() >= 10.0 * static_cast<double>(rssBy10s.size()))
            rssBy10s.push_back(readProcess(options.serverPid).rssKb);
    });
    watcher.start();
    bool timedOut = false;
    QTimer::singleShot(static_cast<int>(options.seconds * 1000), [&] {
        timedOut = true;
        finish();
    });

    QCoreApplication::exec();
    const double wall = seconds();
    ProcessFigures end;
    if (options.serverPid != 0) end = readProcess(options.serverPid);

    long hands = 0;
    int tablesDone = 0;
    for (const auto& table : tables) {
        hands += table->handsScored();
        if (table->over()) ++tablesDone;
    }
    std::vector<double> sorted = totals.latenciesMs;
    std::sort(sorted.begin(), sorted.end());
    std::printf("tables %zu opened, %d finished%s; hands scored %ld; wall %.1f s\n", tables.size(),
                tablesDone, timedOut ? " (stopped at --seconds)" : "", hands, wall);
    std::printf("moves timed %zu: median %.2f ms, p90 %.2f ms, p99 %.2f ms, max %.2f ms\n",
                sorted.size(), percentile(sorted, 0.5), percentile(sorted, 0.9),
                percentile(sorted, 0.99), sorted.empty() ? 0.0 : sorted.back());
    if (allPlayingAt >= 0 && firstOverAt > allPlayingAt) {
        const std::vector<double> all = timedBetween(totals, allPlayingAt, firstOverAt);
        std::printf("  while all %d played (%.0f-%.0f s) %zu: median %.2f ms, p99 %.2f ms\n",
                    options.tables, allPlayingAt, firstOverAt, all.size(), percentile(all, 0.5),
                    percentile(all, 0.99));
    }
    // The p99 of each ten seconds of the run: a tail from a few moments stands out.
    std::printf("  p99 by 10 s:");
    for (double from = 0; from < wall; from += 10)
        std::printf(" %.0f", percentile(timedBetween(totals, from, from + 10), 0.99));
    std::printf(" ms\n");
    printSlowest(totals, 10);
    for (int m = 0; m < kMoves; ++m) {
        std::vector<double>& times = totals.byMove[m];
        std::sort(times.begin(), times.end());
        std::printf("  %-5s %zu: median %.2f ms, p99 %.2f ms\n", kMoveNames[m], times.size(),
                    percentile(times, 0.5), percentile(times, 0.99));
    }
    std::printf("messages received %ld (%.1f MB)\n", totals.messages,
                static_cast<double>(totals.bytes) / 1e6);
    std::printf("refusals %d, seats failed %d%s%s\n", totals.refusals, totals.failedSeats,
                totals.firstFailure.empty() ? "" : ", first: ", totals.firstFailure.c_str());
    if (options.serverPid != 0) {
        printProcess("idle", idle);
        if (allPlayingAt >= 0) printProcess("full", full);
        printProcess("end", end);
        std::printf("server rss by 10 s:");
        for (const long kb : rssBy10s) std::printf(" %ld", kb / 1024);
        std::printf(" MB\n");
        if (allPlayingAt >= 0)
            std::printf("memory per table %.1f kB (rss with %d tables playing minus idle)\n",
                        static_cast<double>(full.rssKb - idle.rssKb) / options.tables,
                        options.tables);
        std::printf("peak memory per table %.1f kB (peak minus idle rss)\n",
                    static_cast<double>(end.peakKb - idle.rssKb) / options.tables);
        if (hands > 0)
            std::printf("server cpu per hand %.3f ms (%.2f s over %ld hands)\n",
                        1000 * (end.cpuSeconds - idle.cpuSeconds) / static_cast<double>(hands),
                        end.cpuSeconds - idle.cpuSeconds, hands);
    }
    const ProcessFigures driver = readProcess(static_cast<int>(QCoreApplication::applicationPid()));
    std::printf("driver cpu %.2f s, waited for a core %.2f s\n", driver.cpuSeconds,
                driver.waitSeconds);
    return totals.failedSeats == 0 ? 0 : 1;
}
