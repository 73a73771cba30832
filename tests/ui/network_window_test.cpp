// Two people at one table over the loopback interface, each in a table window of their own
// (offscreen), with two computer players in the other seats: they play a game together
// through the windows' real widgets, the server on the game's own clock (its pauses take no
// time, and a person's deadline comes only when the test moves the clock to it).
#include "ui/network_window.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHostAddress>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <utility>

#include "game/base/cards.h"
#include "game/flow/table.h"
#include "game/flow/timings.h"
#include "net/qt/websocket_server.h"
#include "tests/net/qt/server_clock.h"
#include "ui/announcement_strip.h"
#include "ui/card_slot.h"
#include "ui/table_dialogs.h"

namespace tables {

using varnel::NetworkTableWindow;

// Whether the table asks a window's person for a move they have not made yet.
bool asked(const NetworkTableWindow& window) {
    const varnel::TableFurniture& f = window.furniture();
    if (window.client().answered()) return false;
    if (f.bidPanel->isVisibleTo(&window) || f.trumpPanel->isVisibleTo(&window)) return true;
    for (int k = 0; k < varnel::kHandSize; ++k) {
        if (window.client().mayPlay(varnel::handSlot(4, k))) return true;
    }
    return false;
}

// The window's person makes the move asked, as a person would with the mouse: Pass (the
// dealer's forced bid when all have passed), the first suit, the first card that may be
// played.
void move(NetworkTableWindow& window) {
    const varnel::TableFurniture& f = window.furniture();
    if (f.bidPanel->isVisibleTo(&window)) {
        QTest::mouseClick(f.bidOptions[4], Qt::LeftButton);  // "Pass"
        QTest::mouseClick(f.ok[0], Qt::LeftButton);
    } else if (f.trumpPanel->isVisibleTo(&window)) {
        QTest::mouseClick(f.suitOptions[0], Qt::LeftButton);
        QTest::mouseClick(f.ok[1], Qt::LeftButton);
    } else {
        // By the mouse, or every other time by its key (1 for the first card still held).
        static bool byKey = false;
        byKey = !byKey;
        for (int k = 0, held = 0; k < varnel::kHandSize; ++k) {
            varnel::CardSlot* card = f.slot(varnel::handSlot(4, k));
            if (card->isVisibleTo(&window)) ++held;
            if (!window.client().mayPlay(card->slot())) continue;
            if (byKey) {
                QTest::keyClick(&window, static_cast<Qt::Key>(Qt::Key_0 + held));
            } else {
                QTest::mouseClick(card, Qt::LeftButton);
            }
            return;
        }
    }
}

// No face of another seat's hand is ever on show in a window.
bool showsOnlyItsOwnHand(const NetworkTableWindow& window) {
    for (int slot = 1; slot <= 18; ++slot) {
        const varnel::CardSlot* card = window.furniture().slot(slot);
        // A back is one letter; a face is its card code, as "10h".
        if (card->isVisibleTo(&window) && card->pictureName().size() > 1) return false;
    }
    return true;
}

QStringList plates(const NetworkTableWindow& window) {
    QStringList names;
    for (const QPushButton* plate : window.furniture().playerPlates) names << plate->text();
    return names;
}

}  // namespace tables

class NetworkWindowTest : public QObject {
    Q_OBJECT

private slots:
    void twoPeopleAndTwoComputersPlayAGame();
    void aLostConnectionIsSaidAndAGoneTableToo();
    void theDialogsAskWhatTheTableNeeds();
    void aSeatOutlivesItsProgram();
    void theHostsCloseIsToldToTheGuests();
};

namespace tables {

// A server on the test's clock, and the host's window at a table of two people and two
// computers, with the guest's plan to join it.
struct TwoPeople {
    TwoPeople() : clock(server) {
        using namespace varnel;
        server.listen(QHostAddress::LocalHost, 0);
        connection.url = QUrl(QStringLiteral("ws://127.0.0.1:%1").arg(server.port()));
        net::ClientPlan hosting;
        hosting.name = "Ann";
        hosting.tableName = "Ann's table";
        hosting.seats = {net::SeatKind::Person, net::SeatKind::Person, net::SeatKind::Standard,
                         net::SeatKind::Standard};
        host = new NetworkTableWindow(hosting, connection, QString(), 1.0);
        host->show();
        host->open();
    }
    ~TwoPeople() { delete host; }
    // A guest's window, keeping its seats in `seatsDir` when given.
    NetworkTableWindow* guest(const QString& seatsDir = {}) {
        varnel::net::ClientPlan joining;
        joining.name = "Bo";
        joining.code = host->client().code();
        auto* window = new NetworkTableWindow(joining, connection, QString(), 1.0);
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        if (!seatsDir.isEmpty()) window->keepSeatsIn(seatsDir);
        window->show();
        window->open();
        return window;
    }

    varnel::net::WebSocketServer server{varnel::net::ServerOptions{}};
    varnel::net::testing::ServerClock clock;
    varnel::net::ConnectionOptions connection;
    QPointer<NetworkTableWindow> host;
};

}  // namespace tables

// The guest's program is killed at his bid and started again: the seat's token, kept in its
// file, takes the seat back at once within the seat's wait; after it, the computer ends the
// hand it plays for him and the next hand is his.
void NetworkWindowTest::aSeatOutlivesItsProgram() {
    using namespace varnel;
    using namespace tables;
    QTemporaryDir data;
    const QString seats = data.filePath(QStringLiteral("varnel/seats"));
    TwoPeople t;
    QTRY_VERIFY_WITH_TIMEOUT(!t.host->client().code().empty(), 20000);
    std::unique_ptr<NetworkTableWindow> guest(t.guest(seats));
    QTRY_COMPARE_WITH_TIMEOUT(guest->client().seat(), 2, 20000);
    QTRY_COMPARE_WITH_TIMEOUT(QDir(seats).entryList(QDir::Files).size(), 1, 20000);
    QTest::mouseClick(t.host->furniture().startButton, Qt::LeftButton);
    const auto bidAsked = [](const NetworkTableWindow& w) {
        return w.furniture().bidPanel->isVisibleTo(&w);
    };
    for (int step = 0; step < 20 && !bidAsked(*guest); ++step) {
        QTRY_VERIFY_WITH_TIMEOUT(asked(*t.host) || bidAsked(*guest), 30000);
        if (!bidAsked(*guest)) move(*t.host);
    }
    QVERIFY(bidAsked(*guest));

    guest.reset(t.guest(seats));
    QTRY_COMPARE_WITH_TIMEOUT(guest->client().seat(), 2, 20000);
    QTRY_VERIFY_WITH_TIMEOUT(bidAsked(*guest), 20000);
    QVERIFY(!guest->client().keptByComputer());

    guest.reset();
    // The seat's wait runs from the server's word that he left.
    QTRY_COMPARE_WITH_TIMEOUT(t.host->client().peopleSeated(), 1, 20000);
    t.clock.advance(net::ServerOptions{}.seatGrace + 1);
    guest.reset(t.guest(seats));
    QTRY_VERIFY_WITH_TIMEOUT(guest->client().keptByComputer(), 20000);
    QCOMPARE(guest->client().seat(), 2);
    QVERIFY(!bidAsked(*guest));
    QTRY_COMPARE_WITH_TIMEOUT(guest->furniture().messageLine->text(),
                              QStringLiteral("A computer plays your seat until this hand ends"),
                              20000);
    for (int step = 0; step < 200 && guest->client().keptByComputer(); ++step) {
        QTRY_VERIFY_WITH_TIMEOUT(asked(*t.host) || !guest->client().keptByComputer(), 30000);
        if (asked(*t.host)) move(*t.host);
    }
    QVERIFY(!guest->client().keptByComputer());
    QTRY_VERIFY_WITH_TIMEOUT(t.host->furniture().resultPanel->isVisibleTo(t.host), 20000);
    QTest::mouseClick(t.host->furniture().ok[2], Qt::LeftButton);
    for (int step = 0; step < 20 && !asked(*guest); ++step) {
        QTRY_VERIFY_WITH_TIMEOUT(asked(*t.host) || asked(*guest), 30000);
        if (!asked(*guest)) move(*t.host);
    }
    QVERIFY(asked(*guest));
}

// The host closes her window mid-hand: asked first (No keeps the table), then the guest is
// told "The host closed the table", stops reconnecting and his panels take no click.
void NetworkWindowTest::theHostsCloseIsToldToTheGuests() {
    using namespace varnel;
    using namespace tables;
    TwoPeople t;
    QTRY_VERIFY_WITH_TIMEOUT(!t.host->client().code().empty(), 20000);
    std::unique_ptr<NetworkTableWindow> guest(t.guest());
    QTRY_COMPARE_WITH_TIMEOUT(guest->client().seat(), 2, 20000);
    QTest::mouseClick(t.host->furniture().startButton, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(asked(*t.host) || asked(*guest), 30000);
    const TableFurniture& g = guest->furniture();

    const auto answer = [&t](QMessageBox::StandardButton button) {
        QMessageBox* box = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((box = t.host->findChild<QMessageBox*>()) != nullptr, 20000);
        QCOMPARE(box->text(), QStringLiteral("Close the table for everyone?"));
        QTest::mouseClick(box->button(button), Qt::LeftButton);
    };
    t.host->close();
    answer(QMessageBox::No);
    QVERIFY(t.host);
    QVERIFY(t.host->isVisible());
    QVERIFY(!guest->client().closed());

    t.host->close();
    answer(QMessageBox::Yes);
    QTRY_VERIFY_WITH_TIMEOUT(guest->client().closed(), 20000);
    QCOMPARE(guest->client().closedWhy(), std::string("The host closed the table"));
    QCOMPARE(g.messageLine->text(), QStringLiteral("The host closed the table"));
    QCOMPARE(guest->connectionLine()->text(), QStringLiteral("Not at the table"));
    QTRY_VERIFY_WITH_TIMEOUT(t.host.isNull(), 20000);
    for (const QPushButton* ok : g.ok) QVERIFY(!ok->isEnabled());
    for (const QRadioButton* option : g.bidOptions) QVERIFY(!option->isEnabled());
    guest->grab().save(QStringLiteral(VARNEL_TEST_PICTURES "/network-host-closed.png"));
}

void NetworkWindowTest::twoPeopleAndTwoComputersPlayAGame() {
    using namespace varnel;
    using namespace tables;
    net::WebSocketServer server{net::ServerOptions{}};
    net::testing::ServerClock clock(server);
    QVERIFY2(server.listen(QHostAddress::LocalHost, 0), qPrintable(server.error()));
    net::ConnectionOptions connection;
    connection.url = QUrl(QStringLiteral("ws://127.0.0.1:%1").arg(server.port()));

    net::ClientPlan hosting;
    hosting.name = "Ann";
    hosting.tableName = "Ann's table";
    hosting.seats = {net::SeatKind::Person, net::SeatKind::Standard, net::SeatKind::Person,
                     net::SeatKind::Expert};
    auto* host = new NetworkTableWindow(hosting, connection, QString(), 1.0);
    host->show();
    host->open();
    QTRY_VERIFY_WITH_TIMEOUT(!host->client().code().empty(), 20000);
    QVERIFY(host->furniture().startButton->isVisibleTo(host));

    net::ClientPlan joining;
    joining.name = "Bo";
    joining.code = host->client().code();
    auto* guest = new NetworkTableWindow(joining, connection, QString(), 1.0);
    guest->show();
    guest->open();
    QTRY_COMPARE_WITH_TIMEOUT(guest->client().seat(), 3, 20000);
    // Each person sits at the bottom with the partner across; the names are on the plates.
    QTRY_COMPARE_WITH_TIMEOUT(plates(*host)[3], QStringLiteral("Ann"), 20000);
    QTRY_COMPARE_WITH_TIMEOUT(plates(*host)[1], QStringLiteral("Bo"), 20000);
    QTRY_COMPARE_WITH_TIMEOUT(plates(*guest)[3], QStringLiteral("Bo"), 20000);
    QCOMPARE(plates(*guest)[1], QStringLiteral("Ann"));
    QVERIFY(!guest->furniture().startButton->isVisibleTo(guest));
    QCOMPARE(guest->connectionLine()->text(), QStringLiteral("Not encrypted"));

    // What each window has announced.
    QStringList hostHeard;
    QStringList guestHeard;
    for (auto [window, heard] : {std::pair{host, &hostHeard}, std::pair{guest, &guestHeard}}) {
        QObject::connect(window, &NetworkTableWindow::tableChanged, window, [window, heard] {
            const AnnouncementStrip* strip = window->furniture().announcement;
            if (strip->announcing() && !heard->contains(strip->text())) *heard << strip->text();
        });
    }

    const Table* table = nullptr;
    server.tables().tableStarted = [&table](const std::string&, Table& t) { table = &t; };
    bool guestDealt = false;
    QTest::mouseClick(host->furniture().startButton, Qt::LeftButton);
    const auto scored = [](const NetworkTableWindow* w) {
        return w->furniture().resultPanel->isVisibleTo(w);
    };
    const auto gameOver = [](const NetworkTableWindow* w) {
        return w->furniture().gameEndLine->isVisibleTo(w);
    };
    bool reminded = false;
    int hands = 0;
    for (; hands < 40 && !gameOver(host); ++hands) {
        int moves = 0;
        for (int step = 0; step < 200 && !(scored(host) && scored(guest)); ++step) {
            // Waits for a move asked of either person, or for the hand's end.
            QTRY_VERIFY_WITH_TIMEOUT(
                (scored(host) && scored(guest)) || asked(*host) || asked(*guest), 30000);
            QVERIFY(showsOnlyItsOwnHand(*host));
            QVERIFY(showsOnlyItsOwnHand(*guest));
            NetworkTableWindow* mover = asked(*host) ? host : asked(*guest) ? guest : nullptr;
            if (mover == nullptr) break;
            if (!reminded && mover->client().personToPlay()) {
                // The first card asked for waits past the reminder's time (counted from the
                // turn's start, after the pause in which the card is asked for already): both
                // windows say whose turn it is, and the turn stands after it.
                reminded = true;
                clock.advance(timings::kShortPause + timings::kReminder);
                const QString reminder =
                    QStringLiteral("It is %1 Turn to Play!")
                        .arg(QString::fromStdString(mover->client().plan().name));
                QTRY_VERIFY_WITH_TIMEOUT(
                    hostHeard.contains(reminder) && guestHeard.contains(reminder), 30000);
                QTRY_VERIFY_WITH_TIMEOUT(asked(*mover), 30000);
            }
            move(*mover);
            QVERIFY(mover->client().answered());
            ++moves;
            // The move is taken: the table moves on, with no refusal.
            QTRY_VERIFY_WITH_TIMEOUT(!mover->client().answered(), 30000);
            QCOMPARE(QString::fromStdString(mover->client().lastError()), QString());
        }
        QVERIFY(scored(host) && scored(guest));
        // Both people made their bids and played their six cards each.
        QVERIFY2(moves >= 14, qPrintable(QString::number(moves)));
        // Both windows show the same scores and the same end of the game, if it is over.
        const TableFurniture& h = host->furniture();
        const TableFurniture& g = guest->furniture();
        QTRY_COMPARE_WITH_TIMEOUT(gameOver(guest), gameOver(host), 30000);
        for (std::size_t team = 0; team < 2; ++team) {
            QCOMPARE(h.totals[team]->count(), g.totals[team]->count());
            QCOMPARE(g.totals[team]->item(0)->text(), h.totals[team]->item(0)->text());
        }
        if (gameOver(host)) break;
        // The seat whose turn it is to deal, or the host, deals the next hand: the guest's
        // Deal is live only at his turn to deal, and a click on it otherwise sends nothing.
        const int dealt = table->state().Deals == 0 ? 4 : table->state().Deals;
        const bool guestDeals = dealt % 4 + 1 == guest->client().seat();
        guestDealt = guestDealt || guestDeals;
        QVERIFY(h.ok[2]->isEnabled());
        QCOMPARE(g.ok[2]->isEnabled(), guestDeals);
        QTest::mouseClick(guestDeals ? g.ok[2] : h.ok[2], Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!scored(host) && !scored(guest), 30000);
    }
    QVERIFY2(gameOver(host), qPrintable(QString::number(hands)));
    QVERIFY(reminded);
    QVERIFY(guestDealt);
    QCOMPARE(guest->furniture().gameEndLine->text(), host->furniture().gameEndLine->text());
    QDir().mkpath(QStringLiteral(VARNEL_TEST_PICTURES));
    host->grab().save(QStringLiteral(VARNEL_TEST_PICTURES "/network-host.png"));
    guest->grab().save(QStringLiteral(VARNEL_TEST_PICTURES "/network-guest.png"));
    delete guest;
    delete host;
}

// The server goes without a word (a crash, a cable pulled): the window says it is
// reconnecting; a server back without the table refuses the seat, and the window says so.
void NetworkWindowTest::aLostConnectionIsSaidAndAGoneTableToo() {
    using namespace varnel;
    auto server = std::make_unique<net::WebSocketServer>(net::ServerOptions{});
    QVERIFY(server->listen(QHostAddress::LocalHost, 0));
    const quint16 port = server->port();
    net::ConnectionOptions connection;
    connection.url = QUrl(QStringLiteral("ws://127.0.0.1:%1").arg(port));
    // Tried again every tenth of a second at most, and not given up before the server is back.
    connection.firstWaitMs = 50;
    connection.longestWaitMs = 100;
    connection.mostTries = 1'000'000;
    net::ClientPlan hosting;
    hosting.name = "Ann";
    hosting.tableName = "Ann's table";
    hosting.seats = {net::SeatKind::Person, net::SeatKind::Standard, net::SeatKind::Standard,
                     net::SeatKind::Standard};
    NetworkTableWindow window(hosting, connection, QString(), 1.0);
    window.show();
    window.open();
    QTRY_VERIFY_WITH_TIMEOUT(!window.client().code().empty(), 20000);

    server.reset();
    QTRY_COMPARE_WITH_TIMEOUT(window.connectionLine()->text(), QStringLiteral("Reconnecting…"),
                              20000);
    net::WebSocketServer again{net::ServerOptions{}};
    QVERIFY(again.listen(QHostAddress::LocalHost, port));
    QTRY_VERIFY_WITH_TIMEOUT(window.client().closed(), 20000);
    QCOMPARE(window.connectionLine()->text(), QStringLiteral("Not at the table"));
    QVERIFY(!window.client().closedWhy().empty());
    QCOMPARE(window.furniture().messageLine->text(),
             QString::fromStdString(window.client().closedWhy()));
}

void NetworkWindowTest::theDialogsAskWhatTheTableNeeds() {
    using namespace varnel;
    HostTableDialog host;
    QCOMPARE(host.port(), kDefaultTablePort);
    host.seatChoice(3)->setCurrentIndex(2);
    QCOMPARE(host.seats(),
             (std::vector<net::SeatKind>{net::SeatKind::Person, net::SeatKind::Person,
                                         net::SeatKind::Expert, net::SeatKind::Person}));

    host.grab().save(QStringLiteral(VARNEL_TEST_PICTURES "/host-dialog.png"));

    JoinTableDialog join;
    QPushButton* ok = join.buttons()->button(QDialogButtonBox::Ok);
    QCOMPARE(ok->text(), QStringLiteral("Join"));
    join.addressEdit()->setText(QStringLiteral("192.168.1.20"));
    const struct {
        const char* typed;
        const char* code;
    } codes[] = {
        {"acde-fghj", "ACDEFGHJ"}, {"ACDE FGHJ", "ACDEFGHJ"}, {"ACDEFGH", ""}, {"ABCDEFGH", ""}};
    for (const auto& c : codes) {
        join.codeEdit()->setText(QString::fromLatin1(c.typed));
        QCOMPARE(join.code(), QString::fromLatin1(c.code));
        QCOMPARE(ok->isEnabled(), *c.code != '\0');
    }
    join.grab().save(QStringLiteral(VARNEL_TEST_PICTURES "/join-dialog.png"));
}

QTEST_MAIN(NetworkWindowTest)
#include "network_window_test.moc"
