#pragma once

// The table window for tests: the real widgets on the offscreen platform, card pictures of
// plain colours, and the game's time running fifty times faster than the clock.
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <memory>

#include "../game/flow/table_fixture.h"
#include "card_directory.h"
#include "gif_writer.h"
#include "main_window.h"
#include "qt_host.h"
#include "table.h"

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

struct Window {
    // `speed`: how many times faster than the clock the game's time runs; with
    // `virtualClock` the game's time runs only when the test advances it. The settings go to
    // `configDir`, or to root/config when it is empty.
    explicit Window(std::unique_ptr<RandomSource> random, const QString& root, double speed = 50.0,
                    bool virtualClock = false, const QString& configDir = {})
        : host(speed),
          table(host, std::move(random)),
          directory(
              DirectorySearch{configDir.isEmpty() ? root + QStringLiteral("/config") : configDir,
                              root,
                              root,
                              root,
                              {}}),
          window(table, host, directory) {
        if (virtualClock) host.useVirtualClock();
        host.attach(table, window);
        host.setShutDownAction([this] { shutDown = true; });
        window.show();
        window.start();
    }
    QtHost host;
    Table table;
    CardDirectory directory;
    MainWindow window;
    bool shutDown = false;

    TableState& s() { return table.state(); }
    bool personToPlay() const { return testing::personToPlay(table); }
    // With the deal of kPersonsHearts: Start Game, the suggested bid, the three bid messages
    // and the suggested trump, up to the person's first turn.
    void playToPersonsFirstTurn() {
        QTest::mouseClick(window.startButton(), Qt::LeftButton);
        QTRY_VERIFY(window.bidOption(2)->isVisible());
        QTest::mouseClick(window.okButton(0), Qt::LeftButton);
        for (int i = 0; i < 3; ++i) answer(QMessageBox::Ok);
        QTRY_VERIFY(window.okButton(1)->isVisible());
        QTest::mouseClick(window.okButton(1), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(personToPlay(), 20000);
    }
    // Clicks the message box on show with `button`.
    void answer(QMessageBox::StandardButton button) {
        QTRY_VERIFY(host.openMessage() != nullptr);
        host.openMessage()->button(button)->click();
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

inline void closeWindowMessages(QWidget& window) {
    for (QMessageBox* b : window.findChildren<QMessageBox*>()) b->close();
}

}  // namespace varnel::testing
