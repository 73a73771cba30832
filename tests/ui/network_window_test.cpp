// Two people at one table over the loopback interface, each in a table window of their own
// (offscreen), with two computer players in the other seats: they play a game together
// through the windows' real widgets, the server on the game's own clock (its pauses take no
// time, and a person's deadline comes only when the test moves the clock to it).
#include "ui/network_window.h"

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHostAddress>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <memory>
#include <utility>

#include "game/base/cards.h"
#include "game/flow/table.h"
#include "game/flow/timings.h"
#include "game/rules/hint.h"
#include "net/qt/websocket_server.h"
#include "tests/net/qt/server_clock.h"
#include "ui/announcement_strip.h"
#include "ui/card_slot.h"
#include "ui/table_dialogs.h"
#include "ui/window_parts.h"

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

// Ann hosting at South and Bo at North of one table on the test's clock, a computer player in
// each of the other seats, each person in a window of their own.
struct TwoAtOneTable {
    varnel::net::WebSocketServer server{varnel::net::ServerOptions{}};
    std::unique_ptr<varnel::net::testing::ServerClock> clock;
    std::unique_ptr<NetworkTableWindow> host;
    std::unique_ptr<NetworkTableWindow> guest;

    // Both seated; false when it did not come to that.
    bool seat() {
        using namespace varnel;
        if (!server.listen(QHostAddress::LocalHost, 0)) return false;
        clock = std::make_unique<net::testing::ServerClock>(server);
        net::ConnectionOptions connection;
        connection.url = QUrl(QStringLiteral("ws://127.0.0.1:%1").arg(server.port()));
        net::ClientPlan hosting;
        hosting.name = "Ann";
        hosting.tableName = "Ann's table";
        hosting.seats = {net::SeatKind::Person, net::SeatKind::Standard, net::SeatKind::Person,
                         net::SeatKind::Expert};
        host = std::make_unique<NetworkTableWindow>(hosting, connection, QString(), 1.0);
        host->show();
        host->open();
        if (!QTest::qWaitFor([this] { return !host->client().code().empty(); }, 20000))
            return false;
        net::ClientPlan joining;
        joining.name = "Bo";
        joining.code = host->client().code();
        guest = std::make_unique<NetworkTableWindow>(joining, connection, QString(), 1.0);
        guest->show();
        guest->open();
        return QTest::qWaitFor([this] { return guest->client().seat() == 3; }, 20000) &&
               QTest::qWaitFor([this] { return plates(*host)[1] == QStringLiteral("Bo"); }, 20000);
    }

    bool scored() const {
        return host->furniture().resultPanel->isVisibleTo(host.get()) &&
               guest->furniture().resultPanel->isVisibleTo(guest.get());
    }

    // The window asked for a move, or none when the hand is scored or nobody is asked in time.
    NetworkTableWindow* mover() {
        if (!QTest::qWaitFor([this] { return scored() || asked(*host) || asked(*guest); }, 30000))
            return nullptr;
        return asked(*host) ? host.get() : asked(*guest) ? guest.get() : nullptr;
    }
};

// The high bid a window shows by the plates.
int highBidShown(const NetworkTableWindow& window) {
    int high = 0;
    for (const QLabel* bid : window.furniture().bids) high = std::max(high, bid->text().toInt());
    return high;
}

// The number key of the first card the window's person may play: 1 for the first still held.
Qt::Key keyOfAPlayableCard(const NetworkTableWindow& window) {
    for (int k = 0, held = 0; k < varnel::kHandSize; ++k) {
        const int slot = varnel::handSlot(4, k);
        if (window.furniture().slot(slot)->isVisibleTo(&window)) ++held;
        if (window.client().mayPlay(slot)) return static_cast<Qt::Key>(Qt::Key_0 + held);
    }
    return Qt::Key_unknown;
}

// Every text of a window that names seats: plates, panels' titles, the message line, the
// bidder lines, the result lines, the announcement band, and what a screen reader says.
QStringList seatTexts(const NetworkTableWindow& window) {
    const varnel::TableFurniture& f = window.furniture();
    QStringList texts = plates(window);
    texts << f.bidPanel->accessibleName() << f.trumpPanel->accessibleName() << f.messageLine->text()
          << f.announcement->text();
    for (const QLabel* line : f.bidderAndTrump) texts << line->text();
    for (const QLabel* line : f.resultLines) texts << line->text();
    for (const QLabel* label : f.trumpPanel->findChildren<QLabel*>()) texts << label->text();
    for (const QLabel* label : f.bidPanel->findChildren<QLabel*>()) texts << label->text();
    // What a screen reader says of the plates, the bids and the cards.
    for (const QPushButton* plate : f.playerPlates) texts << plate->accessibleName();
    for (const QLabel* bid : f.bids) texts << bid->accessibleName();
    for (const varnel::CardSlot* card : f.cardSlots) texts << card->accessibleName();
    return texts;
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
    void theKeysPlayAHandAndOnlyBidsAboveTheHighBidAreOffered();
    void everyWindowNamesTheSeatsAlike();
    void aRefusedJoinKeepsTheDialogOpenAndWhatWasTypedIsKept();
    void aLostConnectionIsSaidWholeOnTheMessageLine();
    void theWindowHasTheViewTheHintAndTheLastTrick();
    void aPassStandsByThePlateAndTheBidPanelOpensWithABidChosen();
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
    QTRY_COMPARE_WITH_TIMEOUT(plates(*host)[3], QStringLiteral("You"), 20000);
    QTRY_COMPARE_WITH_TIMEOUT(plates(*host)[1], QStringLiteral("Bo"), 20000);
    QTRY_COMPARE_WITH_TIMEOUT(plates(*guest)[3], QStringLiteral("You"), 20000);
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
                // The mover is told "Your", the other hears the mover's name.
                const QString reminder =
                    QStringLiteral("It is %1 Turn to Play!")
                        .arg(QString::fromStdString(mover->client().plan().name));
                const QString toMover = QStringLiteral("It is Your Turn to Play!");
                QStringList& moverHeard = mover == host ? hostHeard : guestHeard;
                QStringList& otherHeard = mover == host ? guestHeard : hostHeard;
                QTRY_VERIFY_WITH_TIMEOUT(
                    moverHeard.contains(toMover) && otherHeard.contains(reminder), 30000);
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
    // The guest's turn to deal comes in the fourth hand at the latest.
    if (hands >= 4) QVERIFY(guestDealt);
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

// Whole hands by keys alone, sent to whatever widget of the window they land on: Enter starts
// the game, an arrow or P and Enter bid, H and Enter name hearts, the digits play the cards,
// Enter deals. The bid panel offers only the bids above the high bid; the key of another does
// nothing.
void NetworkWindowTest::theKeysPlayAHandAndOnlyBidsAboveTheHighBidAreOffered() {
    using namespace varnel;
    using namespace tables;
    TwoAtOneTable table;
    QVERIFY(table.seat());
    QTest::keyClick(table.host->furniture().tableArea, Qt::Key_Return);  // Start Game
    // Hands by keys until a person has bid after a bid: the first person to bid in a hand bids
    // the lowest bid offered.
    int highBidsSeen = 0;
    for (int hand = 0; hand < 12 && highBidsSeen == 0; ++hand) {
        int bids = 0;
        for (int step = 0; step < 100 && !table.scored(); ++step) {
            NetworkTableWindow* mover = table.mover();
            if (mover == nullptr) break;
            const TableFurniture& f = mover->furniture();
            if (f.bidPanel->isVisibleTo(mover)) {
                ++bids;
                const int high = highBidShown(*mover);
                for (QRadioButton* option : f.bidOptions) {
                    const int id = f.bidGroup->id(option);
                    QCOMPARE(option->isEnabled(), id == kPassOption || id > high);
                }
                if (high >= 2) {
                    ++highBidsSeen;
                    QTest::keyClick(f.ok[0], static_cast<Qt::Key>(Qt::Key_0 + high));
                    QVERIFY(f.bidGroup->checkedId() != high);
                }
                if (bids == 1 && high < 5) {
                    // The first person bids the lowest bid offered (the arrow goes round to it
                    // from the pass), so that the second bids after a bid.
                    QTest::keyClick(f.bidOptions[0], Qt::Key_P);
                    QTest::keyClick(f.bidOptions[0], Qt::Key_Right);
                    QCOMPARE(f.bidGroup->checkedId(), std::max(high + 1, 2));
                } else {
                    QTest::keyClick(f.bidOptions[0], Qt::Key_P);
                    QCOMPARE(f.bidGroup->checkedId(), kPassOption);
                }
                QTest::keyClick(f.bidOptions[4], Qt::Key_Return);
            } else if (f.trumpPanel->isVisibleTo(mover)) {
                QTest::keyClick(f.ok[1], Qt::Key_H);
                QTest::keyClick(f.ok[1], Qt::Key_Enter);
            } else {
                const Qt::Key key = keyOfAPlayableCard(*mover);
                QVERIFY(key != Qt::Key_unknown);
                QTest::keyClick(f.tableArea, key);
            }
            QVERIFY2(mover->client().answered(), "the key made no move");
            QTRY_VERIFY_WITH_TIMEOUT(!mover->client().answered(), 30000);
            QCOMPARE(QString::fromStdString(mover->client().lastError()), QString());
        }
        QVERIFY(table.scored());
        QCOMPARE(bids, 2);
        if (table.host->furniture().gameEndLine->isVisibleTo(table.host.get())) break;
        // Enter deals the next hand, in the window whose Deal is live (the host's, or the
        // guest's at his turn to deal).
        const TableFurniture& g = table.guest->furniture();
        QTest::keyClick(g.ok[2]->isEnabled() ? g.ok[2] : table.host->furniture().ok[2],
                        Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(!table.scored(), 30000);
    }
    QVERIFY(highBidsSeen > 0);
}

// Every window names a seat alike: the person's name or the computer's compass point, and
// "You" for its own seat; no window numbers the seats. The host's dialog names the seats so.
void NetworkWindowTest::everyWindowNamesTheSeatsAlike() {
    using namespace varnel;
    using namespace tables;
    HostTableDialog dialog;
    auto* form = qobject_cast<QFormLayout*>(dialog.layout());
    QVERIFY(form != nullptr);
    const auto labelOf = [form](QWidget* field) {
        return qobject_cast<QLabel*>(form->labelForField(field))->text().remove(QLatin1Char('&'));
    };
    QCOMPARE(labelOf(dialog.seatChoice(2)), QStringLiteral("West (on your left):"));
    QCOMPARE(labelOf(dialog.seatChoice(3)), QStringLiteral("North (your partner):"));
    QCOMPARE(labelOf(dialog.seatChoice(4)), QStringLiteral("East (on your right):"));

    TwoAtOneTable table;
    QVERIFY(table.seat());
    QCOMPARE(plates(*table.host),
             (QStringList{QStringLiteral("Computer (West)"), QStringLiteral("Bo"),
                          QStringLiteral("Computer (East)"), QStringLiteral("You")}));
    QCOMPARE(plates(*table.guest),
             (QStringList{QStringLiteral("Computer (East)"), QStringLiteral("Ann"),
                          QStringLiteral("Computer (West)"), QStringLiteral("You")}));
    QCOMPARE(table.guest->furniture().bidPanel->accessibleName(), QStringLiteral("Your Bid"));
    QCOMPARE(table.guest->furniture().playerPlates[1]->accessibleName(), QStringLiteral("Ann"));

    // Every text either window shows through a hand, each window's as it was seen.
    QStringList shown;
    for (NetworkTableWindow* window : {table.host.get(), table.guest.get()}) {
        QObject::connect(window, &NetworkTableWindow::tableChanged, window, [window, &shown] {
            for (const QString& text : seatTexts(*window)) {
                if (!shown.contains(text)) shown << text;
            }
        });
    }
    QTest::mouseClick(table.host->furniture().startButton, Qt::LeftButton);
    QString hostBidder;
    QString guestBidder;
    for (int step = 0; step < 100 && !table.scored(); ++step) {
        NetworkTableWindow* mover = table.mover();
        if (mover == nullptr) break;
        move(*mover);
        QTRY_VERIFY_WITH_TIMEOUT(!mover->client().answered(), 30000);
        hostBidder = table.host->furniture().bidderAndTrump[0]->text();
        guestBidder = table.guest->furniture().bidderAndTrump[0]->text();
    }
    QVERIFY(table.scored());
    const QRegularExpression numbered(QStringLiteral("Player( Number| #)? ?[1-4]"));
    for (const QString& text : shown) QVERIFY2(!numbered.match(text).hasMatch(), qPrintable(text));
    // The bidder is one seat, named alike but where it is the window's own.
    QVERIFY(hostBidder.startsWith(QStringLiteral("Bidder: ")));
    QCOMPARE(hostBidder.replace(QStringLiteral("Bidder: You"), QStringLiteral("Bidder: Ann")),
             guestBidder.replace(QStringLiteral("Bidder: You"), QStringLiteral("Bidder: Bo")));
    table.host->grab().save(QStringLiteral(VARNEL_TEST_PICTURES "/network-names-host.png"));
    table.guest->grab().save(QStringLiteral(VARNEL_TEST_PICTURES "/network-names-guest.png"));
}

// A wrong code is said in the dialog, which stays open with what was typed; with the right
// code the table window opens seated. A server out of reach is said there too, its address
// whole. What was typed is offered again the next time.
void NetworkWindowTest::aRefusedJoinKeepsTheDialogOpenAndWhatWasTypedIsKept() {
    using namespace varnel;
    net::WebSocketServer server{net::ServerOptions{}};
    net::testing::ServerClock clock(server);
    QVERIFY(server.listen(QHostAddress::LocalHost, 0));
    net::ConnectionOptions connection;
    connection.url = QUrl(QStringLiteral("ws://127.0.0.1:%1").arg(server.port()));
    net::ClientPlan hosting;
    hosting.name = "Ann";
    hosting.tableName = "Ann's table";
    hosting.seats = {net::SeatKind::Person, net::SeatKind::Standard, net::SeatKind::Person,
                     net::SeatKind::Standard};
    NetworkTableWindow host(hosting, connection, QString(), 1.0);
    host.open();
    QTRY_VERIFY_WITH_TIMEOUT(!host.client().code().empty(), 20000);
    const QString code = QString::fromStdString(host.client().code());
    QString wrong = code;
    wrong[0] = code[0] == QLatin1Char('A') ? QLatin1Char('C') : QLatin1Char('A');

    const auto tableWindowsShown = [] {
        int shown = 0;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (qobject_cast<NetworkTableWindow*>(w) && w->isVisible()) ++shown;
        }
        return shown;
    };
    const int shownBefore = tableWindowsShown();  // windows another test left open
    QTemporaryDir config;
    const NetworkTableSetting setting{QString(), 1.0, config.path(), {}};
    {
        JoinTableDialog dialog;
        dialog.fillIn(keptTableEntries(setting.configDir));
        joinFromDialog(dialog, setting);
        dialog.show();
        dialog.nameEdit()->setText(QStringLiteral("Bo"));
        dialog.addressEdit()->setText(QStringLiteral("127.0.0.1"));
        dialog.portEdit()->setValue(server.port());
        dialog.codeEdit()->setText(wrong);
        QPushButton* join = dialog.buttons()->button(QDialogButtonBox::Ok);
        QTest::mouseClick(join, Qt::LeftButton);
        QCOMPARE(dialog.refusalLine()->text(), QStringLiteral("Joining the table…"));
        QTRY_VERIFY_WITH_TIMEOUT(join->isEnabled(), 20000);
        const QString refusal = dialog.refusalLine()->text();
        QVERIFY(!refusal.isEmpty() && refusal != QStringLiteral("Joining the table…"));
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(tableWindowsShown(), shownBefore);
        dialog.grab().save(QStringLiteral(VARNEL_TEST_PICTURES "/join-refused.png"));

        dialog.codeEdit()->setText(code);
        QTest::mouseClick(join, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(dialog.result(), int(QDialog::Accepted), 20000);
        QCOMPARE(tableWindowsShown(), shownBefore + 1);
    }
    // Bo's window, seated (a window's menus are top-level widgets too: gathered first).
    std::vector<QPointer<NetworkTableWindow>> joined;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* window = qobject_cast<NetworkTableWindow*>(w);
        if (window && window != &host && window->client().code() == code.toStdString())
            joined.emplace_back(window);
    }
    QCOMPARE(joined.size(), std::size_t(1));
    QCOMPARE(joined.front()->client().seat(), 3);
    delete joined.front().data();

    JoinTableDialog again;
    again.fillIn(keptTableEntries(setting.configDir));
    QCOMPARE(again.name(), QStringLiteral("Bo"));
    QCOMPARE(again.address(), QStringLiteral("127.0.0.1"));
    QCOMPARE(again.port(), int(server.port()));
    QCOMPARE(again.code(), QString());

    // No server at that port: said in the dialog, the address as typed, no code in it.
    QTcpServer probe;
    QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
    const quint16 deadPort = probe.serverPort();
    probe.close();
    joinFromDialog(again, setting);
    again.show();
    again.portEdit()->setValue(deadPort);
    again.codeEdit()->setText(code);
    QTest::mouseClick(again.buttons()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    const QString unreachable =
        QStringLiteral("Cannot reach the server at ws://127.0.0.1:%1").arg(deadPort);
    QTRY_VERIFY_WITH_TIMEOUT(again.refusalLine()->text().startsWith(unreachable), 20000);
    QVERIFY2(!again.refusalLine()->text().contains(code), qPrintable(again.refusalLine()->text()));
    QCOMPARE(tableWindowsShown(), 0);
}

// A connection lost for good is said on the message line whole (it fits the line) and the
// screen reader is given the same words.
void NetworkWindowTest::aLostConnectionIsSaidWholeOnTheMessageLine() {
    using namespace varnel;
    QTcpServer probe;
    QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
    const quint16 deadPort = probe.serverPort();
    probe.close();
    net::ConnectionOptions connection;
    connection.url = QUrl(QStringLiteral("ws://127.0.0.1:%1").arg(deadPort));
    net::ClientPlan joining;
    joining.name = "Bo";
    joining.code = "ACDEFGHJ";
    NetworkTableWindow window(joining, connection, QString(), 1.0);
    window.show();
    window.open();
    QTRY_COMPARE_WITH_TIMEOUT(window.connectionLine()->text(), QStringLiteral("Connection lost"),
                              20000);
    const QLabel* line = window.furniture().messageLine;
    QVERIFY2(line->text().startsWith(
                 QStringLiteral("Cannot reach the server at ws://127.0.0.1:%1").arg(deadPort)),
             qPrintable(line->text()));
    QVERIFY2(!line->text().contains(QStringLiteral("ACDEFGHJ")), qPrintable(line->text()));
    QCOMPARE(line->accessibleName(), line->text());
    QVERIFY2(line->fontMetrics().horizontalAdvance(line->text()) <= line->contentsRect().width(),
             qPrintable(line->text()));
    window.grab().save(QStringLiteral(VARNEL_TEST_PICTURES "/network-lost.png"));
}

// The window's menus: the View's levels draw the table larger; the hint outlines a card the
// person may play and says why on the message line; L held shows the last trick and who took
// it.
void NetworkWindowTest::theWindowHasTheViewTheHintAndTheLastTrick() {
    using namespace varnel;
    using namespace tables;
    TwoAtOneTable table;
    QVERIFY(table.seat());
    NetworkTableWindow& host = *table.host;
    QVERIFY(host.menuBar()->findChild<QAction*>(QStringLiteral("hint")) != nullptr);
    const QSize before = host.centralWidget()->size();
    host.menuBar()->findChild<QAction*>(QStringLiteral("zoom150"))->trigger();
    QCOMPARE(host.placements().scale(), 1.5);
    QVERIFY(host.centralWidget()->width() > before.width());
    host.menuBar()->findChild<QAction*>(QStringLiteral("zoom100"))->trigger();
    QCOMPARE(host.centralWidget()->size(), before);

    QTest::mouseClick(host.furniture().startButton, Qt::LeftButton);
    bool hinted = false;
    bool lastTrickSeen = false;
    for (int step = 0; step < 100 && !table.scored() && !lastTrickSeen; ++step) {
        NetworkTableWindow* mover = table.mover();
        if (mover == nullptr) break;
        int held = 0;
        for (int k = 0; k < kHandSize; ++k)
            held += mover->furniture().slot(handSlot(4, k))->isVisibleTo(mover) ? 1 : 0;
        if (hinted && mover->client().personToPlay() && held < kHandSize) {
            QWidget* area = mover->furniture().tableArea;
            QTest::keyPress(area, Qt::Key_L);
            QVERIFY(mover->lastTrickShown());
            const QString line = mover->furniture().messageLine->text();
            QVERIFY2(line.endsWith(QStringLiteral(" took the last trick")), qPrintable(line));
            QVERIFY2(!line.startsWith(QStringLiteral("Player")), qPrintable(line));
            mover->grab().save(QStringLiteral(VARNEL_TEST_PICTURES "/network-last-trick.png"));
            QTest::keyRelease(area, Qt::Key_L);
            QVERIFY(!mover->lastTrickShown());
            lastTrickSeen = true;
        }
        if (!hinted && mover->client().personToPlay()) {
            QTest::keyClick(mover->furniture().tableArea, Qt::Key_H);
            int outlined = 0;
            for (int k = 0; k < kHandSize; ++k) {
                const CardSlot* card = mover->furniture().slot(handSlot(4, k));
                if (!card->outlined()) continue;
                ++outlined;
                QVERIFY(mover->client().mayPlay(card->slot()));
            }
            QCOMPARE(outlined, 1);
            QVERIFY(!mover->furniture().messageLine->text().isEmpty());
            hinted = true;
            QDir().mkpath(QStringLiteral(VARNEL_TEST_PICTURES));
            mover->grab().save(QStringLiteral(VARNEL_TEST_PICTURES "/network-hint.png"));
        }
        move(*mover);
        QTRY_VERIFY_WITH_TIMEOUT(!mover->client().answered(), 30000);
    }
    QVERIFY(hinted);
    QVERIFY(lastTrickSeen);
}

// Ann passes: "Pass" stands by her plate in both windows, said with her seat's name there,
// until the play begins. Each bid panel opens with the bid the hand is worth chosen.
void NetworkWindowTest::aPassStandsByThePlateAndTheBidPanelOpensWithABidChosen() {
    using namespace varnel;
    using namespace tables;
    TwoPeople t;
    QTRY_VERIFY_WITH_TIMEOUT(!t.host->client().code().empty(), 20000);
    std::unique_ptr<NetworkTableWindow> guest(t.guest());
    QTRY_COMPARE_WITH_TIMEOUT(guest->client().seat(), 2, 20000);
    QTest::mouseClick(t.host->furniture().startButton, Qt::LeftButton);
    const auto bidAsked = [](const NetworkTableWindow& w) {
        return w.furniture().bidPanel->isVisibleTo(&w) && !w.client().answered();
    };
    // The chosen bid is the hand's worth, and one the panel takes.
    const auto chosenIsTheHint = [](const NetworkTableWindow& w) {
        const QAbstractButton* chosen = w.furniture().bidGroup->checkedButton();
        return chosen != nullptr && chosen->isEnabled() &&
               w.furniture().bidGroup->checkedId() == bidHintForPerson(w.client().shown({})).option;
    };
    // Bo bids the lowest bid offered when asked before her, so that Ann's pass is never the
    // dealer's forced bid.
    for (int step = 0; step < 20 && !bidAsked(*t.host); ++step) {
        QTRY_VERIFY_WITH_TIMEOUT(bidAsked(*t.host) || bidAsked(*guest), 30000);
        if (bidAsked(*t.host)) break;
        QVERIFY(chosenIsTheHint(*guest));
        const TableFurniture& g = guest->furniture();
        QTest::keyClick(g.bidOptions[0], Qt::Key_P);
        QTest::keyClick(g.bidOptions[0], Qt::Key_Right);
        QTest::keyClick(g.bidOptions[4], Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(!guest->client().answered(), 30000);
    }
    QVERIFY(bidAsked(*t.host));
    QVERIFY(chosenIsTheHint(*t.host));

    move(*t.host);  // Pass
    // Ann's plate is at the bottom of her window, across from Bo's left in his.
    const QLabel* ownBid = t.host->furniture().bids[3];
    const QLabel* seenBid = guest->furniture().bids[2];
    QTRY_COMPARE_WITH_TIMEOUT(ownBid->text(), QStringLiteral("Pass"), 30000);
    QTRY_COMPARE_WITH_TIMEOUT(seenBid->text(), QStringLiteral("Pass"), 30000);
    QCOMPARE(ownBid->accessibleName(), QStringLiteral("You pass"));
    QCOMPARE(seenBid->accessibleName(), QStringLiteral("Ann passes"));

    // On to the first card: the passes are gone from the plates.
    for (int step = 0; step < 20; ++step) {
        QTRY_VERIFY_WITH_TIMEOUT(asked(*t.host) || asked(*guest), 30000);
        if (t.host->client().personToPlay() || guest->client().personToPlay()) break;
        NetworkTableWindow* mover = asked(*t.host) ? t.host.data() : guest.get();
        if (bidAsked(*mover)) QVERIFY(chosenIsTheHint(*mover));
        move(*mover);
        QTRY_VERIFY_WITH_TIMEOUT(!mover->client().answered(), 30000);
    }
    QVERIFY(t.host->client().personToPlay() || guest->client().personToPlay());
    QCOMPARE(ownBid->text(), QString());
    QCOMPARE(seenBid->text(), QString());
}

QTEST_MAIN(NetworkWindowTest)
#include "network_window_test.moc"
