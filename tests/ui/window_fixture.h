#pragma once

// The table window for tests: the real widgets on the offscreen platform, card pictures of
// plain colours, and the game's time on a virtual clock that the test moves.
#include <QAccessible>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "game/flow/table.h"
#include "tests/game/flow/table_fixture.h"
#include "tools/cardgen/gif_writer.h"
#include "ui/card_directory.h"
#include "ui/main_window.h"
#include "ui/qt_host.h"
#include "ui/window_parts.h"

namespace varnel::testing {

// A card picture directory of plain coloured pictures, one per name, so that the tests can
// tell which picture a slot shows by its colour.
inline QString makeCards(const QTemporaryDir& dir) {
    QDir(dir.path()).mkpath(QStringLiteral("cards"));
    const QString cards = dir.path() + QStringLiteral("/cards");
    QStringList names = {QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("g"),
                         QStringLiteral("m"), QStringLiteral("w"), QStringLiteral("r")};
    for (int rank = 2; rank <= 14; ++rank) {
        for (const char* suit : {"h", "d", "c", "s"})
            names << QString::number(rank) + QLatin1String(suit);
    }
    for (const QString& name : names) {
        QImage image(146, 200, QImage::Format_RGB32);
        image.fill(QColor::fromHsv(static_cast<int>(qHash(name) % 360), 200, 200));
        QString error;
        cardgen::writeGif(image, cards + QLatin1Char('/') + name + QStringLiteral(".gif"), error);
    }
    return cards;
}

// Where the tests save their pictures of the window: the build tree, never the sources.
inline QString picturePath(const char* name) {
    const QString dir = QStringLiteral(VARNEL_TEST_PICTURES);
    QDir().mkpath(dir);
    return dir + QLatin1Char('/') + QLatin1String(name);
}

// The table window on the game's own clock: time stands still until the test moves it, so a
// test never races the game. The settings go to `configDir`, or to root/config when empty; the
// game in progress is kept in `keepDir` when one is given (only its hands recorded there without
// `keepGame`: another copy of the game keeps it).
struct Window {
    explicit Window(std::unique_ptr<RandomSource> random, const QString& root,
                    const QString& configDir = {}, const QString& keepDir = {},
                    bool keepGame = true)
        : table(host, std::move(random)),
          directory(
              DirectorySearch{configDir.isEmpty() ? root + QStringLiteral("/config") : configDir,
                              root,
                              root,
                              root,
                              {}}),
          window(table, host, directory) {
        parts::searchAlso(QStringLiteral(VARNEL_PARTS_DIR));
        host.useVirtualClock();
        host.attach(table, window);
        host.setShutDownAction([this] { shutDown = true; });
        if (!keepDir.isEmpty()) window.keepGameIn(keepDir, keepGame);
        window.show();
        window.start();
        settle();
    }
    QtHost host;
    Table table;
    CardDirectory directory;
    MainWindow window;
    bool shutDown = false;

    TableState& s() { return table.state(); }
    // The person's turn has begun: the person is to play and the prompt asks for the card. (A
    // click in the pause before the prompt plays at once too, but the hand goes on only after
    // the pause.)
    bool personToPlay() const { return table.personToPlay() && table.state().shown.prompt; }

    // Runs what is due without moving the game's time: posted events, the coalesced redraw,
    // and the computations handed to worker threads, whose answers come back through the
    // event loop. Afterwards the widgets show the table state.
    void settle() {
        for (int pass = 0; pass < 1000; ++pass) {
            if (host.computing() > 0) {
                const bool back = QTest::qWaitFor([this] { return host.computing() == 0; }, 120000);
                QVERIFY2(back, "a computation did not come back");
            }
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
            if (!host.redrawPending() && host.computing() == 0) return;
        }
        QFAIL("the window never came to rest");
    }
    // Lets `seconds` of the game's time pass, every alarm going off on the way.
    void advance(double seconds) {
        host.advanceTo(host.now() + seconds);
        settle();
    }
    // Lets the game's time run from alarm to alarm until `done` holds; false when it waits
    // for nothing but the person (or a message box) first, or after `mostAlarms` alarms.
    template <class Done>
    bool runUntil(Done done, int mostAlarms = 20000) {
        return stepUntil(done, std::numeric_limits<double>::infinity(), mostAlarms);
    }
    // The same in steps of at most `step` seconds (each alarm going off at its own time on
    // the way), so that what moves between the alarms is seen at every step.
    template <class Done>
    bool stepUntil(Done done, double step, int mostSteps = 100000) {
        settle();
        for (int n = 0; !done(); ++n) {
            const bool moving = std::isfinite(step) && window.motion().moving();
            if (n == mostSteps || (!std::isfinite(host.alarmTime()) && !moving)) return false;
            host.advanceTo(std::min(host.alarmTime(), host.now() + step));
            settle();
        }
        return true;
    }

    // With the deal of kPersonsHearts: Start Game, the suggested bid, the three bid messages
    // and the suggested trump, up to the person's first turn.
    void playToPersonsFirstTurn() {
        QTest::mouseClick(window.startButton(), Qt::LeftButton);
        QVERIFY(runUntil([this] { return window.bidOption(2)->isVisible(); }));
        QTest::mouseClick(window.okButton(0), Qt::LeftButton);
        for (int i = 0; i < 3; ++i) answer(QMessageBox::Ok);
        QVERIFY(runUntil([this] { return window.okButton(1)->isVisible(); }));
        QTest::mouseClick(window.okButton(1), Qt::LeftButton);
        QVERIFY(runUntil([this] { return personToPlay(); }));
    }
    // Clicks the next message box the game shows with `button`.
    void answer(QMessageBox::StandardButton button) {
        QVERIFY(runUntil([this] { return host.openMessage() != nullptr; }));
        host.openMessage()->button(button)->click();
        settle();
    }
};

inline void click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton); }

// Whether the window shows a message box of its own with `text`.
inline bool windowMessageShown(QWidget& window, const char* text) {
    const auto boxes = window.findChildren<QMessageBox*>();
    return std::any_of(boxes.begin(), boxes.end(), [text](QMessageBox* b) {
        return b->isVisible() && b->text() == QString::fromUtf8(text);
    });
}

// Whether any label of the window passes `test`.
template <class Test>
bool anyLabel(QWidget& window, Test test) {
    const auto labels = window.findChildren<QLabel*>();
    return std::any_of(labels.begin(), labels.end(), test);
}

// Whether a label on show reads `text`.
inline bool labelShows(QWidget& window, const QString& text) {
    return anyLabel(window, [&text](QLabel* l) { return l->isVisible() && l->text() == text; });
}

// The objects on show under `node` (itself included) that a screen reader would meet without
// a name, each as the path of its classes and its role.
inline QStringList namelessOnShow(QAccessibleInterface* node, const QString& path = {}) {
    QStringList found;
    if (node == nullptr || node->state().invisible) return found;
    const QString here =
        path + QLatin1Char('/') +
        QLatin1String(node->object() ? node->object()->metaObject()->className() : "item");
    if (node->text(QAccessible::Name).trimmed().isEmpty()) {
        found << here + QStringLiteral(" (role 0x%1)").arg(int(node->role()), 0, 16);
    }
    for (int i = 0; i < node->childCount(); ++i) found << namelessOnShow(node->child(i), here);
    return found;
}

inline QStringList namelessOnShow(QWidget& window) {
    return namelessOnShow(QAccessible::queryAccessibleInterface(&window));
}

inline void closeWindowMessages(QWidget& window) {
    for (QMessageBox* b : window.findChildren<QMessageBox*>()) b->close();
}

}  // namespace varnel::testing
