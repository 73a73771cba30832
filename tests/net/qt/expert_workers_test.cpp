// The server's expert seats on its worker threads, over real connections on the loopback
// interface: whole hands with the decisions on the workers, another table's moves answered
// while a decision is held on its worker, and a table closed, a server stopped or destroyed
// while a decision runs. The game's clock is the test's: its pauses take no time.

#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "game/flow/table.h"
#include "net/qt/epoll_dispatcher.h"
#include "net/qt/websocket_bot.h"
#include "net/qt/websocket_server.h"
#include "tests/net/bot_options.h"
#include "tests/net/qt/server_clock.h"
#include "tools/sim/hand_check.h"

using namespace varnel;
using namespace varnel::net;
using varnel::net::testing::ServerClock;

// Named rather than anonymous: the test class uses these types, and the sanitizer build
// compiles the file as part of a unity source.
namespace expert_workers {

// The game's pauses take no time on the test's clock; a speed above 1 has the server convert
// the game's time to its own and back.
constexpr double kSpeed = 7;

// The server's own workers, with a gate in front of each decision that the test opens and
// closes, and counts of what crossed: decisions entered and finished on a worker, answers
// taken back on the event loop, and decisions that ran on the loop's own thread.
class GatedWorkers {
public:
    ServerOptions options() {
        ServerOptions options;
        options.speed = kSpeed;
        options.draw = [](int n) {
            return static_cast<int>(QRandomGenerator::global()->bounded(n));
        };
        options.seed = [] { return QRandomGenerator::global()->generate64(); };
        options.computeAway = [this](std::function<void()> work, std::function<void(double)> done) {
            return server->runAway(
                [this, loop = QThread::currentThread(), work = std::move(work)] {
                    if (QThread::currentThread() == loop) ++onLoop;
                    ++entered;
                    {
                        std::unique_lock lock(mutex_);
                        opened_.wait(lock, [this] { return open_; });
                    }
                    work();
                    ++finished;
                },
                [this, done = std::move(done)](double now) {
                    ++answered;
                    done(now);
                });
        };
        return options;
    }
    void close() {
        const std::lock_guard lock(mutex_);
        open_ = false;
    }
    void open() {
        {
            const std::lock_guard lock(mutex_);
            open_ = true;
        }
        opened_.notify_all();
    }

    WebSocketServer* server = nullptr;
    std::atomic<int> entered{0};
    std::atomic<int> finished{0};
    std::atomic<int> onLoop{0};
    int answered = 0;  // on the event loop only

private:
    std::mutex mutex_;
    std::condition_variable opened_;
    bool open_ = true;
};

// Bots at one table: the first opens it, the others join by its code once it is known. With
// `expertSeat`, three bots and the server's expert in seat 4.
class Bots {
public:
    Bots(quint16 port, int hands, bool expertSeat) {
        ConnectionOptions connection;
        connection.url = QUrl("ws://127.0.0.1:" + QString::number(port));
        connection.firstWaitMs = 20;
        BotOptions host = testing::hostingBot("Ann", hands, expertSeat ? 3 : 4);
        host.expertComputers = expertSeat;
        add(host, connection);
        QObject::connect(bots_[0].get(), &WebSocketBot::seated, bots_[0].get(),
                         [this, hands, connection, expertSeat](const QString& code) {
                             for (const char* name : {"Ben", "Cy", "Di"}) {
                                 if (expertSeat && bots_.size() == 3) break;
                                 add(testing::joiningBot(name, code.toStdString(), hands),
                                     connection);
                             }
                         });
    }
    bool allFinished() const { return finished_ == static_cast<int>(bots_.size()); }
    bool anyFinished() const { return finished_ > 0; }
    const std::vector<std::pair<int, QString>>& results() const { return results_; }
    const WebSocketBot& bot(std::size_t i) const { return *bots_[i]; }
    void leave() { bots_.clear(); }

private:
    void add(BotOptions options, const ConnectionOptions& connection) {
        bots_.push_back(std::make_unique<WebSocketBot>(std::move(options), connection));
        QObject::connect(bots_.back().get(), &WebSocketBot::finished, bots_.back().get(),
                         [this](int exitCode, const QString& why) {
                             ++finished_;
                             results_.emplace_back(exitCode, why);
                         });
        bots_.back()->start();
    }
    std::vector<std::unique_ptr<WebSocketBot>> bots_;
    int finished_ = 0;
    std::vector<std::pair<int, QString>> results_;
};

}  // namespace expert_workers

using namespace expert_workers;

class ExpertWorkersTest : public QObject {
    Q_OBJECT

private slots:
    // Three bots and the expert play whole hands, each checked against the rules; every
    // decision ran on a worker and came back.
    void anExpertSeatPlaysCheckedHandsOnTheWorkers() {
        constexpr int kHands = 4;
        GatedWorkers workers;
        WebSocketServer server(workers.options());
        workers.server = &server;
        ServerClock clock(server);
        HandCheck check;
        server.tables().tableStarted = [&](const std::string&, Table& table) {
            table.addObserver(check);
        };
        QVERIFY2(server.listen(QHostAddress::LocalHost, 0), qPrintable(server.error()));
        Bots bots(server.port(), kHands, true);
        QTRY_VERIFY_WITH_TIMEOUT(bots.allFinished(), 120'000);
        for (const auto& [exitCode, why] : bots.results()) QVERIFY2(exitCode == 0, qPrintable(why));
        QVERIFY2(!check.failed(), check.violation().c_str());
        QCOMPARE(bots.bot(0).seat().handsScored(), kHands);
        QCOMPARE(workers.entered.load(), 6 * kHands);
        QCOMPARE(workers.answered, 6 * kHands);
        QCOMPARE(workers.onLoop.load(), 0);
    }

    // While table A's expert decision is held on its worker, table B plays a whole hand; A
    // plays on once the decision is let go. B's players leave when done, and the test lets
    // B's table run out its life before A goes on: the clock, which stands still for a table
    // a person may come back to, then has only A's events to move to.
    void anotherTableMovesWhileADecisionIsHeld() {
        GatedWorkers workers;
        const ServerOptions options = workers.options();
        WebSocketServer server(options);
        workers.server = &server;
        ServerClock clock(server);
        QVERIFY(server.listen(QHostAddress::LocalHost, 0));
        workers.close();
        Bots a(server.port(), 2, true);
        QTRY_VERIFY_WITH_TIMEOUT(workers.entered.load() == 1, 60'000);
        Bots b(server.port(), 1, false);
        QTRY_VERIFY_WITH_TIMEOUT(b.allFinished(), 60'000);
        for (const auto& [exitCode, why] : b.results()) QVERIFY2(exitCode == 0, qPrintable(why));
        QCOMPARE(workers.finished.load(), 0);
        QVERIFY(!a.anyFinished());
        QCOMPARE(a.bot(0).seat().handsScored(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(server.tables().connections(), 3, 10'000);
        clock.advance(options.emptyTableLife);
        QCOMPARE(server.tables().tables(), 1);

        workers.open();
        QTRY_VERIFY_WITH_TIMEOUT(a.allFinished(), 120'000);
        for (const auto& [exitCode, why] : a.results()) QVERIFY2(exitCode == 0, qPrintable(why));
        QCOMPARE(a.bot(0).seat().handsScored(), 2);
    }

    // A decision running on its worker when its table closes, or when the server stops,
    // comes back and is taken by nobody; one running when the server is destroyed is waited
    // for, and its answer never comes. The sanitizer build checks that nothing gone is
    // touched.
    void aDecisionOutlivesItsTableOrServer() {
        for (const char* gone : {"table", "stop", "server"}) {
            const std::string what = gone;
            GatedWorkers workers;
            ServerOptions options = workers.options();
            options.emptyTableLife = 0.001;
            std::vector<std::string> log;
            auto server = std::make_unique<WebSocketServer>(options);
            workers.server = server.get();
            ServerClock clock(*server);
            server->tables().log = [&](const std::string& line) { log.push_back(line); };
            QVERIFY(server->listen(QHostAddress::LocalHost, 0));
            workers.close();
            Bots bots(server->port(), 2, true);
            QTRY_VERIFY_WITH_TIMEOUT(workers.entered.load() == 1, 60'000);

            if (what == "table") {
                bots.leave();
                QTRY_VERIFY_WITH_TIMEOUT(server->tables().connections() == 0, 10'000);
                clock.advance(options.emptyTableLife);
                QCOMPARE(server->tables().tables(), 0);
            } else if (what == "stop") {
                QSignalSpy stopped(server.get(), &WebSocketServer::stopped);
                server->stop("The server is stopping");
                QTRY_COMPARE_WITH_TIMEOUT(stopped.count(), 1, 10'000);
            }
            const std::size_t logged = log.size();
            workers.open();
            if (what == "server") {
                server.reset();  // waits for the decision, which is running or done
                QCOMPARE(workers.finished.load(), 1);
                QCoreApplication::processEvents();
                QCOMPARE(workers.answered, 0);
                continue;
            }
            QTRY_COMPARE_WITH_TIMEOUT(workers.answered, 1, 10'000);
            QCOMPARE(log.size(), logged);  // the table did not move on
            QCOMPARE(workers.entered.load(), 1);
            server.reset();
        }
    }
};

// On the server program's own event loop, which the workers' answers are posted to.
int main(int argc, char** argv) {
    varnel::net::chooseEventLoop();
    QCoreApplication app(argc, argv);
    ExpertWorkersTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "expert_workers_test.moc"
