// The table server and its bots on real WebSocket connections over the loopback interface:
// in this process, on the game's own clock (its pauses take no time, and a person's deadline
// comes only when a test moves the clock to it), and as the programs varnel-server and
// varnel-bot.

#include <QProcess>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>
#include <QWebSocket>
#include <algorithm>
#include <csignal>
#include <functional>
#include <memory>
#include <vector>

#include "game/flow/table.h"
#include "net/qt/epoll_dispatcher.h"
#include "net/qt/websocket_bot.h"
#include "net/qt/websocket_server.h"
#include "tests/net/bot_options.h"
#include "tests/net/qt/loopback_proxy.h"
#include "tests/net/qt/server_clock.h"
#include "tools/sim/hand_check.h"

using namespace varnel;
using namespace varnel::net;

// Named rather than anonymous: the test class uses these types, and the sanitizer build
// compiles the file as part of a unity source.
namespace loopback {

// The sanitizer build runs the bots many times slower: its tables play fewer hands.
#ifdef __SANITIZE_ADDRESS__
constexpr int kManyHands = 10;
#else
constexpr int kManyHands = 200;
#endif

ServerOptions testOptions() {
    ServerOptions options;
    options.draw = [](int n) { return static_cast<int>(QRandomGenerator::global()->bounded(n)); };
    options.seed = [] { return QRandomGenerator::global()->generate64(); };
    return options;
}

// Four bots at one table: the first opens it, the others join by its code once it is known.
class BotTable {
public:
    BotTable(quint16 port, int hands, ConnectionOptions connection = {}) {
        if (connection.url.isEmpty())
            connection.url = QUrl("ws://127.0.0.1:" + QString::number(port));
        connection.firstWaitMs = 20;
        add(std::make_unique<WebSocketBot>(testing::hostingBot("Ann", hands), connection));
        QObject::connect(
            bots_[0].get(), &WebSocketBot::seated, bots_[0].get(),
            [this, hands, connection](const QString& code) {
                int n = 0;
                for (const char* name : {"Ben", "Cy", "Di"}) {
                    add(std::make_unique<WebSocketBot>(
                        testing::joiningBot(name, code.toStdString(), hands), connection));
                    bots_.back()->start();
                    ++n;
                }
            });
        bots_[0]->start();
    }
    bool allFinished() const {
        return bots_.size() == 4 && finished_ == static_cast<int>(bots_.size());
    }
    int finished() const { return finished_; }
    const std::vector<std::pair<int, QString>>& results() const { return results_; }
    const WebSocketBot& bot(std::size_t i) const { return *bots_[i]; }

private:
    void add(std::unique_ptr<WebSocketBot> bot) {
        QObject::connect(bot.get(), &WebSocketBot::finished, bot.get(),
                         [this](int exitCode, const QString& why) {
                             ++finished_;
                             results_.emplace_back(exitCode, why);
                         });
        bots_.push_back(std::move(bot));
    }
    std::vector<std::unique_ptr<WebSocketBot>> bots_;
    int finished_ = 0;
    std::vector<std::pair<int, QString>> results_;
};

// Counts the hands dealt and the cards played at a table, and tells `atPlay` of each card.
class PlayCounter final : public FlowObserver {
public:
    void onDeal(int, int, const TableState&) override { ++deals; }
    void onPlay(int, std::string_view, int, bool) override {
        ++plays;
        if (atPlay) atPlay();
    }
    int deals = 0;
    int plays = 0;
    std::function<void()> atPlay;
};

}  // namespace loopback

using namespace loopback;

class LoopbackTest : public QObject {
    Q_OBJECT

private slots:
    // A table of four bots plays 200 hands to the end, each hand checked against the rules.
    void fourBotsPlayCheckedHands() {
        const int hands = kManyHands;
        WebSocketServer server(testOptions());
        testing::ServerClock clock(server);
        HandCheck check;
        server.tables().tableStarted = [&](const std::string&, Table& table) {
            table.addObserver(check);
        };
        QVERIFY2(server.listen(QHostAddress::LocalHost, 0), qPrintable(server.error()));
        BotTable table(server.port(), hands);
        QTRY_VERIFY_WITH_TIMEOUT(table.allFinished(), 240'000);
        for (const auto& [exitCode, why] : table.results())
            QVERIFY2(exitCode == 0, qPrintable(why));
        QVERIFY2(!check.failed(), check.violation().c_str());
        QCOMPARE(table.bot(2).seat().handsScored(), hands);
    }

    void aSeatLostMidTrickIsTakenBack_data() {
        QTest::addColumn<bool>("pastItsGrace");
        QTest::newRow("within its grace") << false;
        QTest::newRow("after the computer played for it") << true;
    }

    // The connections lost in the middle of a trick are made again and the seats taken back:
    // at once, while the game's clock stands still for the people away, or once the clock has
    // been moved past their grace and the computer has played for them. The table plays on to
    // the end.
    void aSeatLostMidTrickIsTakenBack() {
        QFETCH(bool, pastItsGrace);
        WebSocketServer server(testOptions());
        testing::ServerClock clock(server);
        std::vector<std::string> log;
        server.tables().log = [&](const std::string& line) { log.push_back(line); };
        PlayCounter counter;
        server.tables().tableStarted = [&](const std::string&, Table& table) {
            table.addObserver(counter);
        };
        QVERIFY(server.listen(QHostAddress::LocalHost, 0));
        testing::LoopbackProxy proxy(server.port());
        ConnectionOptions through;
        through.url = QUrl("ws://127.0.0.1:" + QString::number(proxy.port()));
        // The bots try again every tenth of a second at most, and never give up while the
        // proxy refuses them.
        through.longestWaitMs = 100;
        through.mostTries = 1'000'000;
        // The second card of a trick of the second hand: the connections are cut as soon as
        // the server has sent its effect.
        bool cut = false;
        counter.atPlay = [&] {
            if (cut || counter.deals != 2 || counter.plays % 4 != 2) return;
            cut = true;
            proxy.refuse(pastItsGrace);
            QTimer::singleShot(0, &proxy, [&proxy] { proxy.cut(); });
        };
        // The lines of the log with `text` before the third hand's score (the bots leave for
        // good after it).
        const auto count = [&](const std::string& text) {
            const auto end = std::find_if(log.begin(), log.end(), [](const std::string& line) {
                return line.find("hand 3 scored") != std::string::npos;
            });
            return static_cast<int>(std::count_if(log.begin(), end, [&](const std::string& line) {
                return line.find(text) != std::string::npos;
            }));
        };
        BotTable table(server.port(), 3, through);
        QTRY_VERIFY_WITH_TIMEOUT(cut, 120'000);
        if (pastItsGrace) {
            QTRY_COMPARE_WITH_TIMEOUT(count(" left"), 4, 20'000);
            const int plays = counter.plays;
            clock.advance(ServerOptions{}.seatGrace);
            QTRY_VERIFY_WITH_TIMEOUT(counter.plays > plays, 20'000);
            proxy.refuse(false);
        }
        QTRY_VERIFY_WITH_TIMEOUT(table.allFinished(), 120'000);
        for (const auto& [exitCode, why] : table.results())
            QVERIFY2(exitCode == 0, qPrintable(why));
        QCOMPARE(count(" left"), 4);
        QCOMPARE(count(" back to \""), 4);
        QVERIFY(std::any_of(log.begin(), log.end(), [](const std::string& line) {
            return line.find("hand 3 scored") != std::string::npos;
        }));
    }

    // A server that stops tells its tables; the bots say why and end. A server started again
    // knows nothing of the old table, and a server that is not there is said to be so.
    void aStoppedServerIsSaidSoAndNobodyHangs() {
        auto server = std::make_unique<WebSocketServer>(testOptions());
        auto clock = std::make_unique<testing::ServerClock>(*server);
        QVERIFY(server->listen(QHostAddress::LocalHost, 0));
        const quint16 port = server->port();
        PlayCounter counter;
        server->tables().tableStarted = [&](const std::string&, Table& table) {
            table.addObserver(counter);
        };
        BotTable table(port, 1000);
        QTRY_VERIFY_WITH_TIMEOUT(counter.deals >= 2, 60'000);
        const std::string code = table.bot(0).seat().code();
        QSignalSpy stopped(server.get(), &WebSocketServer::stopped);
        server->stop("The server is stopping");
        QTRY_VERIFY_WITH_TIMEOUT(table.allFinished(), 10'000);
        for (const auto& [exitCode, why] : table.results()) {
            QCOMPARE(exitCode, 1);
            QCOMPARE(why, QString("The server is stopping"));
        }
        QTRY_COMPARE_WITH_TIMEOUT(stopped.count(), 1, 10'000);
        clock.reset();
        server.reset();

        WebSocketServer again(testOptions());
        QVERIFY(again.listen(QHostAddress::LocalHost, port));
        ConnectionOptions url;
        url.url = QUrl("ws://127.0.0.1:" + QString::number(port));
        WebSocketBot late(testing::joiningBot("Eve", code, 1), url);
        QSignalSpy lateEnd(&late, &WebSocketBot::finished);
        late.start();
        QTRY_COMPARE_WITH_TIMEOUT(lateEnd.count(), 1, 10'000);
        QCOMPARE(lateEnd[0][0].toInt(), 1);
        QVERIFY2(!lateEnd[0][1].toString().isEmpty(), "the refusal is said");

        url.url = QUrl("ws://127.0.0.1:1");
        WebSocketBot nobody(testing::hostingBot("Fay", 1), url);
        QSignalSpy nobodyEnd(&nobody, &WebSocketBot::finished);
        nobody.start();
        QTRY_COMPARE_WITH_TIMEOUT(nobodyEnd.count(), 1, 10'000);
        QVERIFY(
            nobodyEnd[0][1].toString().startsWith("Cannot reach the server at ws://127.0.0.1:1"));
    }

    // A message far past any of the protocol's closes that connection; a table beside it
    // plays on.
    void aHugeMessageClosesItsConnectionOnly() {
        WebSocketServer server(testOptions());
        testing::ServerClock clock(server);
        QVERIFY(server.listen(QHostAddress::LocalHost, 0));
        BotTable table(server.port(), 1);
        QWebSocket hostile;
        QSignalSpy gone(&hostile, &QWebSocket::disconnected);
        hostile.open(QUrl("ws://127.0.0.1:" + QString::number(server.port())));
        QTRY_COMPARE_WITH_TIMEOUT(hostile.state(), QAbstractSocket::ConnectedState, 10'000);
        hostile.sendTextMessage(R"({"type":"hello","protocol":2,"name":"Eve"})");
        hostile.sendTextMessage(QString(1 << 20, QChar('x')));
        QTRY_COMPARE_WITH_TIMEOUT(gone.count(), 1, 10'000);
        QTRY_VERIFY_WITH_TIMEOUT(table.allFinished(), 60'000);
        for (const auto& [exitCode, why] : table.results())
            QVERIFY2(exitCode == 0, qPrintable(why));
    }

    // Over wss:// with a certificate of the host's own: taken by its fingerprint, refused
    // without it.
    void encryptedTableByFingerprint() {
        WebSocketServer server(testOptions());
        testing::ServerClock clock(server);
        QVERIFY2(server.listen(QHostAddress::LocalHost, 0,
                               TlsFiles{VARNEL_TEST_DATA "/test_certificate.pem",
                                        VARNEL_TEST_DATA "/test_key.pem"}),
                 qPrintable(server.error()));
        ConnectionOptions trusted;
        trusted.url = QUrl("wss://localhost:" + QString::number(server.port()));
        trusted.fingerprint =
            "22:BA:DD:83:33:9A:CC:F8:B8:80:79:D6:81:B1:C5:68:55:A7:85:74:91:33:A9:33:7B:BA:97:1E:"
            "38:F4:9B:5D";
        BotTable table(server.port(), 1, trusted);
        QTRY_VERIFY_WITH_TIMEOUT(table.allFinished(), 60'000);
        for (const auto& [exitCode, why] : table.results())
            QVERIFY2(exitCode == 0, qPrintable(why));

        ConnectionOptions untrusted = trusted;
        untrusted.fingerprint.clear();
        WebSocketBot stranger(testing::hostingBot("Eve", 1), untrusted);
        QSignalSpy end(&stranger, &WebSocketBot::finished);
        stranger.start();
        QTRY_COMPARE_WITH_TIMEOUT(end.count(), 1, 10'000);
        QCOMPARE(end[0][0].toInt(), 1);
        QVERIFY2(end[0][1].toString().contains("certificate is not trusted"),
                 qPrintable(end[0][1].toString()));
    }

    // The programs themselves: the server says where it listens, four bots play two hands
    // (the host prints the join code first), a wrong code is refused in one line, and SIGTERM
    // ends the server with 0. The server's game runs on the real clock, 2000 times as fast: a
    // bot slow to answer may see its bid given up or its card held through a reminder, and the
    // table plays on to the same end either way.
    void theProgramsPlayATable() {
        QProcess server;
        server.start(VARNEL_SERVER, {"--port", "0", "--speed", "2000"});
        QVERIFY(server.waitForStarted());
        QByteArray said;
        QTRY_VERIFY_WITH_TIMEOUT((said += server.readAllStandardError()).contains('\n'), 10'000);
        const QString first = QString::fromUtf8(said.left(said.indexOf('\n')));
        QVERIFY2(first.startsWith("listening on ws://127.0.0.1:"), qPrintable(first));
        const QString url = first.mid(QString("listening on ").size());

        QProcess host;
        host.start(VARNEL_BOT, {"--server", url, "--new-table", "--hands", "2"});
        QTRY_VERIFY_WITH_TIMEOUT(host.canReadLine(), 10'000);
        const QString code = QString::fromUtf8(host.readLine()).trimmed();
        QCOMPARE(code.size(), 8);
        std::vector<std::unique_ptr<QProcess>> guests;
        for (int i = 0; i < 3; ++i) {
            guests.push_back(std::make_unique<QProcess>());
            guests.back()->start(VARNEL_BOT, {"--server", url, "--join", code, "--hands", "2"});
        }
        for (QProcess* bot : {&host, guests[0].get(), guests[1].get(), guests[2].get()}) {
            QVERIFY(bot->waitForFinished(60'000));
            QCOMPARE(bot->exitCode(), 0);
        }

        QProcess wrong;
        wrong.start(VARNEL_BOT, {"--server", url, "--join", "AAAAAAAA"});
        QVERIFY(wrong.waitForFinished(10'000));
        QCOMPARE(wrong.exitCode(), 1);
        const QStringList lines =
            QString::fromUtf8(wrong.readAllStandardError()).split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 1);
        QVERIFY(lines[0].startsWith("varnel-bot: "));

        ::kill(static_cast<pid_t>(server.processId()), SIGTERM);
        QVERIFY(server.waitForFinished(10'000));
        QCOMPARE(server.exitStatus(), QProcess::NormalExit);
        QCOMPARE(server.exitCode(), 0);
        said += server.readAllStandardError();
        QVERIFY(said.contains(": hand 2 scored\n"));
        QVERIFY(said.endsWith("stopped\n"));
    }
};

int main(int argc, char** argv) {
    varnel::net::chooseEventLoop();
    QCoreApplication app(argc, argv);
    LoopbackTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "loopback_test.moc"
