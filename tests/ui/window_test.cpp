// The table window through its real widgets, on the offscreen platform, with the game's
// time moved by the tests.
#include <sys/stat.h>

#include <QAbstractTextDocumentLayout>
#include <QAccessible>
#include <QAction>
#include <QGraphicsView>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSemaphore>
#include <QStyle>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTextLayout>
#include <QThreadPool>
#include <QtTest>
#include <nlohmann/json.hpp>
#include <optional>

#include "game/flow/table.h"
#include "game/flow/timings.h"
#include "game/json/kept_game.h"
#include "game/rules/hint.h"
#include "game/rules/scoring.h"
#include "tests/game/flow/table_fixture.h"
#include "tests/support/writes_fail.h"
#include "tests/ui/window_fixture.h"
#include "tools/cardgen/gif_writer.h"
#include "tools/sim/simulation.h"
#include "ui/announcement_strip.h"
#include "ui/app_icon.h"
#include "ui/card_directory.h"
#include "ui/card_slot.h"
#include "ui/fitted_text.h"
#include "ui/game_record.h"
#include "ui/main_window.h"
#include "ui/qt_host.h"
#include "ui/record_figures.h"
#include "ui/rules_window.h"
#include "ui/statistics_window.h"
#include "ui/table_places.h"
#include "ui/view_scale.h"
#include "ui/window_parts.h"

using namespace varnel;
using testing::anyLabel;
using testing::click;
using testing::closeWindowMessages;
using testing::labelShows;
using testing::makeCards;
using testing::namelessOnShow;
using testing::Window;
using testing::windowMessageShown;

namespace {

// The widgets that take the focus on `presses` presses of Tab, from the focus as it is.
QList<QWidget*> tabbedThrough(QWidget& window, int presses) {
    QList<QWidget*> focused;
    for (int i = 0; i < presses; ++i) {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &window;
        QTest::keyClick(target, Qt::Key_Tab);
        focused << QApplication::focusWidget();
    }
    return focused;
}

// One step of a person who bids 5, names the suggested suit or hearts and plays the first
// card allowed; false once `stop` holds, at the result panel or when nothing waits.
bool playOneStep(Window& w, const std::function<bool(Window&)>& stop) {
    const bool waiting = w.runUntil([&] {
        return stop(w) || w.host.openMessage() || w.window.bidOption(2)->isVisible() ||
               w.window.okButton(1)->isVisible() || w.personToPlay() ||
               w.window.okButton(2)->isVisible();
    });
    if (!waiting || stop(w)) return false;
    if (w.host.openMessage()) {
        w.answer(QMessageBox::Ok);
    } else if (w.window.bidOption(2)->isVisible()) {
        click(w.window.bidOption(5));  // the bid is the person's
        click(w.window.okButton(0));
    } else if (w.window.okButton(1)->isVisible()) {
        if (w.s().Option1 == 0) click(w.window.suitOption(1));
        click(w.window.okButton(1));
    } else if (w.personToPlay()) {
        for (int slot = 19; slot <= 24; ++slot) {
            if (w.table.personMayClick(slot)) {
                click(w.window.slot(slot));
                break;
            }
        }
    } else {
        return false;
    }
    return true;
}

// The hand is over: the result panel is up.
bool handOver(Window& w) { return w.window.okButton(2)->isVisible(); }

// A game kept at the person's bid, and the same closed with Yes as an earlier version kept it:
// the close's question and answer its last events, the table as the close left it. Empty when
// the game does not come to the bid.
struct KeptAtTheBid {
    std::string good, closedYes;
};
KeptAtTheBid keptAtTheBid() {
    testing::TableFixture t(std::make_unique<SeededRandom>(3));
    t.table.keepJournal();
    t.table.startGameClicked();
    for (int n = 0; n < 10 && !t.s().shown.bidPanel; ++n) {
        t.acknowledgeMessages();
        t.runUntil([&] { return t.s().shown.bidPanel; });
    }
    if (!t.s().shown.bidPanel) return {};
    KeptAtTheBid kept;
    kept.good = keptGameText(*t.table.journal(), t.s());
    t.table.closeBoxClicked();
    t.host.answer(Answer::Yes);
    if (!t.host.shutDownRequested) return {};
    kept.closedYes = keptGameText(*t.table.journal(), t.s());
    return kept;
}

// The second screen of the window tests, 1280 x 1024 (offscreen_screens.json); null when the
// tests run without it.
QScreen* smallScreen() {
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen->availableGeometry().size() == QSize(1280, 1024)) return screen;
    }
    return nullptr;
}

}  // namespace

class WindowTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        QVERIFY(root_.isValid());
        makeCards(root_);
    }

    void aWholeHandByClicks() {
        Window w(testing::stackedDeck(3, testing::kPersonsHearts), root_.path());
        QCOMPARE(w.window.windowTitle(), QStringLiteral("5 POINT VARNEL"));
        QVERIFY(w.window.startButton()->isVisible());
        click(w.window.startButton());
        QVERIFY(!w.window.startButton()->isVisible());

        QVERIFY(w.runUntil([&] { return w.window.bidOption(2)->isVisible(); }));
        QVERIFY(w.window.bidOption(4)->isChecked());  // the suggested bid
        click(w.window.bidOption(5));
        click(w.window.okButton(0));
        QCOMPARE(w.s().Bids[4], std::string("5"));
        for (int i = 0; i < 3; ++i) w.answer(QMessageBox::Ok);

        QVERIFY(w.runUntil([&] { return w.window.okButton(1)->isVisible(); }));
        QVERIFY(w.window.suitOption(1)->isChecked());
        click(w.window.okButton(1));

        int played = 0;
        while (!w.s().shown.resultPanel) {
            QVERIFY(w.runUntil([&] { return w.personToPlay() || w.s().shown.resultPanel; }));
            if (!w.personToPlay()) break;
            for (int slot = 19; slot <= 24; ++slot) {
                if (w.table.personMayClick(slot)) {
                    click(w.window.slot(slot));
                    break;
                }
            }
            QVERIFY(w.s().Image1[28].visible);
            ++played;
        }
        QCOMPARE(played, 6);
        QVERIFY(w.runUntil([&] { return w.window.okButton(2)->isVisible(); }));
        QVERIFY(w.window.findChild<QLabel*>() != nullptr);
        QVERIFY(anyLabel(w.window, [](QLabel* l) {
            return l->isVisible() && l->text().startsWith(QStringLiteral("Team 2 Took  "));
        }));
        click(w.window.okButton(2));
        QVERIFY(!w.window.okButton(2)->isVisible());
        QCOMPARE(w.s().Command1[4], std::string("DEALER"));
    }

    // The waits a person sees, on the game's clock: the bid panel gives up after 60 seconds,
    // and 25 seconds into the person's turn the reminder box comes.
    void theBidLimitAndTheReminder() {
        {
            Window w(testing::stackedDeck(3, testing::kPersonsHearts), root_.path());
            click(w.window.startButton());
            QVERIFY(w.runUntil([&] { return w.window.bidOption(2)->isVisible(); }));
            w.advance(timings::kBidDialogLimit - 0.1);
            QVERIFY(w.window.bidOption(2)->isVisible());
            w.advance(0.2);
            QVERIFY(!w.window.bidOption(2)->isVisible());
        }
        Window w(testing::stackedDeck(3, testing::kPersonsHearts), root_.path());
        w.playToPersonsFirstTurn();
        w.advance(timings::kReminder - 0.1);
        QVERIFY(w.host.openMessage() == nullptr);
        w.advance(0.2);
        QVERIFY(w.host.openMessage() != nullptr);
        QCOMPARE(w.host.openMessage()->text(), QStringLiteral("It is Player 4 Turn to Play!"));
        QVERIFY(w.host.openMessage()->isVisible());
        w.answer(QMessageBox::Ok);
        QVERIFY(w.host.openMessage() == nullptr);
        QCOMPARE(w.table.seatToAct(), 4);  // the turn goes on
    }

    // "Announce on the Table": the messages that only say something come in the strip over
    // the table, in the order and words of the boxes, each for its reading time of the game's
    // clock; a key or a click ends one and goes on to do what it does; the reminder takes no
    // focus. The switch is kept in the settings; a question stays a box.
    void announcingOnTheTable() {
        const QTemporaryDir config;  // the switch kept here, not for the other tests
        // The texts of the boxes of the standard game up to the person's first turn.
        QStringList boxed;
        {
            Window w(testing::stackedDeck(3, testing::kPersonsHearts), root_.path(), config.path());
            QVERIFY(!w.window.action(QStringLiteral("announceOnTable"))->isChecked());
            click(w.window.startButton());
            QVERIFY(w.runUntil([&] { return w.window.bidOption(2)->isVisible(); }));
            click(w.window.okButton(0));
            for (int i = 0; i < 3; ++i) {
                QVERIFY(w.runUntil([&] { return w.host.openMessage() != nullptr; }));
                boxed << w.host.openMessage()->text();
                w.answer(QMessageBox::Ok);
            }
            w.window.action(QStringLiteral("announceOnTable"))->trigger();  // kept
        }
        QCOMPARE(boxed.size(), 3);

        Window w(testing::stackedDeck(3, testing::kPersonsHearts), root_.path(), config.path());
        QVERIFY(w.window.action(QStringLiteral("announceOnTable"))->isChecked());
        AnnouncementStrip* strip = w.window.announcement();
        QStringList announced;
        QList<double> shownFor;
        double since = 0.0;
        connect(&w.host, &QtHost::announced, this, [&](const QString& text) {
            announced << text;
            since = w.host.now();
        });
        connect(&w.host, &QtHost::announcementEnded, this,
                [&] { shownFor << w.host.now() - since; });
        click(w.window.startButton());
        QVERIFY(w.runUntil([&] { return w.window.bidOption(2)->isVisible(); }));
        click(w.window.okButton(0));
        // The first announcement on show, over the table, with no box; its time runs out.
        QVERIFY(w.host.announcing());
        QVERIFY(strip->isVisible());
        QCOMPARE(strip->text(), boxed[0]);
        QVERIFY(w.host.openMessage() == nullptr);
        const double reading = timings::readingTime(std::size_t(boxed[0].size()));
        w.advance(reading - 0.01);
        QCOMPARE(announced.size(), 1);
        w.advance(0.02);
        QCOMPARE(announced.size(), 2);
        QVERIFY(std::abs(shownFor.value(0) - reading) < 1e-9);
        // A key that means nothing here ends the second and only the second: the third is on
        // show once the key has gone up through the parents of the widget it came to.
        QTest::keyClick(w.window.messageLine(), Qt::Key_F5);
        QCOMPARE(announced.size(), 3);
        QVERIFY(strip->isVisible());
        QCOMPARE(strip->text(), announced[2]);
        // A click ends it as well.
        QTest::mouseClick(w.window.tableArea(), Qt::LeftButton);
        QVERIFY(!w.host.announcing());
        QVERIFY(!strip->isVisible());
        QCOMPARE(announced, boxed);

        // The trump panel and the person's turn as in the standard game; the reminder in the
        // strip, without the focus; the key that plays a card ends it and plays the card.
        QVERIFY(w.runUntil([&] { return w.window.okButton(1)->isVisible(); }));
        click(w.window.okButton(1));
        QVERIFY(w.runUntil([&] { return w.personToPlay(); }));
        w.advance(timings::kReminder + 0.1);
        QVERIFY(w.host.announcing());
        QCOMPARE(strip->text(), QStringLiteral("It is Player 4 Turn to Play!"));
        QVERIFY(w.host.openMessage() == nullptr);
        QVERIFY(QApplication::focusWidget() != strip);
        QVERIFY(!w.s().Image1[28].visible);
        QTest::keyClick(&w.window, Qt::Key_1);
        QVERIFY(!w.host.announcing());
        QVERIFY(w.s().Image1[28].visible);  // the card went to the trick

        // The close box: the question is a box, as ever.
        QVERIFY(w.runUntil([&] { return w.personToPlay(); }));
        w.advance(timings::kReminder + 0.1);
        QVERIFY(w.host.announcing());
        w.window.close();
        QVERIFY(!w.host.announcing());
        QVERIFY(w.host.openMessage() != nullptr);
        QCOMPARE(w.host.openMessage()->text(), QStringLiteral("Do You Want to Close?"));
        w.answer(QMessageBox::No);
        QVERIFY(w.window.isVisible());
    }

    void aRefusedCardStaysInHand() {
        Window w(testing::stackedDeck(3, testing::kPersonsHearts), root_.path());
        w.playToPersonsFirstTurn();  // the suggested 4 and trump
        // Make it a trick led with a spade while the person holds a spade and a club.
        w.s().List2[4] = {"7s", "3c", "12h", "11h", "10h", "9h"};
        w.s().PlayPile = {"5s"};
        w.s().LeadPlayer = 3;
        click(w.window.slot(20));  // the club: refused
        QVERIFY(w.window.slot(20)->isVisible());
        QCOMPARE(w.s().PlayPile.count(), 1);
        QVERIFY(!w.s().Image1[28].visible);
        click(w.window.slot(19));  // the spade
        QVERIFY(!w.window.slot(19)->isVisible());
        QCOMPARE(w.s().PlayPile.at(1), std::string("7s"));
    }

    void theCloseBoxAnsweredNoThenYes() {
        Window w(testing::stackedDeck(3, testing::kPersonsHearts), root_.path());
        click(w.window.startButton());
        QVERIFY(w.runUntil([&] { return w.window.bidOption(2)->isVisible(); }));
        w.window.close();
        QCOMPARE(w.host.openMessage()->text(), QStringLiteral("Do You Want to Close?"));
        w.answer(QMessageBox::No);
        QVERIFY(w.window.isVisible());
        QVERIFY(!w.shutDown);
        click(w.window.okButton(0));
        for (int i = 0; i < 3; ++i) w.answer(QMessageBox::Ok);  // the hand goes on
        QVERIFY(w.runUntil([&] { return w.window.okButton(1)->isVisible(); }));
        w.window.close();
        QCOMPARE(w.host.openMessage()->text(), QStringLiteral("Do You Want to Close?"));
        w.answer(QMessageBox::Yes);
        QVERIFY(w.runUntil([&] { return w.shutDown; }));
        QVERIFY(w.s().ExitRequested);
    }

    void showAllCardsOnAndOffMidHand() {
        Window w(testing::stackedDeck(3, testing::kPersonsHearts), root_.path());
        click(w.window.startButton());
        QVERIFY(w.runUntil([&] { return w.window.bidOption(2)->isVisible(); }));
        QCOMPARE(w.window.slot(1)->pictureName(), QStringLiteral("b"));
        w.window.action(QStringLiteral("showAllCards"))->trigger();
        QVERIFY(w.window.action(QStringLiteral("showAllCards"))->isChecked());
        QCOMPARE(w.window.slot(1)->pictureName(), QStringLiteral("2c"));
        QCOMPARE(w.window.slot(18)->pictureName(), QStringLiteral("8c"));
        w.window.action(QStringLiteral("showAllCards"))->trigger();
        QVERIFY(!w.window.action(QStringLiteral("showAllCards"))->isChecked());
        QCOMPARE(w.window.slot(1)->pictureName(), QStringLiteral("b"));
        QCOMPARE(w.window.slot(19)->pictureName(), QStringLiteral("14h"));
    }

    void changeTheCardBack() {
        Window w(testing::stackedDeck(3, testing::kPersonsHearts), root_.path());
        // Before the first deal every hand slot takes the new back.
        w.window.action(QStringLiteral("cardBackDesign"))->trigger();
        QVERIFY(w.window.cardBackPanel()->isVisible());
        // Each choice shows its back's picture from the directory beside its name.
        const QString dir = QString::fromStdString(w.s().CardsDir);
        const char* const letters[] = {"b", "c", "g", "m", "w", "r"};
        for (int choice = 1; choice <= 6; ++choice) {
            QRadioButton* option = w.window.backChoice(choice);
            const QImage shown = option->icon().pixmap(option->iconSize()).toImage();
            const QImage back =
                w.window.pictures().picture(dir, QLatin1String(letters[choice - 1])).toImage();
            QVERIFY(!shown.isNull());
            QCOMPARE(shown.pixelColor(shown.width() / 2, shown.height() / 2),
                     back.pixelColor(back.width() / 2, back.height() / 2));
            QVERIFY(fitted::captionWidth(option) <= option->width());
        }
        click(w.window.backChoice(3));
        click(w.window.changeButton());
        QVERIFY(!w.window.cardBackPanel()->isVisible());
        QCOMPARE(w.window.slot(1)->pictureName(), QStringLiteral("g"));
        QCOMPARE(w.window.slot(24)->pictureName(), QStringLiteral("g"));

        // During a hand the person's faces stay; with all hands shown the faces become backs.
        click(w.window.startButton());
        QVERIFY(w.runUntil([&] { return w.window.bidOption(2)->isVisible(); }));
        w.window.action(QStringLiteral("showAllCards"))->trigger();
        w.window.action(QStringLiteral("cardBackDesign"))->trigger();
        click(w.window.backChoice(6));
        click(w.window.changeButton());
        QCOMPARE(w.window.slot(1)->pictureName(), QStringLiteral("r"));
        QCOMPARE(w.window.slot(19)->pictureName(), QStringLiteral("14h"));
        QVERIFY(w.window.action(QStringLiteral("showAllCards"))->isChecked());
    }

    void theDemoOnAndOffMidHand() {
        Window w(std::make_unique<SeededRandom>(4), root_.path());
        click(w.window.startButton());
        while (!w.window.bidOption(2)->isVisible()) {
            QVERIFY(w.runUntil(
                [&] { return w.window.bidOption(2)->isVisible() || w.host.openMessage(); }));
            if (w.host.openMessage()) w.answer(QMessageBox::Ok);
        }
        w.window.action(QStringLiteral("gameDemo"))->trigger();
        QVERIFY(w.s().DemoMode);
        QVERIFY(w.window.action(QStringLiteral("gameDemo"))->isChecked());
        QVERIFY(w.runUntil([&] { return w.s().PlayPile.count() == 2; }));
        // Player 1's cards still held, as drawn.
        const auto shownOfPlayer1 = [&w] {
            QStringList names;
            for (int n = 1; n <= 6; ++n) {
                if (w.window.slot(n)->isVisible()) names << w.window.slot(n)->pictureName();
            }
            return names;
        };
        QVERIFY(!shownOfPlayer1().isEmpty());
        for (const QString& name : shownOfPlayer1()) QVERIFY(name.size() >= 2);  // faces
        QVERIFY(!w.host.openMessage());
        // The demo's result panel shows its "Deal" greyed: the demo deals on by itself. It
        // looks it, as does every control of the table when disabled: the table's colouring
        // greys the text of the disabled state.
        QVERIFY(!w.window.okButton(2)->isEnabled());
        // Its bid and trump panels, on show for a moment, take nothing either.
        for (int option = 2; option <= 6; ++option)
            QVERIFY(!w.window.bidOption(option)->isEnabled());
        for (int suit = 1; suit <= 4; ++suit) QVERIFY(!w.window.suitOption(suit)->isEnabled());
        QVERIFY(!w.window.okButton(0)->isEnabled());
        for (QAbstractButton* b : w.window.findChildren<QAbstractButton*>()) {
            const QPalette& p = b->palette();
            QVERIFY2(p.color(QPalette::Disabled, QPalette::ButtonText) !=
                         p.color(QPalette::Active, QPalette::ButtonText),
                     qPrintable(b->text()));
        }
        w.window.action(QStringLiteral("gameDemo"))->trigger();
        QVERIFY(!w.s().DemoMode);
        QVERIFY(!w.window.action(QStringLiteral("gameDemo"))->isChecked());
        for (const QString& name : shownOfPlayer1()) QCOMPARE(name, QStringLiteral("b"));
        QVERIFY(w.table.handRunning());
        QVERIFY(w.window.okButton(2)->isEnabled());
        QVERIFY(w.window.bidOption(2)->isEnabled());
    }

    // Options > Computer Players: an exclusive pair that sets who plays the computer seats.
    // The expert's decisions run on a worker thread while the window goes on; a hand of the
    // demo plays to its end, and a redeal in the middle of the play drops what was being
    // worked out.
    void expertComputerPlayers() {
        Window w(std::make_unique<SeededRandom>(4), root_.path());
        QAction* standard = w.window.action(QStringLiteral("computerPlayersStandard"));
        QAction* expert = w.window.action(QStringLiteral("computerPlayersExpert"));
        QVERIFY(standard && expert);
        QVERIFY(standard->isChecked() && !expert->isChecked());
        QCOMPARE(w.table.computerPlayers(), ComputerPlayers::Standard);
        expert->trigger();
        QVERIFY(expert->isChecked() && !standard->isChecked());
        QCOMPARE(w.table.computerPlayers(), ComputerPlayers::Expert);

        w.window.action(QStringLiteral("gameDemo"))->trigger();
        QVERIFY(w.runUntil([&] { return w.s().PlayPile.count() == 2; }));
        w.window.action(QStringLiteral("redeal"))->trigger();
        QVERIFY(w.runUntil([&] { return w.s().shown.resultPanel; }));
        for (int p = 1; p <= 4; ++p) QCOMPARE(w.s().PlayNumber[p], std::string("1000"));
        QCOMPARE(w.s().WinPlays[1].count() + w.s().WinPlays[2].count(), 24);

        standard->trigger();
        QVERIFY(standard->isChecked() && !expert->isChecked());
        QCOMPARE(w.table.computerPlayers(), ComputerPlayers::Standard);
    }

    // An expert's decision still running on its worker thread when its hand is dropped
    // (Redeal, the demo switched off, a confirmed close, the window gone) comes back to
    // nothing: the table, its next wait and its alarm stay as the drop left them. The worker
    // is held busy, so that the decision is still waiting when the hand goes.
    void aDecisionOutlivingItsHandTouchesNothing() {
        // Plays the expert demo alarm by alarm up to its first decision handed out.
        const auto untilDeciding = [](Window& w, QThreadPool& worker) {
            w.host.useWorkers(worker);
            w.window.action(QStringLiteral("computerPlayersExpert"))->trigger();
            w.window.action(QStringLiteral("gameDemo"))->trigger();
            for (int n = 0; n < 20000 && w.host.computing() == 0; ++n) {
                QCoreApplication::processEvents();
                if (!std::isfinite(w.host.alarmTime())) break;
                w.host.advanceTo(w.host.alarmTime());
            }
            return w.host.computing() > 0;
        };
        const char* const drops[] = {"redeal", "gameDemo", "exit", nullptr};
        for (const char* drop : drops) {
            QThreadPool worker;
            worker.setMaxThreadCount(1);
            QSemaphore gate;
            worker.start([&gate] { gate.acquire(); });
            if (drop == nullptr) {
                {
                    Window w(std::make_unique<SeededRandom>(4), root_.path());
                    QVERIFY(untilDeciding(w, worker));
                }
                gate.release();
                QVERIFY(worker.waitForDone(120000));  // the decision ends on its own
                continue;
            }
            Window w(std::make_unique<SeededRandom>(4), root_.path());
            QVERIFY2(untilDeciding(w, worker), drop);
            w.window.action(QString::fromLatin1(drop))->trigger();
            if (w.host.openMessage() != nullptr) {
                w.host.openMessage()->button(QMessageBox::Yes)->click();
            }
            QCoreApplication::processEvents();
            const TableState dropped = w.s();
            const double alarm = w.host.alarmTime();
            gate.release();
            w.settle();  // the decision comes back
            QCOMPARE(w.host.computing(), 0);
            QVERIFY2(w.s() == dropped, drop);
            QCOMPARE(w.host.alarmTime(), alarm);
        }
    }

    void rulesAndAbout() {
        Window w(std::make_unique<SeededRandom>(1), root_.path());
        w.window.action(QStringLiteral("viewRules"))->trigger();
        QVERIFY(w.window.rulesWindow()->rulesShown());
        QCOMPARE(w.window.rulesWindow()->windowTitle(), QStringLiteral("Game Rules"));
        w.window.action(QStringLiteral("overview"))->trigger();
        QVERIFY(!w.window.rulesWindow()->isVisible());
        w.window.action(QStringLiteral("overview"))->trigger();
        QVERIFY(w.window.rulesWindow()->overviewShown());
        QVERIFY(!w.window.rulesWindow()->rulesShown());

        // The rules follow the zoom and may be resized; the text wraps to the width.
        RulesWindow* rules = w.window.rulesWindow();
        const QSize at100 = rules->size();
        auto* text = rules->findChild<QTextEdit*>();
        const double type100 = text->font().pointSizeF();
        w.window.action(QStringLiteral("zoom200"))->trigger();
        QCOMPARE(rules->size(), at100 * 2);
        QCOMPARE(text->font().pointSizeF(), type100 * 2);
        QVERIFY(rules->minimumSize() != rules->maximumSize());
        w.window.action(QStringLiteral("zoom100"))->trigger();
        QCOMPARE(rules->size(), at100);
        w.window.action(QStringLiteral("viewRules"))->trigger();  // closes
        w.window.action(QStringLiteral("viewRules"))->trigger();
        QVERIFY(rules->rulesShown());
        QTextEdit* shown = nullptr;
        for (QTextEdit* t : rules->findChildren<QTextEdit*>()) {
            if (t->isVisible()) shown = t;
        }
        QVERIFY(shown != nullptr);
        const auto height = [shown] {
            return shown->document()->documentLayout()->documentSize().height();
        };
        const double narrow = height();
        rules->resize(at100.width() * 2, at100.height());
        rules->layout()->activate();  // the text box takes the new width now
        QCOMPARE(shown->width(), rules->width());
        QVERIFY(height() < narrow);
        w.window.action(QStringLiteral("about"))->trigger();
        QVERIFY(w.window.aboutText()->isVisible());
        click(w.window.aboutText());
        QVERIFY(!w.window.aboutText()->isVisible());
    }

    // A hand from the keyboard alone: Start Game, the bid, the three bid messages, trump,
    // six cards, Deal.
    void keysPlayAWholeHand() {
        Window w(testing::stackedDeck(3, testing::kPersonsHearts), root_.path());
        const auto key = [&w](Qt::Key k) { QTest::keyClick(&w.window, k); };
        key(Qt::Key_Return);  // Start Game
        QVERIFY(w.runUntil([&] { return w.window.bidOption(2)->isVisible(); }));
        QCOMPARE(w.s().Option2, 4);  // the suggestion
        const struct {
            Qt::Key key;
            int option;
        } bidKeys[] = {{Qt::Key_2, 2}, {Qt::Key_Left, 6}, {Qt::Key_Right, 2}, {Qt::Key_Down, 3},
                       {Qt::Key_P, 6}, {Qt::Key_Up, 5},   {Qt::Key_4, 4},     {Qt::Key_5, 5}};
        for (const auto& k : bidKeys) {
            key(k.key);
            QCOMPARE(w.s().Option2, k.option);
            QVERIFY(w.window.bidOption(k.option)->isChecked());
        }
        key(Qt::Key_Enter);
        QCOMPARE(w.s().Bids[4], std::string("5"));
        for (int i = 0; i < 3; ++i) {
            QVERIFY(w.runUntil([&] { return w.host.openMessage() != nullptr; }));
            QTest::keyClick(w.host.openMessage(), Qt::Key_Return);
        }
        QVERIFY(w.runUntil([&] { return w.window.okButton(1)->isVisible(); }));
        const struct {
            Qt::Key key;
            int suit;
        } suitKeys[] = {{Qt::Key_S, 4},  {Qt::Key_Right, 1}, {Qt::Key_C, 3},
                        {Qt::Key_Up, 2}, {Qt::Key_D, 2},     {Qt::Key_H, 1}};
        for (const auto& k : suitKeys) {
            key(k.key);
            QCOMPARE(w.s().Option1, k.suit);
        }
        key(Qt::Key_Return);
        QCOMPARE(w.s().GameDetail[2], std::string("Trump = Hearts"));

        // Key 1 plays the first card still held (the person's slots keep their places; a
        // played card's slot is hidden).
        for (int trick = 1; trick <= 6; ++trick) {
            QVERIFY(w.runUntil([&] { return w.personToPlay(); }));
            int first = 19;
            while (!w.s().Image1[first].visible) ++first;
            const QString next = QString::fromStdString(w.s().List2[4].at(first - 19).str());
            key(Qt::Key_1);
            QCOMPARE(QString::fromStdString(w.s().Image1[28].picture.str()), next);
            QVERIFY(!w.window.slot(first)->isVisible());
        }
        QVERIFY(w.runUntil([&] { return w.window.okButton(2)->isVisible(); }));
        key(Qt::Key_Return);  // Deal
        QVERIFY(
            w.runUntil([&] { return w.window.bidOption(2)->isVisible() || w.host.openMessage(); }));
        QCOMPARE(w.s().Command1[4], std::string("DEALER"));
    }

    // 3 plays the third card still held, wherever the cards played before it sat.
    void digitKeysCountTheCardsHeld() {
        Window w(testing::stackedDeck(3, testing::kPersonsHearts), root_.path());
        click(w.window.startButton());
        QVERIFY(w.runUntil([&] { return w.window.bidOption(2)->isVisible(); }));
        QTest::keyClick(&w.window, Qt::Key_Return);
        for (int i = 0; i < 3; ++i) w.answer(QMessageBox::Ok);
        QVERIFY(w.runUntil([&] { return w.window.okButton(1)->isVisible(); }));
        QTest::keyClick(&w.window, Qt::Key_Return);
        QVERIFY(w.runUntil([&] { return w.personToPlay(); }));
        click(w.window.slot(20));  // the 13h: slot 20 goes
        QCOMPARE(w.window.slot(19)->toolTip(), QStringLiteral("Key 1 plays this card"));
        QCOMPARE(w.window.slot(21)->toolTip(), QStringLiteral("Key 2 plays this card"));
        QVERIFY(w.runUntil([&] { return w.personToPlay(); }));
        QTest::keyClick(&w.window, Qt::Key_3);  // 14h, 12h, 11h: the 11h in slot 22
        QCOMPARE(w.s().Image1[28].picture.str(), std::string("11h"));
        QVERIFY(!w.window.slot(22)->isVisible());
    }

    // "Do You Want to Close?": Enter and Escape both answer No.
    void theCloseQuestionDefaultsToNo() {
        Window w(std::make_unique<SeededRandom>(1), root_.path());
        for (Qt::Key k : {Qt::Key_Return, Qt::Key_Escape}) {
            w.window.close();
            QVERIFY(w.runUntil([&] { return w.host.openMessage() != nullptr; }));
            QTest::keyClick(w.host.openMessage(), k);
            QVERIFY(w.runUntil([&] { return w.host.openMessage() == nullptr; }));
            QVERIFY(!w.shutDown);
            QVERIFY(w.window.isVisible());
        }
    }

    // The numbers of the score column, the captions and the result lines as a person reads
    // them, at every zoom level: whole, never elided, cut or broken inside a name. Saves a
    // picture of the table at 100 % as window-numbers-and-captions.png.
    void numbersAndCaptionsShowWhole() {
        Window w(std::make_unique<SeededRandom>(1), root_.path());
        TableState& s = w.s();
        for (int hand = 0; hand < 16; ++hand)
            s.Score[1].append(std::to_string(hand % 2 ? -99 : 99));
        s.Score[2] = {"-4", "-10", "10", "13"};
        s.ScoreTotal[1] = {"-99"};
        s.ScoreTotal[2] = {"-10"};
        s.GameWon[1] = {"999"};
        s.GameWon[2] = {"13"};
        s.WinnerView[1] = "Team 1 Took  High, Low, Jack, Off-Jack, Game";
        s.WinnerView[2] = "Team 2 Took  Nothing";
        s.GameDisplay = "Team  1  Bid  5  And Lost the Hand";
        s.GameDetail[2] = "Trump = Diamonds";
        s.shown.resultPanel = true;
        w.window.refresh();
        w.window.action(QStringLiteral("cardBackDesign"))->trigger();
        w.settle();

        // At every zoom level, the smallest included.
        for (double scale : view::kScales) {
            w.window.setScale(scale);
            w.settle();
            const QByteArray level = QByteArray::number(scale);
            for (QListWidget* list : w.window.findChildren<QListWidget*>()) {
                QVERIFY(!list->verticalScrollBar()->isVisible());
                for (int row = 0; row < list->count(); ++row) {
                    const QString text = list->item(row)->text();
                    const int room = fitted::WholeEntryDelegate::textWidth(
                        list->visualItemRect(list->item(row)).width());
                    const QFont font = fitted::fontToFit(list->font(), text, room);
                    QVERIFY2(QFontMetrics(font).horizontalAdvance(text) <= room, qPrintable(text));
                    QVERIFY2(font.pointSizeF() >= 6.0, qPrintable(text));
                }
            }
            QVERIFY(w.window.findChildren<QListWidget*>().size() == 6);

            for (QAbstractButton* b : w.window.findChildren<QAbstractButton*>()) {
                if (b == w.window.locationButton() || b->text().isEmpty()) continue;
                QVERIFY2(fitted::captionWidth(b) <= b->width(), qPrintable(b->text()));
            }
            for (int suit = 2; suit <= 4; ++suit) {
                QCOMPARE(w.window.suitOption(suit)->font().pointSizeF(),
                         w.window.suitOption(1)->font().pointSizeF());
            }
            for (int back = 2; back <= 6; ++back) {
                QCOMPARE(w.window.backChoice(back)->font().pointSizeF(),
                         w.window.backChoice(1)->font().pointSizeF());
            }
            QVERIFY(w.window.backChoice(4)->font().pointSizeF() >=
                    7.5 * scale);  // "Morning", legible

            // No line of a result ends inside a point's name.
            for (QLabel* l : w.window.findChildren<QLabel*>()) {
                if (!l->text().contains(QStringLiteral("Took"))) continue;
                QTextLayout layout(l->text(), l->font());
                layout.beginLayout();
                QStringList lines;
                for (QTextLine line = layout.createLine(); line.isValid();
                     line = layout.createLine()) {
                    line.setLineWidth(l->contentsRect().width());
                    lines << l->text().mid(line.textStart(), line.textLength()).trimmed();
                }
                layout.endLayout();
                for (const QString& line : lines) {
                    QVERIFY2(!line.endsWith(QLatin1Char('-')),
                             qPrintable(lines.join(QLatin1Char('|'))));
                }
            }

            // The message line keeps a space's width from "Trump = ...".
            const auto textRect = [&w](const std::string& text) {
                for (QLabel* l : w.window.findChildren<QLabel*>()) {
                    if (l->text() != QString::fromStdString(text)) continue;
                    const QRect r = l->style()->itemTextRect(l->fontMetrics(), l->contentsRect(),
                                                             int(l->alignment()) | Qt::TextWordWrap,
                                                             true, l->text());
                    return QRect(l->mapTo(&w.window, r.topLeft()), r.size());
                }
                return QRect();
            };
            const QRect message = textRect(s.GameDisplay);
            const QRect trump = textRect(s.GameDetail[2]);
            QVERIFY(message.isValid() && trump.isValid());
            QFont messageFont;
            for (QLabel* l : w.window.findChildren<QLabel*>()) {
                if (l->text() == QString::fromStdString(s.GameDisplay)) messageFont = l->font();
            }
            QVERIFY(trump.left() - message.right() >=
                    QFontMetrics(messageFont).horizontalAdvance(QLatin1Char(' ')));
            // And "Trump = ..." keeps as much from the window's right edge.
            QVERIFY2(w.window.centralWidget()->width() - 1 - trump.right() >=
                         QFontMetrics(messageFont).horizontalAdvance(QLatin1Char(' ')),
                     level.constData());
        }
        w.window.setScale(1.0);
        w.settle();
        w.window.grab().save(testing::picturePath("window-numbers-and-captions.png"));
    }

    // One scale factor places the whole table: every place, size and type follows it, and
    // the table comes back exactly as it was.
    void theTableScalesAsAWhole() {
        Window w(std::make_unique<SeededRandom>(1), root_.path());
        const auto geometry = [&w] {
            QList<QRect> rects;
            QList<double> sizes;
            for (QWidget* child : w.window.centralWidget()->findChildren<QWidget*>()) {
                // What the table places (not the inner parts of Qt's own widgets).
                if (!qobject_cast<QFrame*>(child) && !qobject_cast<QAbstractButton*>(child) &&
                    !qobject_cast<CardSlot*>(child) && !qobject_cast<QLineEdit*>(child)) {
                    continue;
                }
                if (qobject_cast<QAbstractButton*>(child->parentWidget())) continue;
                rects << child->geometry();
                sizes << child->font().pointSizeF();
            }
            return std::pair(rects, sizes);
        };
        const auto before = geometry();
        const QSize client = w.window.centralWidget()->size();
        QCOMPARE(client, QSize(745, 500));
        QCOMPARE(w.window.slot(19)->geometry(), QRect(168, 360, 73, 100));

        w.window.setScale(2.0);
        QCOMPARE(w.window.centralWidget()->size(), QSize(1490, 1000));
        QCOMPARE(w.window.slot(19)->geometry(), QRect(336, 720, 146, 200));
        QCOMPARE(w.window.locationText()->font().pointSizeF(), 24.0);
        w.window.centralWidget()->grab().save(testing::picturePath("window-scaled-200.png"));

        w.window.setScale(1.0);
        const auto after = geometry();
        for (qsizetype i = 0; i < before.first.size(); ++i) {
            QCOMPARE(after.first[i], before.first[i]);
            QCOMPARE(after.second[i], before.second[i]);
        }
    }

    // Whose turn: the seat to act has its name plate lit; at the person's turn the cards that
    // may be played stand higher (the others sink, none rises under the plates above the
    // hand); a hint outlines the rules' card and gives its
    // reason on the message line without changing the table; a card in the trick tells who
    // played it and why. Saves window-turn-and-hint.png.
    void whoseTurnAndHint() {
        Window w(testing::stackedDeck(3, testing::kPersonsHearts), root_.path());
        const auto plateLit = [&w](int p) {
            const auto plates = w.window.findChildren<QPushButton*>();
            for (QPushButton* plate : plates) {
                if (plate->text() == QStringLiteral("Player %1").arg(p) ||
                    (plate->text() == QStringLiteral("DEALER") && p == 3)) {
                    return plate->palette().color(QPalette::Button) == layout::kToAct;
                }
            }
            return false;
        };
        QVERIFY(!plateLit(4));
        click(w.window.startButton());
        QVERIFY(w.runUntil([&] { return w.window.bidOption(2)->isVisible(); }));
        QVERIFY(plateLit(4));
        QVERIFY(!plateLit(1));
        click(w.window.okButton(0));
        QVERIFY(w.runUntil([&] { return w.host.openMessage() != nullptr; }));
        QVERIFY(plateLit(1));
        for (int i = 0; i < 3; ++i) w.answer(QMessageBox::Ok);
        QVERIFY(w.runUntil([&] { return w.window.okButton(1)->isVisible(); }));
        click(w.window.okButton(1));
        QVERIFY(!plateLit(4));  // the discard: nobody to act
        QVERIFY(w.runUntil([&] { return w.personToPlay(); }));
        QVERIFY(plateLit(4));

        // A spade led by player 3 after an opponent's 13h... made by hand: the person holds a
        // spade, a club and trumps.
        w.s().List2[4] = {"7s", "3c", "12h", "11h", "10h", "9h"};
        w.s().PlayPile = {"5s"};
        w.s().LeadPlayer = 3;
        w.window.refresh();
        const int top = w.window.placements().px(layout::handSlot(4, 1)).top();
        QCOMPARE(w.window.slot(19)->y(), top);      // the spade may be played
        QCOMPARE(w.window.slot(20)->y(), top + 6);  // the club may not
        QCOMPARE(w.window.slot(21)->y(), top);      // trumps may

        const TableState before = w.s();
        const QString message = QString::fromStdString(w.s().GameDisplay);
        QTest::keyClick(&w.window, Qt::Key_H);
        QVERIFY(w.s() == before);
        const int hinted = hintForPerson(w.s()).slot;
        QVERIFY(hinted >= 19 && hinted <= 24);
        QCOMPARE(w.window.slot(hinted)->y(), top);
        for (int n = 19; n <= 24; ++n) QCOMPARE(w.window.slot(n)->outlined(), n == hinted);
        // Every card's corner (its rank and suit) shows whole: no plate, label or bid above
        // the hand covers it, at the smallest and the largest zoom.
        for (const double scale : {1.0, 2.0}) {
            w.window.setScale(scale);
            const auto inWindow = [&w](const QWidget* widget) {
                return QRect(widget->mapTo(&w.window, QPoint(0, 0)), widget->size());
            };
            for (int n = 19; n <= 24; ++n) {
                const QRect card = inWindow(w.window.slot(n));
                const QRect corner(card.left(), card.top() + 2 * int(scale), card.width() / 4,
                                   card.height() / 4);
                for (QWidget* other : w.window.centralWidget()->findChildren<QWidget*>()) {
                    if (!other->isVisible() || qobject_cast<CardSlot*>(other) ||
                        other == w.window.tableArea() || other->isAncestorOf(w.window.slot(n)) ||
                        !(qobject_cast<QLabel*>(other) || qobject_cast<QPushButton*>(other))) {
                        continue;
                    }
                    QVERIFY2(!inWindow(other).intersects(corner),
                             qPrintable(QStringLiteral("slot %1 under %2 at %3")
                                            .arg(n)
                                            .arg(qobject_cast<QLabel*>(other)
                                                     ? qobject_cast<QLabel*>(other)->text()
                                                     : qobject_cast<QPushButton*>(other)->text())
                                            .arg(scale)));
                }
            }
        }
        w.window.setScale(1.0);
        const QString reason = QString::fromStdString(hintForPerson(w.s()).advice);
        QVERIFY(reason.startsWith(QStringLiteral("Play the ")));
        QVERIFY(labelShows(w.window, reason));
        w.window.grab().save(testing::picturePath("window-turn-and-hint.png"));

        click(w.window.slot(hinted));  // played: the hint and its outline go
        QVERIFY(!w.window.slot(hinted)->isVisible());
        for (int n = 19; n <= 24; ++n) QVERIFY(!w.window.slot(n)->outlined());
        QCOMPARE(w.window.slot(19 == hinted ? 21 : 19)->y(), top);
        QVERIFY(message.isEmpty() ||
                anyLabel(w.window, [&message](QLabel* l) { return l->text() == message; }));

        // The next computer card in the trick tells who played it, and nothing of why: to the
        // mouse and to a screen reader alike.
        QVERIFY(w.runUntil([&] { return w.window.slot(25)->isVisible(); }));  // drawn
        QCOMPARE(w.window.slot(25)->toolTip(), QStringLiteral("Played by Player 1"));
        QAccessibleInterface* played = QAccessible::queryAccessibleInterface(w.window.slot(25));
        QCOMPARE(played->text(QAccessible::Description), QStringLiteral("Played by Player 1"));
        QVERIFY(played->text(QAccessible::Name)
                    .startsWith(QStringLiteral("Player 1's card in the trick: ")));
    }

    // With expert computer players the hint is the expert's, with how much better its card
    // does on average than the next best, or which card is as good, in the message line's
    // own type.
    void theExpertsHint() {
        Window w(testing::stackedDeck(3, testing::kPersonsHearts), root_.path());
        w.window.action(QStringLiteral("computerPlayersExpert"))->trigger();
        w.playToPersonsFirstTurn();
        const TableState before = w.s();
        QTest::keyClick(&w.window, Qt::Key_H);
        QVERIFY(w.s() == before);
        const QLabel* line = w.window.messageLine();
        const QString text = line->text();
        // "Expert: play K♦; 9♦ does as well", "Expert: play K♦, best by 1 point": what to play
        // first, then why.
        const QRegularExpression said(
            QStringLiteral("^Expert: play \\S+(; \\S+ does as well|, best by .+ points?)$"));
        QVERIFY2(said.match(text).hasMatch(), qPrintable(text));
        QVERIFY2(!text.contains(QLatin1Char('.')), qPrintable(text));  // no "0.0 points"
        QCOMPARE(line->font().pointSizeF(), layout::kMessage * w.window.placements().scale());
        int outlined = 0;
        for (int n = 19; n <= 24; ++n) outlined += w.window.slot(n)->outlined() ? 1 : 0;
        QCOMPARE(outlined, 1);
    }

    // A pass stands by the plate as "Pass" and is said "Player 1 passes", for the bidding and
    // the naming of trump; the play begins without them. Saves window-passes.png.
    void passesStandByThePlates() {
        Window w(testing::stackedDeck(3, testing::kPersonsHearts), root_.path());
        // What a screen reader says of seat p's bid marker.
        const auto spoken = [&w](int p) {
            const QRegularExpression marker(
                QStringLiteral("^Player %1( passes| bid \\d|: no bid)$").arg(p));
            for (QLabel* l : w.window.findChildren<QLabel*>()) {
                const QString name =
                    QAccessible::queryAccessibleInterface(l)->text(QAccessible::Name);
                if (marker.match(name).hasMatch()) return name;
            }
            return QString();
        };
        click(w.window.startButton());
        QVERIFY(w.runUntil([&] { return w.window.bidOption(2)->isVisible(); }));
        QCOMPARE(spoken(1), QStringLiteral("Player 1: no bid"));  // not yet asked
        click(w.window.okButton(0));                              // the person bids 4
        w.answer(QMessageBox::Ok);  // player 1's pass, then player 2's is on show
        QVERIFY(w.runUntil([&] { return w.host.openMessage() != nullptr; }));
        QVERIFY(labelShows(w.window, QStringLiteral("Pass")));
        QCOMPARE(spoken(1), QStringLiteral("Player 1 passes"));
        for (int i = 0; i < 2; ++i) w.answer(QMessageBox::Ok);
        QVERIFY(w.runUntil([&] { return w.window.okButton(1)->isVisible(); }));
        for (int p = 1; p <= 3; ++p) QCOMPARE(spoken(p), QStringLiteral("Player %1 passes").arg(p));
        QCOMPARE(spoken(4), QStringLiteral("Player 4 bid 4"));
        w.window.grab().save(testing::picturePath("window-passes.png"));
        click(w.window.okButton(1));
        QVERIFY(w.runUntil([&] { return w.personToPlay(); }));
        QVERIFY(!labelShows(w.window, QStringLiteral("Pass")));
        QCOMPARE(spoken(1), QStringLiteral("Player 1: no bid"));
    }

    // The bid panel opens with the hand's worth chosen: the bid when above the high bid, else
    // the pass (a dealer facing no bid is told of the 2 that follows). H at the panel chooses
    // the hinted bid and says why on the message line; with expert computer players the
    // expert's bid and its reason. Saves window-bid-hint.png.
    void theBidPanelChoosesAndHints() {
        Window w(testing::stackedDeck(3, testing::kPersonsHearts), root_.path());
        click(w.window.startButton());
        QVERIFY(w.runUntil([&] { return w.window.bidOption(2)->isVisible(); }));
        QCOMPARE(w.s().Option2, 4);
        click(w.window.bidOption(2));
        QTest::keyClick(&w.window, Qt::Key_H);
        QCOMPARE(w.s().Option2, 4);
        QVERIFY(w.window.bidOption(4)->isChecked());
        QCOMPARE(w.window.messageLine()->text(),
                 QStringLiteral("Bid 4: your hand is worth 4 with Hearts as trump"));
        w.window.grab().save(testing::picturePath("window-bid-hint.png"));

        // A hand worth nothing, the person the dealer with no bid before: the pass is chosen.
        w.s().List2[4] = {"2c", "4d", "6s", "3c", "5d", "7s"};
        w.s().Deals = 0;
        w.s().Option2 = 0;
        w.window.refresh();
        QCOMPARE(w.s().Option2, kPassOption);
        QVERIFY(w.window.bidOption(kPassOption)->isChecked());
        QTest::keyClick(&w.window, Qt::Key_H);
        QCOMPARE(w.window.messageLine()->text(),
                 QStringLiteral("Pass: your hand is worth no bid; as the dealer you then take the "
                                "bid at 2"));
        w.s().Deals = 3;

        // The expert's hint: its bid chosen, with why.
        w.window.action(QStringLiteral("computerPlayersExpert"))->trigger();
        QTest::keyClick(&w.window, Qt::Key_H);
        w.settle();
        const QString text = w.window.messageLine()->text();
        QVERIFY2(text.startsWith(QStringLiteral("Expert: ")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("does as well")) ||
                     text.contains(QStringLiteral(" better than ")) ||
                     text.contains(QStringLiteral("the only choice left")),
                 qPrintable(text));
        QVERIFY(w.window.bidOption(w.s().Option2)->isChecked());
        click(w.window.okButton(0));  // the hint goes with the panel
        QVERIFY(w.runUntil([&] { return !w.window.bidOption(2)->isVisible(); }));
        QVERIFY(!w.window.messageLine()->text().startsWith(QStringLiteral("Expert: ")));
    }

    // A card that may not be played, clicked or keyed, says why on the message line until the
    // turn ends. Saves window-refused-card.png.
    void aRefusedCardSaysWhy() {
        Window w(testing::stackedDeck(3, testing::kPersonsHearts), root_.path());
        w.playToPersonsFirstTurn();
        w.s().List2[4] = {"7s", "3c", "12h", "11h", "10h", "9h"};
        w.s().PlayPile = {"5s"};
        w.s().LeadPlayer = 3;
        w.window.refresh();
        QVERIFY(w.window.messageLine()->text() != QStringLiteral("Follow spades, or play a trump"));
        click(w.window.slot(20));
        QCOMPARE(w.window.messageLine()->text(), QStringLiteral("Follow spades, or play a trump"));
        QCOMPARE(
            QAccessible::queryAccessibleInterface(w.window.messageLine())->text(QAccessible::Name),
            QStringLiteral("Follow spades, or play a trump"));
        w.window.grab().save(testing::picturePath("window-refused-card.png"));
        QTest::keyClick(&w.window, Qt::Key_2);  // the same card by its key
        QCOMPARE(w.window.messageLine()->text(), QStringLiteral("Follow spades, or play a trump"));
        click(w.window.slot(19));  // the spade: played, and the word goes
        QVERIFY(!w.window.slot(19)->isVisible());
        QVERIFY(w.window.messageLine()->text() != QStringLiteral("Follow spades, or play a trump"));
    }

    // The hand that ends a game: the result panel names the winning team and the totals.
    // Saves window-game-end.png.
    void theEndOfAGame() {
        Window w(std::make_unique<SeededRandom>(1), root_.path());
        w.s().ScoreTotal[1] = {"12"};
        w.s().ScoreTotal[2] = {"7"};
        w.s().WinnerView[1] = "Team 1 Took  High, Jack, Game";
        w.s().WinnerView[2] = "Team 2 Took  Low";
        w.s().shown.resultPanel = true;
        w.window.refresh();
        QVERIFY(labelShows(w.window, QStringLiteral("Team 1 Wins the Game, 12 to 7")));
        // In a larger type than the result lines', whole on its one line.
        for (QLabel* l : w.window.findChildren<QLabel*>()) {
            if (l->text() != QStringLiteral("Team 1 Wins the Game, 12 to 7")) continue;
            QVERIFY(l->fontMetrics().horizontalAdvance(l->text()) <= l->contentsRect().width());
            QVERIFY(l->font().pointSizeF() > layout::kSmall);
        }
        QVERIFY(w.window.okButton(2)->isVisible());
        w.window.grab().save(testing::picturePath("window-game-end.png"));

        w.s().ScoreTotal[1] = {"9"};  // a hand in the middle of a game: no such line
        w.window.refresh();
        QVERIFY(!anyLabel(w.window, [](QLabel* l) {
            return l->isVisible() && l->text().contains(QStringLiteral("Wins the Game"));
        }));
    }

    // Every menu and item can be reached by its Alt mnemonic, one letter per menu, and every
    // item with a key shows it; Ctrl++ and Ctrl+- zoom.
    void menusHaveMnemonicsAndShowTheirKeys() {
        Window w(std::make_unique<SeededRandom>(1), root_.path());
        QList<QMenu*> menus = {nullptr};  // the menu bar's own titles first
        menus << w.window.menuBar()->findChildren<QMenu*>();
        for (QMenu* menu : menus) {
            const QList<QAction*> actions = menu ? menu->actions() : w.window.menuBar()->actions();
            QSet<QChar> letters;
            for (QAction* a : actions) {
                if (a->isSeparator()) continue;
                const QString text = a->text();
                const qsizetype at = text.indexOf(QLatin1Char('&'));
                QVERIFY2(at >= 0 && at + 1 < text.size(), qPrintable(text));
                const QChar letter = text.at(at + 1).toLower();
                QVERIFY2(!letters.contains(letter), qPrintable(text));
                letters.insert(letter);
            }
        }
        QVERIFY(w.window.action(QStringLiteral("hint"))->text().endsWith(QStringLiteral("\tH")));
        QCOMPARE(w.window.action(QStringLiteral("zoomIn"))->shortcut(),
                 QKeySequence(Qt::CTRL | Qt::Key_Plus));
        QCOMPARE(w.window.action(QStringLiteral("zoomOut"))->shortcut(),
                 QKeySequence(Qt::CTRL | Qt::Key_Minus));
        QTest::keyClick(&w.window, Qt::Key_Plus, Qt::ControlModifier);
        QCOMPARE(w.window.placements().scale(), 1.5);
        QTest::keyClick(&w.window, Qt::Key_Minus, Qt::ControlModifier);
        QCOMPARE(w.window.placements().scale(), 1.0);
    }

    // View: the levels and the steps scale the table and are kept in the settings beside the
    // location file; at start a kept level is used only when its window fits the screen.
    void zoomLevelsAreKept() {
        {
            Window w(std::make_unique<SeededRandom>(1), root_.path());
            w.window.action(QStringLiteral("zoom200"))->trigger();
            QCOMPARE(w.window.centralWidget()->size(), QSize(1490, 1000));
            w.window.action(QStringLiteral("zoomOut"))->trigger();
            QCOMPARE(w.window.placements().scale(), 1.5);
            QVERIFY(w.window.action(QStringLiteral("zoom150"))->isChecked());
            w.window.action(QStringLiteral("zoomIn"))->trigger();
            w.window.action(QStringLiteral("zoomIn"))->trigger();  // stays at the largest
            QCOMPARE(w.window.placements().scale(), 2.0);
        }
        QCOMPARE(view::savedScale(root_.path() + QStringLiteral("/config")), 2.0);

        const struct {
            QSize available;
            double scale;
        } screens[] = {{{800, 600}, 1.0},
                       {{1280, 1024}, 1.5},
                       {{1920, 1080}, 2.0},
                       {{640, 480}, 0.75},
                       {{320, 240}, 0.75}};
        for (const auto& screen : screens) {
            QCOMPARE(view::largestFitting({745, 500}, {16, 60}, screen.available), screen.scale);
        }
        const QSize available = QGuiApplication::primaryScreen()->availableGeometry().size();
        Window next(std::make_unique<SeededRandom>(1), root_.path());
        next.window.chooseStartScale();
        const double fits = view::largestFitting({745, 500}, {16, 60}, available);
        QCOMPARE(next.window.placements().scale(), std::min(2.0, fits));
    }

    // What a screen reader meets of the table: no object on show without a name at the start,
    // in the bid panel, at the person's turn and in the result panel; Tab goes round the
    // controls of the open panel (an exclusive group's chosen option, then its button), and
    // Enter or Space on the focused button acts once.
    void everyObjectOnShowHasANameAndTabReachesThePanels() {
        Window w(testing::stackedDeck(3, testing::kPersonsHearts), root_.path());
        const auto checkNames = [&w](const char* when) {
            const QStringList nameless = namelessOnShow(w.window);
            QVERIFY2(nameless.isEmpty(), qPrintable(QLatin1String(when) + QStringLiteral(": ") +
                                                    nameless.join(QStringLiteral(", "))));
        };
        checkNames("start");
        QVERIFY(QTest::qWaitForWindowActive(&w.window));
        QCOMPARE(tabbedThrough(w.window, 2),
                 (QList<QWidget*>{w.window.startButton(), w.window.startButton()}));
        QTest::keyClick(w.window.startButton(), Qt::Key_Return);  // the table's key, once
        QVERIFY(w.runUntil([&] { return w.window.bidOption(2)->isVisible(); }));
        checkNames("bid panel");
        QCOMPARE(w.s().Option2, 4);
        QCOMPARE(tabbedThrough(w.window, 4),
                 (QList<QWidget*>{w.window.bidOption(2), w.window.okButton(0),
                                  w.window.bidOption(2), w.window.okButton(0)}));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_4);       // the table's key
        QCOMPARE(QApplication::focusWidget(), w.window.bidOption(4));  // follows the choice
        QCOMPARE(tabbedThrough(w.window, 1), QList<QWidget*>{w.window.okButton(0)});
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(w.s().Bids[4], std::string("4"));
        QVERIFY(!w.window.bidOption(2)->isVisible());
        for (int i = 0; i < 3; ++i) w.answer(QMessageBox::Ok);

        QVERIFY(w.runUntil([&] { return w.window.okButton(1)->isVisible(); }));
        checkNames("trump panel");
        w.window.activateWindow();  // back from the message boxes
        QVERIFY(QTest::qWaitForWindowActive(&w.window));
        const QList<QWidget*> trump = tabbedThrough(w.window, 4);
        QCOMPARE(trump.mid(0, 2), trump.mid(2, 2));
        QCOMPARE((QSet<QWidget*>{trump[0], trump[1]}),
                 (QSet<QWidget*>{w.window.suitOption(1), w.window.okButton(1)}));
        if (QApplication::focusWidget() != w.window.suitOption(1)) tabbedThrough(w.window, 1);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S);
        QCOMPARE(QApplication::focusWidget(), w.window.suitOption(4));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_H);
        QCOMPARE(QApplication::focusWidget(), w.window.suitOption(1));
        QCOMPARE(tabbedThrough(w.window, 1), QList<QWidget*>{w.window.okButton(1)});
        QTest::keyClick(w.window.okButton(1), Qt::Key_Space);  // the button's own key
        QCOMPARE(w.s().GameDetail[2], std::string("Trump = Hearts"));

        QVERIFY(w.runUntil([&] { return w.personToPlay(); }));
        checkNames("the person's turn");
        for (int trick = 1; trick <= 6; ++trick) {
            QVERIFY(w.runUntil([&] { return w.personToPlay(); }));
            QTest::keyClick(&w.window, Qt::Key_1);
        }
        QVERIFY(w.runUntil([&] { return w.window.okButton(2)->isVisible(); }));
        checkNames("result panel");
        QCOMPARE(
            tabbedThrough(w.window, 3),
            (QList<QWidget*>{w.window.okButton(2), w.window.reviewButton(), w.window.okButton(2)}));
        QTest::keyClick(w.window.okButton(2), Qt::Key_Enter);  // Deal, once
        QVERIFY(!w.window.okButton(2)->isVisible());
        QCOMPARE(w.s().Command1[4], std::string("DEALER"));
        QVERIFY(
            w.runUntil([&] { return w.window.bidOption(2)->isVisible() || w.host.openMessage(); }));
        QVERIFY(w.s().Bids[1].empty() || w.s().Bids[1] != w.s().Bids[4]);
    }

    // The name plates are labels named by their seats, the bid markers and the empty score
    // lists say what they hold, and at the person's turn the cards that may not be played are
    // disabled for a screen reader while a click on them still reaches the table.
    void platesBidsAndRefusedCardsAsSpoken() {
        Window w(testing::stackedDeck(3, testing::kPersonsHearts), root_.path());
        const auto node = [](QObject* o) { return QAccessible::queryAccessibleInterface(o); };
        const auto named = [&w, &node](const QString& name) -> QAccessibleInterface* {
            for (QWidget* widget : w.window.findChildren<QWidget*>()) {
                QAccessibleInterface* n = node(widget);
                if (n && widget->isVisible() && n->text(QAccessible::Name) == name) return n;
            }
            return nullptr;
        };
        for (const char* name : {"Player 1", "Player 2", "Player 3", "Player 4, your seat",
                                 "Team 1's total: 0", "Team 2's games won: 0", "No message"}) {
            QVERIFY2(named(QLatin1String(name)) != nullptr, name);
        }
        for (int p = 1; p <= 3; ++p) {
            QAccessibleInterface* plate = named(QStringLiteral("Player %1").arg(p));
            QCOMPARE(plate->role(), QAccessible::StaticText);
            QVERIFY(!plate->state().focusable);
        }
        click(w.window.startButton());
        QVERIFY(w.runUntil([&] { return w.window.bidOption(2)->isVisible(); }));
        QVERIFY(named(QStringLiteral("Player 3, dealer")) != nullptr);
        QCOMPARE(named(QStringLiteral("Player 4, your seat"))->text(QAccessible::Description),
                 QStringLiteral("to act"));
        QVERIFY(named(QStringLiteral("Player 1: no bid")) != nullptr);
        QCOMPARE(node(w.window.tableArea()->parentWidget()->findChild<QFrame*>())
                     ->text(QAccessible::Name),
                 QStringLiteral("Table"));
        for (const char* name : {"Player 4 Bid"}) QVERIFY2(named(QLatin1String(name)), name);
        click(w.window.okButton(0));
        for (int i = 0; i < 3; ++i) w.answer(QMessageBox::Ok);
        QVERIFY(w.runUntil([&] { return w.window.okButton(1)->isVisible(); }));
        QVERIFY(named(QStringLiteral("Player # 4 Won the Bid Select Trump!")) != nullptr);
        QVERIFY(named(QStringLiteral("Player 4 bid 4")) != nullptr);
        click(w.window.okButton(1));
        QVERIFY(w.runUntil([&] { return w.personToPlay(); }));

        // Made by hand: a spade led, the person holding a spade, a club and trumps.
        w.s().List2[4] = {"7s", "3c", "12h", "11h", "10h", "9h"};
        w.s().PlayPile = {"5s"};
        w.s().LeadPlayer = 3;
        w.window.refresh();
        for (int n = 19; n <= 24; ++n) {
            QAccessibleInterface* card = node(w.window.slot(n));
            QCOMPARE(card->state().disabled, n == 20);
            QCOMPARE(card->text(QAccessible::Description) ==
                         QStringLiteral("Cannot be played now: Follow spades, or play a trump"),
                     n == 20);
            QVERIFY(w.window.slot(n)->isEnabled());
        }
        click(w.window.slot(20));  // the table refuses it
        QVERIFY(w.window.slot(20)->isVisible());
        QVERIFY(!w.s().Image1[28].visible);
        click(w.window.slot(19));
        QVERIFY(w.runUntil([&] { return !w.table.personToPlay(); }));
        for (int n = 19; n <= 24; ++n) QVERIFY(!node(w.window.slot(n))->state().disabled);
    }

    void cardsAndScoresHaveSpokenNames() {
        Window w(testing::stackedDeck(3, testing::kPersonsHearts), root_.path());
        const auto spokenName = [](QObject* widget) {
            QAccessibleInterface* node = QAccessible::queryAccessibleInterface(widget);
            return node != nullptr ? node->text(QAccessible::Name) : QString();
        };
        QCOMPARE(spokenName(w.window.slot(1)), QStringLiteral("Player 1's card, face down"));
        click(w.window.startButton());
        QVERIFY(w.runUntil([&] { return w.window.bidOption(2)->isVisible(); }));
        QCOMPARE(spokenName(w.window.slot(19)), QStringLiteral("Ace of hearts, your card 1"));
        QCOMPARE(spokenName(w.window.slot(24)), QStringLiteral("Nine of hearts, your card 6"));
        w.window.action(QStringLiteral("showAllCards"))->trigger();
        QCOMPARE(spokenName(w.window.slot(7)), QStringLiteral("Player 2's card: Two of spades"));

        w.s().Image1[26] = {true, "10c"};
        w.s().ScoreTotal[1] = {"-10"};
        w.s().GameDisplay = "Player 4 Bid Hearts";
        w.window.refresh();
        QCOMPARE(spokenName(w.window.slot(26)),
                 QStringLiteral("Player 2's card in the trick: Ten of clubs"));
        bool total = false, message = false;
        for (QWidget* widget : w.window.findChildren<QWidget*>()) {
            total = total || spokenName(widget) == QStringLiteral("Team 1's total: -10");
            message = message || spokenName(widget) == QStringLiteral("Player 4 Bid Hearts");
        }
        QVERIFY(total);
        QVERIFY(message);

        // The person's cards are buttons a screen reader can press; the others are pictures.
        QAccessibleInterface* mine = QAccessible::queryAccessibleInterface(w.window.slot(19));
        QCOMPARE(mine->role(), QAccessible::Button);
        QCOMPARE(QAccessible::queryAccessibleInterface(w.window.slot(26))->role(),
                 QAccessible::Graphic);
        QCOMPARE(QAccessible::queryAccessibleInterface(w.window.slot(1))->role(),
                 QAccessible::Graphic);
        QVERIFY(mine->actionInterface() != nullptr);
        QCOMPARE(mine->actionInterface()->actionNames(),
                 QStringList{QAccessibleActionInterface::pressAction()});
    }

    // The last trick: held key L, or the mouse button held on the message line, shows it in the
    // trick places with its winner; on release the table is exactly as it was.
    // Saves window-last-trick.png.
    void theLastTrickOnRequest() {
        Window w(testing::stackedDeck(3, testing::kPersonsHearts), root_.path());
        w.playToPersonsFirstTurn();
        click(w.window.slot(19));
        QVERIFY(w.runUntil([&] { return w.table.lastTrick().winner != 0; }));
        QVERIFY(w.runUntil([&] { return !w.window.slot(25)->isVisible(); }));  // the trick cleared
        const auto last = w.table.lastTrick();
        const TableState before = w.s();
        const QString winner = QStringLiteral("Player %1 took the last trick").arg(last.winner);
        const auto lastTrickOnShow = [&] {
            for (int p = 1; p <= 4; ++p) {
                if (!w.window.slot(24 + p)->isVisible() ||
                    w.window.slot(24 + p)->pictureName() !=
                        QString::fromStdString(last.cards[static_cast<std::size_t>(p)].str())) {
                    return false;
                }
            }
            return labelShows(w.window, winner);
        };
        const auto tableOnShow = [&] {
            for (int p = 1; p <= 4; ++p) {
                if (w.window.slot(24 + p)->isVisible() != w.s().Image1[24 + p].visible)
                    return false;
            }
            return !labelShows(w.window, winner);
        };

        QTest::keyPress(&w.window, Qt::Key_L);
        QVERIFY(lastTrickOnShow());
        QVERIFY(w.s() == before);
        w.window.grab().save(testing::picturePath("window-last-trick.png"));
        QTest::keyRelease(&w.window, Qt::Key_L);
        QVERIFY(tableOnShow());

        QLabel* messageLine = w.window.messageLine();
        QVERIFY(messageLine->toolTip().contains(QStringLiteral("Hold the mouse button here")));
        QTest::mousePress(messageLine, Qt::LeftButton);
        QVERIFY(lastTrickOnShow());
        QTest::mouseRelease(messageLine, Qt::LeftButton);
        QVERIFY(tableOnShow());
        QVERIFY(w.s() == before);
    }

    // The last trick never hides the trick in play: held on, its view ends by itself the moment
    // the table moves on (here the next card played), whether it was asked for by the mouse or
    // by the key.
    void theLastTrickGivesWayToTheTrickInPlay() {
        for (const bool byKey : {false, true}) {
            Window w(testing::stackedDeck(3, testing::kPersonsHearts), root_.path());
            w.playToPersonsFirstTurn();
            click(w.window.slot(19));
            QVERIFY(w.runUntil([&] { return w.table.lastTrick().winner != 0; }));
            QVERIFY(w.runUntil([&] { return !w.s().Image1[25].visible; }));  // the trick cleared
            if (byKey) {
                QTest::keyPress(&w.window, Qt::Key_L);
            } else {
                QTest::mousePress(w.window.messageLine(), Qt::LeftButton);
            }
            QVERIFY(w.window.lastTrickShown());
            const int before = w.s().PlayPile.count();
            QVERIFY(
                w.runUntil([&] { return w.personToPlay() || w.s().PlayPile.count() > before; }));
            for (int slot = 19; slot <= 24 && w.s().PlayPile.count() == before; ++slot) {
                if (w.table.personMayClick(slot)) click(w.window.slot(slot));
            }
            QVERIFY(w.s().PlayPile.count() > before);
            w.settle();
            QVERIFY(!w.window.lastTrickShown());
            for (int n = 25; n <= 28; ++n) {
                QCOMPARE(w.window.slot(n)->isVisible(), w.s().Image1[n].visible);
                if (w.s().Image1[n].visible) {
                    QCOMPARE(w.window.slot(n)->pictureName(),
                             QString::fromStdString(w.s().Image1[n].picture.str()));
                }
            }
            QVERIFY(!anyLabel(w.window, [](QLabel* l) {
                return l->isVisible() && l->text().contains(QStringLiteral("took the last trick"));
            }));
            if (byKey) {
                QTest::keyRelease(&w.window, Qt::Key_L);
            } else {
                QTest::mouseRelease(w.window.messageLine(), Qt::LeftButton);
            }
        }
    }

    // Card pictures that cannot be read: the game plays on and never blocks, and the slot
    // shows the card drawn plainly by the program (white, with its rank and suit) instead of
    // a picture it showed before.
    void badCardPicturesAreDrawnPlainly() {
        const QString cards = root_.path() + QStringLiteral("/cards/");
        const auto writeBytes = [&cards](const char* name, const QByteArray& bytes) {
            QFile file(cards + QLatin1String(name) + QStringLiteral(".gif"));
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(bytes);
        };
        QFile::remove(cards + QStringLiteral("14h.gif"));  // missing
        writeBytes("13h", "not a picture");                // not a GIF
        writeBytes("12h", QByteArray());                   // zero bytes
        QImage png(146, 200, QImage::Format_RGB32);
        png.fill(Qt::blue);
        QVERIFY(png.save(cards + QStringLiteral("11h.gif"), "PNG"));  // a PNG
        QFile::remove(cards + QStringLiteral("10h.gif"));
        QVERIFY(QDir().mkpath(cards + QStringLiteral("10h.gif")));  // a directory
        QFile::remove(cards + QStringLiteral("9h.gif"));
        QVERIFY(::mkfifo(QFile::encodeName(cards + QStringLiteral("9h.gif")).constData(), 0600) ==
                0);
        // A header that claims 20000 x 20000 pixels: refused before it is decoded.
        QByteArray huge("GIF89a");
        huge += QByteArray::fromHex(
            "204e204e800000"
            "000000ffffff"
            "2c00000000204e204e00"
            "02024c01003b");
        writeBytes("2c", huge);

        Window w(testing::stackedDeck(3, testing::kPersonsHearts), root_.path());
        w.window.action(QStringLiteral("showAllCards"))->trigger();
        click(w.window.startButton());
        QVERIFY(w.runUntil([&] { return w.window.bidOption(2)->isVisible(); }));
        const auto plain = [&w](int n) {
            const QImage image = w.window.slot(n)->shownPicture().toImage();
            return image.pixelColor(image.width() / 2, 4) == QColor(Qt::white);
        };
        const struct {
            int slot;
            const char* card;
        } cases[] = {{19, "14h"}, {20, "13h"}, {21, "12h"}, {22, "11h"},
                     {23, "10h"}, {24, "9h"},  {1, "2c"}};
        for (const auto& c : cases) {
            QCOMPARE(w.window.slot(c.slot)->pictureName(), QString::fromLatin1(c.card));
            QVERIFY2(plain(c.slot), c.card);
        }
        QVERIFY(!plain(2));  // a card whose picture reads well shows it
    }

    void theDirectoryPrompt() {
        QTemporaryDir empty;
        Window w(std::make_unique<SeededRandom>(1), empty.path());
        // No pictures anywhere: the message, the prompt, the built-in back.
        QVERIFY(w.runUntil([&] { return windowMessageShown(w.window, kDirectoryNotFound); }));
        closeWindowMessages(w.window);
        QVERIFY(w.window.locationButton()->isVisible());
        QCOMPARE(w.window.slot(1)->pictureName(), QString());

        // The "cards" directory itself is not the location: the message again.
        w.window.locationText()->setText(root_.path() + QStringLiteral("/cards"));
        click(w.window.locationButton());
        QVERIFY(w.runUntil([&] { return windowMessageShown(w.window, kNotProperFile); }));
        closeWindowMessages(w.window);
        QVERIFY(w.window.locationButton()->isVisible());

        // The directory that holds "cards": the prompt goes, and pictures load from there.
        w.window.locationText()->setFocus();
        w.window.locationText()->clear();
        QTest::keyClicks(w.window.locationText(), root_.path());
        QTest::keyClick(w.window.locationText(), Qt::Key_Return);
        QVERIFY(!w.window.locationButton()->isVisible());
        QCOMPARE(QString::fromStdString(w.s().CardsDir), root_.path() + QStringLiteral("/cards"));

        // The hidden prompt takes no more keys: they reach the table.
        QTest::keyClick(&w.window, Qt::Key_3);
        QCOMPARE(w.window.locationText()->text(), root_.path());
        QTest::keyClick(&w.window, Qt::Key_Return);
        QVERIFY(!w.window.startButton()->isVisible());  // the game started
    }

    // A location corrected in the prompt: every picture on the table is drawn from the new
    // directory at once, the card backs already dealt included.
    void aCorrectedLocationRedrawsThePictures() {
        const QString config = root_.path() + QStringLiteral("/config");
        QVERIFY(QDir().mkpath(config));
        QFile location(config + QLatin1Char('/') + QLatin1String(kLocationFileName));
        QVERIFY(location.open(QIODevice::WriteOnly | QIODevice::Truncate));
        location.write("/nowhere/at/all\n");
        location.close();
        QTemporaryDir other;
        testing::makeCards(other);
        QImage blue(146, 200, QImage::Format_RGB32);
        blue.fill(Qt::blue);
        QString error;
        QVERIFY(cardgen::writeGif(blue, other.path() + QStringLiteral("/cards/b.gif"), error));

        // The pictures found beside the program, with the prompt on show.
        Window w(std::make_unique<SeededRandom>(1), root_.path());
        closeWindowMessages(w.window);
        QVERIFY(w.window.locationButton()->isVisible());
        const auto centre = [&w](int n) {
            const QImage image = w.window.slot(n)->shownPicture().toImage();
            return image.pixelColor(image.width() / 2, image.height() / 2);
        };
        QCOMPARE(w.window.slot(1)->pictureName(), QStringLiteral("b"));
        QVERIFY(centre(1) != QColor(Qt::blue));

        w.window.locationText()->setText(other.path());
        click(w.window.locationButton());
        QVERIFY(!w.window.locationButton()->isVisible());
        for (int n = 1; n <= 24; ++n) QCOMPARE(centre(n), QColor(Qt::blue));
    }

    // A settings directory that cannot be written (read-only, or a file in its place): the
    // game starts with its pictures and no message box, zooms and deals; neither the location
    // nor the zoom level is kept.
    void anUnwritableSettingsDirectory() {
        const QString config = root_.path() + QStringLiteral("/config");
        for (const bool readOnly : {true, false}) {
            QDir(config).removeRecursively();
            QFile::remove(config);
            if (readOnly) {
                QVERIFY(QDir().mkpath(config));
                QVERIFY(
                    QFile::setPermissions(config, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
                QFile probe(config + QStringLiteral("/probe"));
                if (probe.open(QIODevice::WriteOnly)) {
                    probe.remove();
                    qInfo("read-only case skipped: running with rights that ignore permissions");
                    continue;
                }
            } else {
                QFile blocker(config);
                QVERIFY(blocker.open(QIODevice::WriteOnly));
            }
            const QStringList before = QDir(config).entryList(QDir::AllEntries | QDir::Hidden);
            {
                Window w(std::make_unique<SeededRandom>(1), root_.path(), config);
                QVERIFY(w.window.findChildren<QMessageBox*>().isEmpty());
                QCOMPARE(QString::fromStdString(w.s().CardsDir),
                         root_.path() + QStringLiteral("/cards"));
                QVERIFY(!w.window.locationButton()->isVisible());
                w.window.action(QStringLiteral("zoom150"))->trigger();
                QCOMPARE(w.window.placements().scale(), 1.5);
                click(w.window.startButton());
                QVERIFY(w.runUntil([&] { return w.table.handRunning(); }));
            }
            QCOMPARE(QDir(config).entryList(QDir::AllEntries | QDir::Hidden), before);
            QCOMPARE(QFileInfo(config).isDir(), readOnly);  // the file in its place stays
            QCOMPARE(view::savedScale(config), 0.0);
            QFile::setPermissions(
                config, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        }
        QFile::remove(config);  // the later tests keep their settings there
    }

    // A full disk: the first start cannot keep the pictures' location, nor a zoom level its
    // setting. Each file stays as it was (or absent, never empty), nothing is left beside
    // them, the game goes on, and the message line says so once a run, until the game's next
    // message. A named pipe in the settings' place holds nothing up and stays.
    void settingsThatCannotBeWritten() {
        const QTemporaryDir config;
        const QString settings = config.path() + QStringLiteral("/settings.ini");
        const QByteArray kept = "[view]\nscale=1\n";
        {
            QFile file(settings);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(kept);
        }
        const auto names = [&] {
            return QDir(config.path()).entryList(QDir::Files | QDir::System);
        };
        {
            testing::WritesFail full;
            Window w(testing::stackedDeck(3, testing::kPersonsHearts), root_.path(), config.path());
            QCOMPARE(QString::fromStdString(w.s().CardsDir),
                     root_.path() + QStringLiteral("/cards"));
            QCOMPARE(w.window.messageLine()->text(), QString::fromUtf8(kSettingsNotKept));
            w.window.action(QStringLiteral("zoom150"))->trigger();
            QCOMPARE(w.window.placements().scale(), 1.5);  // for this run
            w.playToPersonsFirstTurn();                    // the game says who named trump
            QVERIFY(w.window.messageLine()->text() != QString::fromUtf8(kSettingsNotKept));
            w.window.action(QStringLiteral("zoom200"))->trigger();
            w.settle();
            QVERIFY(w.window.messageLine()->text() != QString::fromUtf8(kSettingsNotKept));
        }
        QCOMPARE(names(), QStringList{QStringLiteral("settings.ini")});
        {
            QFile file(settings);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), kept);
        }

        QVERIFY(QFile::remove(settings));
        QCOMPARE(::mkfifo(QFile::encodeName(settings).constData(), 0600), 0);
        {
            Window w(std::make_unique<SeededRandom>(1), root_.path(), config.path());
            w.window.action(QStringLiteral("zoom150"))->trigger();
            QCOMPARE(w.window.placements().scale(), 1.5);
            QCOMPARE(w.window.messageLine()->text(), QString::fromUtf8(kSettingsNotKept));
        }
        QVERIFY(QFileInfo(settings).isFile() == false && QFileInfo::exists(settings));
    }

    // The game kept: a window that goes at any step of a hand (as a crash or a power cut would
    // take it, or closed by the person with File > Exit or the close box, answered Yes) and a
    // new one started on the same directories come back to the same table, the same panel or
    // message on show, and the hand plays on to the end an uninterrupted game reaches. The
    // close's own question and answer are not part of the game; a close answered No is, and a
    // crash after it keeps the game all the same. (No close comes while a box is open: the box
    // is modal.)
    void theGameComesBackAfterTheWindowGoes() {
        using Reached = std::function<bool(Window&)>;
        const struct {
            const char* step;
            Reached reached;
            bool boxOpen = false;
        } steps[] = {
            {"the bid dialog", [](Window& w) { return w.window.bidOption(2)->isVisible(); }},
            {"a computer's bid message", [](Window& w) { return w.host.openMessage() != nullptr; },
             true},
            {"the trump dialog", [](Window& w) { return w.window.okButton(1)->isVisible(); }},
            {"trump named, before the draw",
             [](Window& w) { return !w.s().GameDetail[2].empty() && !w.table.inPlay(); }},
            {"the person's turn", [](Window& w) { return w.personToPlay(); }},
            {"a computer's turn in the play",
             [](Window& w) {
                 return w.table.inPlay() && w.table.seatToAct() != 4 && w.table.seatToAct() != 0 &&
                        w.s().PlayPile.count() > 0;
             }},
            {"the result panel", [](Window& w) { return w.window.okButton(2)->isVisible(); }},
        };
        const auto closeBox = [](Window& w) { w.window.close(); };
        const auto exit = [](Window& w) { w.window.action(QStringLiteral("exit"))->trigger(); };
        const struct {
            const char* way;
            std::function<void(Window&)> close;  // none: gone without a word
            QMessageBox::StandardButton answer = QMessageBox::NoButton;
        } ways[] = {
            {"gone without a word", nullptr},
            {"closed by Exit, Yes", exit, QMessageBox::Yes},
            {"closed by the close box, Yes", closeBox, QMessageBox::Yes},
            {"closed by the close box, No, then gone", closeBox, QMessageBox::No},
            {"closed by Exit, No, then gone", exit, QMessageBox::No},
        };
        for (const auto& step : steps) {
            TableState uninterrupted;
            {
                const QTemporaryDir config, kept;
                Window w(std::make_unique<SeededRandom>(21), root_.path(), config.path(),
                         kept.path());
                click(w.window.startButton());
                for (int n = 0; n < 400 && playOneStep(w, handOver); ++n) {
                }
                uninterrupted = w.s();
            }
            for (const auto& way : ways) {
                const QByteArray name = QByteArray(step.step) + ", " + way.way;
                if (way.close && step.boxOpen) continue;
                const QTemporaryDir config, kept;
                TableState atStop;
                {
                    Window w(std::make_unique<SeededRandom>(21), root_.path(), config.path(),
                             kept.path());
                    click(w.window.startButton());
                    for (int n = 0; n < 200 && playOneStep(w, step.reached); ++n) {
                    }
                    QVERIFY2(step.reached(w), name);
                    w.settle();
                    atStop = w.s();
                    if (way.close) {
                        way.close(w);
                        w.settle();
                        QVERIFY2(windowMessageShown(w.window, "Do You Want to Close?"), name);
                        w.host.openMessage()->button(way.answer)->click();
                        w.settle();
                        QCOMPARE(w.shutDown, way.answer == QMessageBox::Yes);
                        if (way.answer == QMessageBox::No) QVERIFY2(sameGame(w.s(), atStop), name);
                    }
                }  // the window goes
                QVERIFY2(QFileInfo::exists(kept.path() + QStringLiteral("/game.json")), name);
                Window w(std::make_unique<SeededRandom>(5), root_.path(), config.path(),
                         kept.path());
                QVERIFY2(w.window.messageLine()->text() != QString::fromUtf8(kKeptGameUnreadable),
                         name);
                QVERIFY2(sameGame(w.s(), atStop), name);
                QVERIFY2(step.reached(w), name);
                QVERIFY2(!w.window.startButton()->isVisible(), name);
                QVERIFY2(!w.host.openMessage() || w.host.openMessage()->text() !=
                                                      QStringLiteral("Do You Want to Close?"),
                         name);
                for (int n = 0; n < 200 && playOneStep(w, handOver); ++n) {
                }
                QVERIFY2(handOver(w), name);
                // The same hand as never interrupted.
                QVERIFY2(sameGame(w.s(), uninterrupted), name);
            }
        }
    }

    // A full disk in the middle of a hand: the game kept before stays whole and is what the
    // next start takes up, the record keeps its hands, and the message line says once that
    // the game could not be saved.
    void aFullDiskKeepsTheLastGameKept() {
        const QTemporaryDir config, kept;
        const QString file = kept.path() + QStringLiteral("/game.json");
        TableState keptState;
        {
            Window w(std::make_unique<SeededRandom>(21), root_.path(), config.path(), kept.path());
            click(w.window.startButton());
            for (int n = 0; n < 400 && playOneStep(w, handOver); ++n) {
            }
            QVERIFY(handOver(w));  // one hand recorded, the result panel kept
            keptState = w.s();
            QFile before(file);
            QVERIFY(before.open(QIODevice::ReadOnly));
            const QByteArray whole = before.readAll();
            before.close();

            testing::WritesFail full;
            click(w.window.okButton(2));  // Deal: the table changes, the write fails
            QVERIFY(w.runUntil([&] {
                return w.window.bidOption(2)->isVisible() || w.host.openMessage() != nullptr;
            }));
            QCOMPARE(w.window.messageLine()->text(), QString::fromUtf8(kGameNotKept));
            QVERIFY(before.open(QIODevice::ReadOnly));
            QCOMPARE(before.readAll(), whole);
            QCOMPARE(QDir(kept.path()).entryList({QStringLiteral("game.json.tmp*")}).size(), 0);
        }
        Window w(std::make_unique<SeededRandom>(5), root_.path(), config.path(), kept.path());
        QVERIFY(sameGame(w.s(), keptState));
        QVERIFY(handOver(w));
        w.window.action(QStringLiteral("statistics"))->trigger();
        QCOMPARE(w.window.statisticsWindow()->figure(QStringLiteral("Hands played"), 2),
                 QStringLiteral("1"));
    }

    // A record that cannot be written (a full disk) is not a damaged one: it stays as it was,
    // the message line says so, and once there is room again the hands are recorded in it.
    // Only a record that reads as damaged is moved aside and a new one begun.
    void aRecordThatCannotBeWrittenIsKept() {
        const auto contents = [](const QString& path) {
            QFile file(path);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
        };
        const auto playHand = [](Window& w) {
            for (int n = 0; n < 400 && playOneStep(w, handOver); ++n) {
            }
            return handOver(w);
        };
        const auto handsPlayed = [](Window& w) {
            w.window.action(QStringLiteral("statistics"))->trigger();
            return w.window.statisticsWindow()->figure(QStringLiteral("Hands played"), 2);
        };
        const QTemporaryDir config, kept;
        const QString record = kept.path() + QStringLiteral("/record.sqlite");
        const auto movedAside = [&kept] {
            return QDir(kept.path()).entryList({QStringLiteral("record.sqlite.bad-*")}).size();
        };
        {
            Window w(std::make_unique<SeededRandom>(21), root_.path(), config.path(), kept.path());
            click(w.window.startButton());
            QVERIFY(playHand(w));
        }  // the record closed whole: nothing beside it
        QVERIFY(!QFileInfo::exists(record + QStringLiteral("-wal")));
        const QByteArray intact = contents(record);
        {
            std::optional<testing::WritesFail> full(std::in_place);
            Window w(std::make_unique<SeededRandom>(5), root_.path(), config.path(), kept.path());
            w.window.openRecord();
            QCOMPARE(w.window.messageLine()->text(), QString::fromUtf8(kRecordNotKept));
            QCOMPARE(contents(record), intact);
            QCOMPARE(movedAside(), 0);
            full.reset();  // room again
            click(w.window.okButton(2));
            QVERIFY(playHand(w));
            QCOMPARE(handsPlayed(w), QStringLiteral("2"));
            QCOMPARE(movedAside(), 0);
        }

        {
            QFile damaged(record);
            QVERIFY(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
            damaged.write(QByteArray(8192, 'x'));
        }
        QFile::remove(record + QStringLiteral("-wal"));
        QFile::remove(record + QStringLiteral("-shm"));
        Window w(std::make_unique<SeededRandom>(5), root_.path(), config.path(), kept.path());
        w.window.openRecord();
        QCOMPARE(movedAside(), 1);
        QVERIFY(w.window.messageLine()->text() != QString::fromUtf8(kRecordNotKept));
        click(w.window.okButton(2));
        QVERIFY(playHand(w));
        QCOMPARE(handsPlayed(w), QStringLiteral("1"));
    }

    // A second copy of the game, where another keeps the game: it takes up nothing, says so,
    // and plays without keeping its game; its hands are recorded all the same.
    void aSecondCopyPlaysWithoutKeeping() {
        const QTemporaryDir config, kept;
        {
            Window first(std::make_unique<SeededRandom>(21), root_.path(), config.path(),
                         kept.path());
            click(first.window.startButton());
            QVERIFY(first.runUntil([&] { return first.window.bidOption(2)->isVisible(); }));
        }
        const QString file = kept.path() + QStringLiteral("/game.json");
        QFile before(file);
        QVERIFY(before.open(QIODevice::ReadOnly));
        const QByteArray whole = before.readAll();
        before.close();
        Window w(std::make_unique<SeededRandom>(5), root_.path(), config.path(), kept.path(),
                 false);
        QVERIFY(w.window.startButton()->isVisible());
        QCOMPARE(w.window.messageLine()->text(), QString::fromUtf8(kKeptElsewhere));
        click(w.window.startButton());
        for (int n = 0; n < 400 && playOneStep(w, handOver); ++n) {
        }
        QVERIFY(handOver(w));
        QVERIFY(before.open(QIODevice::ReadOnly));
        QCOMPARE(before.readAll(), whole);
        w.window.action(QStringLiteral("statistics"))->trigger();
        QCOMPARE(w.window.statisticsWindow()->figure(QStringLiteral("Hands played"), 2),
                 QStringLiteral("1"));
    }

    // A game taken up brings its computer players with it, and the menu says which.
    void theComputerPlayersComeBackWithTheGame() {
        const QTemporaryDir config, kept;
        {
            Window w(std::make_unique<SeededRandom>(21), root_.path(), config.path(), kept.path());
            w.window.action(QStringLiteral("computerPlayersExpert"))->trigger();
            click(w.window.startButton());
            QVERIFY(w.runUntil([&] { return w.window.bidOption(2)->isVisible(); }));
        }
        Window w(std::make_unique<SeededRandom>(5), root_.path(), config.path(), kept.path());
        QVERIFY(w.window.bidOption(2)->isVisible());
        QCOMPARE(w.table.computerPlayers(), ComputerPlayers::Expert);
        QVERIFY(w.window.action(QStringLiteral("computerPlayersExpert"))->isChecked());
        QVERIFY(!w.window.action(QStringLiteral("computerPlayersStandard"))->isChecked());
    }

    // A game an earlier version kept after a close answered Yes is no bad file: it is taken up
    // at its step, the bid panel, as a kill then would have left it, with no close question,
    // and the game kept from there on holds what the person does next.
    void aGameClosedWithYesByAnEarlierVersionComesBack() {
        const KeptAtTheBid earlier = keptAtTheBid();
        QVERIFY(!earlier.closedYes.empty());
        const QTemporaryDir config, kept;
        const QString file = kept.path() + QStringLiteral("/game.json");
        {
            QFile closed(file);
            QVERIFY(closed.open(QIODevice::WriteOnly));
            closed.write(earlier.closedYes.data(), qint64(earlier.closedYes.size()));
        }
        Window w(std::make_unique<SeededRandom>(5), root_.path(), config.path(), kept.path());
        QVERIFY(w.window.bidOption(2)->isVisible());
        QVERIFY(!w.window.startButton()->isVisible());
        QVERIFY(w.host.openMessage() == nullptr);
        QVERIFY(w.window.messageLine()->text() != QString::fromUtf8(kKeptGameUnreadable));
        QCOMPARE(QDir(kept.path()).entryList({QStringLiteral("game.json.bad-*")}).size(), 0);

        const auto keptEvents = [&file] {
            QFile after(file);
            const QByteArray text = after.open(QIODevice::ReadOnly) ? after.readAll() : "";
            return readKeptGame(std::string(text.constData(), std::size_t(text.size())))
                .journal.events;
        };
        click(w.window.bidOption(5));
        w.settle();
        QVERIFY(keptEvents() == w.table.journal()->events);
        click(w.window.okButton(0));
        w.settle();
        QVERIFY(!w.window.bidOption(2)->isVisible());
        QVERIFY(keptEvents() == w.table.journal()->events);
    }

    // A kept game that cannot be read is moved aside, never deleted; the game starts afresh
    // and says so until the deal, and the table starts as a fresh one does, by Start Game, by
    // Enter or after File > New Game, whatever was wrong with the file. File > New Game asks
    // first while a game is under way, and the kept game goes with it.
    void aBadKeptGameAndANewGame() {
        const KeptAtTheBid earlier = keptAtTheBid();
        QVERIFY(!earlier.closedYes.empty());
        const std::string& good = earlier.good;
        const std::string& closedYes = earlier.closedYes;
        const auto spoiled = [&good](const std::function<void(nlohmann::json&)>& spoil) {
            nlohmann::json document = nlohmann::json::parse(good);
            spoil(document);
            return document.dump();
        };
        const struct {
            const char* what;
            std::string text;  // none: a directory in the file's place
            bool directory = false;
        } files[] = {
            {"cut short", good.substr(0, good.size() / 2)},
            {"empty", ""},
            {"not JSON", "not json"},
            {"a newer version", spoiled([](auto& d) { d["version"] = 2; })},
            {"a computation that never was", spoiled([](auto& d) {
                 d["events"].push_back({1, 7, 1e6});
             })},
            {"plays back to another table",
             spoiled([](auto& d) { d["now"]["state"]["GamePts"] = 3; })},
            {"closed with Yes, then played on",
             [&closedYes] {
                 nlohmann::json document = nlohmann::json::parse(closedYes);
                 document["events"].push_back({6, 99, document["events"].back()[2]});
                 return document.dump();
             }()},
            {"a directory", "", true},
        };
        const QTemporaryDir config;
        const auto byClick = [](Window& w) { testing::click(w.window.startButton()); };
        const auto enter = [](Window& w) { QTest::keyClick(&w.window, Qt::Key_Return); };
        const auto newGame = [](Window& w) {
            w.window.action(QStringLiteral("newGame"))->trigger();
            w.settle();
            testing::click(w.window.startButton());
        };
        const struct {
            const char* how;
            std::function<void(Window&)> start;
        } starts[] = {{"Start Game", byClick}, {"Enter", enter}, {"New Game", newGame}};
        for (const auto& f : files) {
            for (const auto& how : starts) {
                const QByteArray name = QByteArray(f.what) + ", " + how.how;
                const QTemporaryDir kept;
                const QString file = kept.path() + QStringLiteral("/game.json");
                if (f.directory) {
                    QVERIFY(QDir().mkpath(file));
                } else {
                    QFile bad(file);
                    QVERIFY(bad.open(QIODevice::WriteOnly));
                    bad.write(f.text.data(), qint64(f.text.size()));
                }
                Window w(std::make_unique<SeededRandom>(3), root_.path(), config.path(),
                         kept.path());
                QVERIFY2(w.window.startButton()->isVisible(), name);
                QCOMPARE(w.window.messageLine()->text(), QString::fromUtf8(kKeptGameUnreadable));
                QVERIFY2(!QFileInfo::exists(file), name);
                QCOMPARE(QDir(kept.path()).entryList({QStringLiteral("game.json.bad-*")}).size(),
                         1);
                how.start(w);
                w.settle();
                QVERIFY2(w.table.handRunning(), name);
                QVERIFY2(!w.window.startButton()->isVisible(), name);
                QVERIFY2(w.window.messageLine()->text() != QString::fromUtf8(kKeptGameUnreadable),
                         name);
                QVERIFY2(w.runUntil([&] {
                    return w.window.bidOption(2)->isVisible() || w.host.openMessage() != nullptr;
                }),
                         name);
                QVERIFY2(QFileInfo::exists(file), name);  // the deal was kept
            }
        }

        const QTemporaryDir kept;
        const QString file = kept.path() + QStringLiteral("/game.json");
        {
            Window w(std::make_unique<SeededRandom>(3), root_.path(), config.path(), kept.path());
            byClick(w);
            QVERIFY(w.runUntil([&] {
                return w.window.bidOption(2)->isVisible() || w.host.openMessage() != nullptr;
            }));
            QVERIFY(QFileInfo::exists(file));
            w.window.action(QStringLiteral("newGame"))->trigger();
            QVERIFY(windowMessageShown(w.window, kNewGameQuestion));
            for (QMessageBox* box : w.window.findChildren<QMessageBox*>()) {
                if (box->text() == QString::fromUtf8(kNewGameQuestion)) {
                    box->button(QMessageBox::Yes)->click();
                }
            }
            w.settle();
            QVERIFY(w.window.startButton()->isVisible());
            QVERIFY(!w.table.handRunning());
            QVERIFY(!QFileInfo::exists(file));
        }
        Window w(std::make_unique<SeededRandom>(3), root_.path(), config.path(), kept.path());
        QVERIFY(w.window.startButton()->isVisible());  // nothing to take up
    }

    // The record of 1,000 demo hands says what the simulator counts of the same seed: hands,
    // points, bids made, games won. The statistics window shows it, saved as
    // statistics-100.png and statistics-200.png.
    void theRecordCountsAsTheSimulator() {
        const QTemporaryDir data;
        HeadlessHost host;
        Table table(host, std::make_unique<SeededRandom>(7));
        host.attach(table);
        GameRecord record(table, data.path(), true);
        struct : FlowObserver {
            long scored = 0;
            void onScore(const TableState&) override { ++scored; }
        } count;
        table.setObserver(&record);
        table.addObserver(count);
        table.programStart();
        table.gameDemo();
        while (count.scored < 1000 && table.handRunning() && host.fireNextAlarm()) {
        }
        const RecordFigures f = figuresOf(record.hands());
        SimulationOptions options;
        options.seed = 7;
        options.hands = 1000;
        const SimulationReport report = simulate(options);
        QCOMPARE(f.all.hands, 1000L);
        QCOMPARE(f.all.hands, report.hands);
        QCOMPARE(f.all.points[1], report.points[1]);
        QCOMPARE(f.all.points[2], report.points[2]);
        QCOMPARE(f.all.made[1] + f.all.made[2], report.bidsMade);
        QCOMPARE(f.all.wins[1], report.gamesWon[1]);
        QCOMPARE(f.all.wins[2], report.gamesWon[2]);
        QCOMPARE(f.all.games, report.gamesWon[1] + report.gamesWon[2]);
        QCOMPARE(f.recentPoints[1].size(), std::size_t(100));

        parts::searchAlso(QStringLiteral(VARNEL_PARTS_DIR));
        QString error;
        StatisticsPart* part = parts::statistics(error);
        QVERIFY2(part != nullptr, qPrintable(error));
        const std::unique_ptr<StatisticsWindow> window(part->window(record, nullptr));
        QCOMPARE(window->figure(QStringLiteral("Hands played"), 2), QStringLiteral("1000"));
        QCOMPARE(window->figure(QStringLiteral("Hands played"), 0), QStringLiteral("1000"));
        QCOMPARE(window->figure(QStringLiteral("Hands played"), 1), QStringLiteral("0"));
        for (const double scale : {1.0, 2.0}) {
            window->setScale(scale);
            window->adjustSize();
            window->show();
            QVERIFY(QTest::qWaitForWindowExposed(window.get()));
            const QString name = QStringLiteral("statistics-%1.png").arg(qRound(scale * 100));
            QVERIFY(window->grab().save(testing::picturePath(name.toLatin1().constData())));
        }
    }

    // File > Statistics shows the person's hands as they are played; "Reset statistics" asks
    // first, begins a new record and keeps the old one beside it. The start leaves the record
    // closed (the program opens it once the table is on the screen): a hand scored before then
    // opens it and is recorded all the same.
    void theStatisticsWindowAndItsReset() {
        const QTemporaryDir config, kept;
        Window w(std::make_unique<SeededRandom>(21), root_.path(), config.path(), kept.path());
        QVERIFY(!QFileInfo::exists(kept.path() + QStringLiteral("/record.sqlite")));
        click(w.window.startButton());
        for (int n = 0; n < 400 && playOneStep(w, handOver); ++n) {
        }
        QVERIFY(handOver(w));
        w.window.action(QStringLiteral("statistics"))->trigger();
        StatisticsWindow* stats = w.window.statisticsWindow();
        QVERIFY(stats != nullptr && stats->isVisible());
        QCOMPARE(stats->figure(QStringLiteral("Hands played"), 2), QStringLiteral("1"));
        QCOMPARE(stats->figure(QStringLiteral("Your bids made"), 2).toInt() +
                     stats->figure(QStringLiteral("Your bids set"), 2).toInt(),
                 1);  // the person bid 5 and won the bid
        click(stats->resetButton());
        const auto boxes = stats->findChildren<QMessageBox*>();
        QCOMPARE(boxes.size(), 1);
        boxes.front()->button(QMessageBox::Yes)->click();
        QCOMPARE(stats->figure(QStringLiteral("Hands played"), 2), QStringLiteral("0"));
        QCOMPARE(QDir(kept.path()).entryList({QStringLiteral("record.sqlite.reset-*")}).size(), 1);
    }

    // File > "Host a Table…" and "Join a Table…" are the part varnel-network, found where the
    // build puts it and loaded as the plugin it should be.
    void theNetworkPartLoads() {
        parts::searchAlso(QStringLiteral(VARNEL_PARTS_DIR));
        QString error;
        QVERIFY2(parts::network(error) != nullptr, qPrintable(error));
    }

    // The program's icon comes once the window is first on the screen, not before, so that
    // drawing it does not hold back the first frame; the window then has it too.
    void theIconComesOnceTheWindowIsShown() {
        QApplication::setWindowIcon(QIcon());
        QWidget widget;
        widget.winId();  // the window exists but is not shown
        setAppIconOnceShown(*widget.windowHandle(), root_.path() + QStringLiteral("/cards/b.gif"));
        QCoreApplication::processEvents();
        QVERIFY(QApplication::windowIcon().isNull());
        widget.show();
        QTRY_VERIFY(!QApplication::windowIcon().isNull());
        QVERIFY(!widget.windowIcon().isNull());
    }

    // The levels a screen offers: those at which the whole window (the table and what does
    // not scale: menu bar, title bar, borders) fits the screen's free area, and the smallest
    // always.
    void zoomLevelsThatFitAScreen() {
        const QSize client(745, 500), frame(16, 59);
        using Offered = std::array<bool, 4>;  // 75 %, 100 %, 150 %, 200 %
        const struct {
            QSize available;
            Offered offered;
        } screens[] = {
            {{2560, 1600}, {true, true, true, true}},
            {{1920, 1080}, {true, true, true, true}},   // 1490 + 16 by 1000 + 59
            {{1920, 1040}, {true, true, true, false}},  // a panel takes 40 pixels
            {{1280, 1024}, {true, true, true, false}},  // 200 % is 1506 wide
            {{1506, 1059}, {true, true, true, true}},   // 200 % to the pixel
            {{1505, 1059}, {true, true, true, false}},  // one pixel narrower
            {{1133, 809}, {true, true, true, false}},   // 150 % to the pixel
            {{1133, 808}, {true, true, false, false}},  // one pixel lower
            {{800, 600}, {true, true, false, false}},
            {{640, 480}, {true, false, false, false}},
            {{320, 240}, {true, false, false, false}},  // none fits: the smallest all the same
        };
        for (const auto& screen : screens) {
            QCOMPARE(view::fittingScales(client, frame, screen.available), screen.offered);
        }
    }

    // On a 1280 x 1024 screen the View menu offers 75 % to 150 % and not 200 %, and neither
    // Ctrl++ nor a kept 200 % goes beyond; a window at 200 % moved there shrinks to 150 %
    // with its whole frame on the screen, and grows no more until it is back on a larger
    // screen, where 200 % is offered again. The window tests run with a large first screen
    // and a second one of 1280 x 1024 (offscreen_screens.json). Saves
    // view-menu-1280x1024.png.
    void theViewMenuOffersTheLevelsThatFitTheScreen() {
        QScreen* small = smallScreen();
        if (small == nullptr) QSKIP("no 1280 x 1024 screen: run by ctest");
        Window w(std::make_unique<SeededRandom>(1), root_.path());
        const auto offered = [&w] {
            QList<bool> levels;
            for (const char* name : {"zoom75", "zoom100", "zoom150", "zoom200"}) {
                levels << w.window.action(QLatin1String(name))->isEnabled();
            }
            return levels;
        };
        QCOMPARE(offered(), (QList<bool>{true, true, true, true}));
        w.window.action(QStringLiteral("zoom200"))->trigger();
        QCOMPARE(w.window.placements().scale(), 2.0);

        w.window.setScreen(small);
        w.window.move(small->availableGeometry().topLeft());
        w.settle();
        QCOMPARE(w.window.screen(), small);
        QCOMPARE(offered(), (QList<bool>{true, true, true, false}));
        QCOMPARE(w.window.placements().scale(), 1.5);
        QVERIFY(w.window.action(QStringLiteral("zoom150"))->isChecked());
        QVERIFY(w.window.layout()->totalSizeHint().width() <= small->availableGeometry().width());
        w.settle();
        QVERIFY2(small->availableGeometry().contains(w.window.frameGeometry()),
                 qPrintable(QStringLiteral("%1 x %2")
                                .arg(w.window.frameGeometry().width())
                                .arg(w.window.frameGeometry().height())));
        QTest::keyClick(&w.window, Qt::Key_Plus, Qt::ControlModifier);
        w.window.action(QStringLiteral("zoomIn"))->trigger();
        QCOMPARE(w.window.placements().scale(), 1.5);
        // The person's choice of 200 % is kept for a larger screen; this one shows 150 %.
        QCOMPARE(view::savedScale(root_.path() + QStringLiteral("/config")), 2.0);
        w.window.chooseStartScale();
        QCOMPARE(w.window.placements().scale(), 1.5);

        auto* viewMenu = qobject_cast<QMenu*>(w.window.action(QStringLiteral("zoom200"))->parent());
        QVERIFY(viewMenu != nullptr);
        viewMenu->popup(w.window.mapToGlobal(QPoint(40, 20)));
        QVERIFY(QTest::qWaitForWindowExposed(viewMenu));
        QPixmap shot(w.window.frameGeometry().size().expandedTo(QSize(1, 1)));
        shot.fill(Qt::white);
        {
            QPainter painter(&shot);
            painter.drawPixmap(0, 0, w.window.grab());
            painter.drawPixmap(viewMenu->geometry().topLeft() - w.window.geometry().topLeft(),
                               viewMenu->grab());
        }
        shot.save(testing::picturePath("view-menu-1280x1024.png"));
        viewMenu->close();

        w.window.setScreen(QGuiApplication::primaryScreen());
        w.window.move(QGuiApplication::primaryScreen()->availableGeometry().topLeft());
        w.settle();
        QCOMPARE(offered(), (QList<bool>{true, true, true, true}));
        QCOMPARE(w.window.placements().scale(), 1.5);  // as it was; the person may grow it
        w.window.action(QStringLiteral("zoom200"))->trigger();
        QCOMPARE(w.window.placements().scale(), 2.0);
    }

    // File > Statistics on a 1280 x 1024 screen at 200 %: the window fits the screen, the
    // figures and charts scroll, and "Reset statistics" stays in view. The teams say which is
    // the person's, the points-per-hand chart says what its lines are, and each chart has a
    // name and its figures for a screen reader. Saves statistics-1280x1024-200.png.
    void theStatisticsFitTheScreenAndSayWhatTheyShow() {
        QScreen* small = smallScreen();
        if (small == nullptr) QSKIP("no 1280 x 1024 screen: run by ctest");
        const QTemporaryDir data;
        HeadlessHost host;
        Table table(host, std::make_unique<SeededRandom>(7));
        host.attach(table);
        GameRecord record(table, data.path(), true);
        struct : FlowObserver {
            long scored = 0;
            void onScore(const TableState&) override { ++scored; }
        } count;
        table.setObserver(&record);
        table.addObserver(count);
        table.programStart();
        table.gameDemo();
        while (count.scored < 40 && table.handRunning() && host.fireNextAlarm()) {
        }
        parts::searchAlso(QStringLiteral(VARNEL_PARTS_DIR));
        QString error;
        StatisticsPart* part = parts::statistics(error);
        QVERIFY2(part != nullptr, qPrintable(error));
        const std::unique_ptr<StatisticsWindow> window(part->window(record, nullptr));
        window->setScreen(small);
        window->setScale(2.0);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // As much of the screen as the whole would take, and no more.
        const QSize room = small->availableGeometry().size();
        QVERIFY(window->width() <= room.width() && window->width() > room.width() * 3 / 4);
        QVERIFY(window->height() <= room.height() && window->height() > room.height() * 3 / 4);
        auto* scroll = window->findChild<QScrollArea*>();
        QVERIFY(scroll != nullptr);
        QVERIFY(scroll->verticalScrollBar()->isVisible() ||
                scroll->horizontalScrollBar()->isVisible());
        QVERIFY(scroll->widget()->minimumSizeHint().height() > scroll->viewport()->height() ||
                scroll->widget()->minimumSizeHint().width() > scroll->viewport()->width());
        QPushButton* reset = window->resetButton();
        QVERIFY(reset->isVisible());
        QVERIFY(
            window->rect().contains(QRect(reset->mapTo(window.get(), QPoint()), reset->size())));
        QVERIFY(!scroll->isAncestorOf(reset));
        QVERIFY(window->grab().save(testing::picturePath("statistics-1280x1024-200.png")));

        QVERIFY(!window->figure(QStringLiteral("Games won by Team 2 (your team)"), 2).isEmpty());
        QVERIFY(!window->figure(QStringLiteral("Games won by Team 1 (their team)"), 2).isEmpty());
        QVERIFY(labelShows(*window, QString::fromUtf8(kMeanOfTenCaption)));
        const auto charts = window->findChildren<QGraphicsView*>();
        QCOMPARE(charts.size(), 3);
        for (QGraphicsView* chart : charts) {
            QVERIFY(chart->accessibleName().endsWith(QStringLiteral(" chart")));
            QVERIFY2(chart->accessibleDescription().contains(QStringLiteral("(your team)")),
                     qPrintable(chart->accessibleDescription()));
        }
    }

    // The charts' value axes leave a whole number of headroom above the highest value, and
    // the charts' words name the figures and the person's team.
    void theChartsHeadroomAndWords() {
        const struct {
            double highest, top;
        } axes[] = {{0.0, 1.0}, {4.0, 5.0}, {4.3, 5.0}, {4.9, 5.0}, {11.0, 12.0}, {300.0, 301.0}};
        for (const auto& axis : axes) QCOMPARE(axisTop(axis.highest), axis.top);

        RecordFigures none;
        const std::array<ChartWords, 3> empty = chartWords(none);
        QCOMPARE(empty[0].description, QStringLiteral("No hands played yet."));
        QCOMPARE(empty[2].description, QStringLiteral("No hands played yet."));

        RecordFigures f;
        f.currentGame.byTeam[1] = {2, 2, 5};
        f.currentGame.byTeam[2] = {1, 4, 4};
        f.lastGame.byTeam[1] = {3, 11};
        f.lastGame.byTeam[2] = {2, 8};
        f.all.made = {1, 2, 3};
        f.all.set = {0, 1, 2};
        f.recentPoints[1] = {2, 0, 1, 3};
        f.recentPoints[2] = {1, 4, 1, 0};
        const std::array<ChartWords, 3> words = chartWords(f);
        QCOMPARE(words[0].description,
                 QStringLiteral("This game after 3 hands: Team 1 (their team) 5, Team 2 (your "
                                "team) 4. The last game, dashed, ended after 2 hands: Team 1 "
                                "(their team) 11, Team 2 (your team) 8."));
        QCOMPARE(words[1].description,
                 QStringLiteral("You: 1 made, 0 set. Team 1 (their team): 2 made, 1 set. Team 2 "
                                "(your team): 3 made, 2 set."));
        QVERIFY2(words[2].description.startsWith(
                     QStringLiteral("Over the last 4 hands, Team 1 (their team) took 1.5 points "
                                    "a hand and Team 2 (your team) 1.5. Each point")),
                 qPrintable(words[2].description));
    }

    // The end of a game is an event on the table: a band above the result panel with the
    // winner and the final score in a type larger than the panel's own game-end line, which
    // stays; the band goes with the line, and never covers the panel. Saves
    // window-game-end-band.png.
    void theEndOfAGameIsAnEventOnTheTable() {
        const struct {
            QString line, headline, score;
        } lines[] = {
            {QStringLiteral("Team 1 Wins the Game, 12 to 7"),
             QStringLiteral("Team 1 Wins the Game"), QStringLiteral("12 to 7")},
            {QStringLiteral("Team 2 Wins the Game, 11 to 10"),
             QStringLiteral("Team 2 Wins the Game"), QStringLiteral("11 to 10")},
            {QStringLiteral("Game over"), QStringLiteral("Game over"), QString()},
        };
        for (const auto& l : lines) {
            const GameEndWords words = gameEndWords(l.line);
            QCOMPARE(words.headline, l.headline);
            QCOMPARE(words.score, l.score);
        }

        Window w(std::make_unique<SeededRandom>(1), root_.path());
        auto* band = w.window.findChild<GameEndBand*>(QStringLiteral("gameEndBand"));
        QVERIFY(band != nullptr);
        QVERIFY(!band->isVisible());
        w.s().ScoreTotal[1] = {"12"};
        w.s().ScoreTotal[2] = {"7"};
        w.s().WinnerView[1] = "Team 1 Took  High, Jack, Game";
        w.s().WinnerView[2] = "Team 2 Took  Low";
        w.s().shown.resultPanel = true;
        w.window.refresh();
        QVERIFY(labelShows(w.window, QStringLiteral("Team 1 Wins the Game, 12 to 7")));
        QVERIFY(band->isVisible());
        QCOMPARE(band->headline()->text(), QStringLiteral("Team 1 Wins the Game"));
        QCOMPARE(band->score()->text(), QStringLiteral("12 to 7"));
        QCOMPARE(band->accessibleName(), QStringLiteral("Team 1 Wins the Game, 12 to 7"));
        const auto gameEndLine = w.window.findChildren<QLabel*>();
        for (QLabel* l : gameEndLine) {
            if (l->text() != QStringLiteral("Team 1 Wins the Game, 12 to 7")) continue;
            QVERIFY(band->headline()->font().pointSizeF() > l->font().pointSizeF());
            QVERIFY(band->score()->font().pointSizeF() > band->headline()->font().pointSizeF());
        }
        for (QLabel* text : {band->headline(), band->score()}) {
            QVERIFY(text->fontMetrics().horizontalAdvance(text->text()) <=
                    text->contentsRect().width());
        }
        const auto onClient = [&w](QWidget* widget) {
            return QRect(widget->mapTo(w.window.centralWidget(), QPoint()), widget->size());
        };
        QVERIFY(!onClient(band).intersects(onClient(w.window.okButton(2)->parentWidget())));
        QVERIFY(QRect(QPoint(), w.window.centralWidget()->size()).contains(onClient(band)));
        QVERIFY(namelessOnShow(w.window).isEmpty());
        w.window.grab().save(testing::picturePath("window-game-end-band.png"));

        w.s().shown.resultPanel = false;  // Deal: the next hand
        w.window.refresh();
        QVERIFY(!band->isVisible());
        w.s().ScoreTotal[1] = {"9"};  // a hand in the middle of a game: no band
        w.s().shown.resultPanel = true;
        w.window.refresh();
        QVERIFY(!band->isVisible());
    }

    // A game played to its end (the demo): the band comes with the result panel of the last
    // hand, in the words of its game-end line, and goes with that line as the next game begins.
    // Saves window-game-end-demo.png.
    void theBandAtTheEndOfAGamePlayed() {
        Window w(std::make_unique<SeededRandom>(4), root_.path());
        auto* band = w.window.findChild<GameEndBand*>(QStringLiteral("gameEndBand"));
        w.window.action(QStringLiteral("gameDemo"))->trigger();
        QVERIFY(w.runUntil([band] { return band->isVisible(); }, 200000));
        const QString line = QString::fromStdString(gameEndLine(w.s()));
        QVERIFY(labelShows(w.window, line));
        QCOMPARE(band->headline()->text() + QStringLiteral(", ") + band->score()->text(), line);
        w.window.grab().save(testing::picturePath("window-game-end-demo.png"));
        QVERIFY(w.runUntil([band] { return !band->isVisible(); }, 200000));
        QVERIFY(!labelShows(w.window, line));  // the line went with it
    }

private:
    QTemporaryDir root_;
};

QTEST_MAIN(WindowTest)
#include "window_test.moc"
