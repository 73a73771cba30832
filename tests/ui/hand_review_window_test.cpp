// The review of a hand through the real window, on the offscreen platform, with the game's
// time moved by the test and the review's worker waited for by condition.
#include "ui/hand_review_window.h"

#include <QAccessible>
#include <QAction>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QtTest>

#include "tests/ui/window_fixture.h"
#include "ui/card_slot.h"
#include "ui/table_places.h"

using namespace varnel;
using testing::click;
using testing::makeCards;
using testing::Window;

namespace {

// Player 4 deals. The person, with nothing to bid on, passes, and player 2 takes the bid at 2
// in diamonds; the person keeps the 2♦ and draws 4♣ 8♥ 6♣ 2♣ 6♦. Player 1 leads 5♥ to the
// first trick, player 2 follows with 3♥ and player 3 trumps with 7♦: the trick is player 3's
// whatever the person plays last, and the 8♥ follows suit at no cost where the 2♦ gives
// player 3's team the Low point.
const std::vector<std::string> kLowGivenAway = {
    "13s", "13c", "9h",  "11s", "7s",  "6h",                                   // player 1
    "7h",  "12h", "12c", "3s",  "14d", "11d",                                  // player 2
    "6s",  "10c", "14h", "12d", "5c",  "8d",                                   // player 3
    "4s",  "2s",  "10s", "7c",  "2d",  "4h",                                   // player 4
    "3d",  "13h", "11h", "8c",  "10h", "5h",  "3h",  "14c", "9c", "9d", "3c",  // the stock
    "14s", "11c", "8s",  "9s",  "7d",  "2h",  "13d", "4c",  "4d", "8h", "6c",
    "2c",  "6d",  "5s",  "12s", "5d",
};

// The hand's slot (19..24) that holds `card`, 0 when none does.
int slotOf(Window& w, const std::string& card) {
    for (int slot = 19; slot <= 24; ++slot) {
        if (w.s().List2[4].at(slot - 19) == card && w.s().Image1[slot].visible) return slot;
    }
    return 0;
}

// The accessible objects on show under `node` with the name `name`.
int namedOnShow(QAccessibleInterface* node, const QString& name) {
    if (node == nullptr || node->state().invisible) return 0;
    int found = node->text(QAccessible::Name) == name ? 1 : 0;
    for (int i = 0; i < node->childCount(); ++i) found += namedOnShow(node->child(i), name);
    return found;
}

}  // namespace

class HandReviewWindowTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        QVERIFY(root_.isValid());
        makeCards(root_);
    }

    // The scripted hand played by clicks: the review, asked for on the result panel, names
    // the 2♦ given away with a cost of at least a point, and says so to a screen reader;
    // meanwhile it says it is reviewing. It follows the zoom, and goes with the next hand's
    // start from the menu. Saves review-100.png and review-200.png.
    void theCostlyPlayIsNamed() {
        Window w(testing::stackedDeck(4, kLowGivenAway), root_.path());
        QAction* menu = w.window.action(QStringLiteral("reviewHand"));
        QVERIFY(menu != nullptr && !menu->isEnabled());
        click(w.window.startButton());
        while (!w.personToPlay()) {
            QVERIFY(w.runUntil([&] {
                return w.host.openMessage() || w.window.bidOption(2)->isVisible() ||
                       w.personToPlay();
            }));
            if (w.host.openMessage()) {
                w.answer(QMessageBox::Ok);
            } else if (w.window.bidOption(2)->isVisible()) {
                QCOMPARE(w.s().Option2, kPassOption);  // nothing to bid on: the pass chosen
                QVERIFY(w.window.bidOption(kPassOption)->isChecked());
                click(w.window.okButton(0));
            }
        }
        QCOMPARE(w.s().TrumpSuit, std::string("D"));
        QCOMPARE(w.s().PlayPile.entries(), (std::vector<std::string>{"5h", "3h", "7d"}));
        QVERIFY(w.table.personMayClick(slotOf(w, "8h")));
        QVERIFY(slotOf(w, "2d") != 0);
        click(w.window.slot(slotOf(w, "2d")));
        QVERIFY(!menu->isEnabled());  // not before the hand is scored
        while (!w.window.okButton(2)->isVisible()) {
            QVERIFY(
                w.runUntil([&] { return w.personToPlay() || w.window.okButton(2)->isVisible(); }));
            for (int slot = 19; slot <= 24 && w.personToPlay(); ++slot) {
                if (w.table.personMayClick(slot)) click(w.window.slot(slot));
            }
        }
        QVERIFY(menu->isEnabled());
        QVERIFY(w.window.reviewButton()->isVisible() && w.window.reviewButton()->isEnabled());

        // The review's worker held back: the window says what it is doing.
        QThreadPool worker;
        worker.setMaxThreadCount(1);
        QSemaphore gate;
        worker.start([&gate] { gate.acquire(); });
        const auto opened = qScopeGuard([&gate] { gate.release(); });  // also when a check fails
        w.host.useWorkers(worker);
        click(w.window.reviewButton());
        HandReviewWindow* review = w.window.reviewWindow();
        QVERIFY(review != nullptr && review->isVisible());
        QVERIFY(review->reviewing());
        QVERIFY(testing::labelShows(*review, QStringLiteral("Reviewing the hand\u2026")));
        gate.release();
        w.settle();  // the review comes back
        QVERIFY(!review->reviewing());
        QVERIFY(!testing::labelShows(*review, QStringLiteral("Reviewing the hand\u2026")));

        const QStringList lines = review->lines();
        QCOMPARE(lines.size(), 7);  // the bid and six cards
        QCOMPARE(lines[0], QStringLiteral("Bid: you passed, as the expert does. Well played"));
        const QString given = lines[1];
        // A costly choice says why, in sentences.
        const QRegularExpression costly(QStringLiteral(
            "^Trick 1: you played 2\u2666; the expert plays 8\u2665; cost (\\d+\\.\\d) points\\. "
            "Your 2\u2666 went to a trick the other team took\\. Over the deals that fit what you "
            "had seen, the 8\u2665 scores \\1 points more for your team on average than your "
            "2\u2666\\.$"));
        const QRegularExpressionMatch match = costly.match(given);
        QVERIFY2(match.hasMatch(), qPrintable(given));
        QVERIFY2(match.captured(1).toDouble() >= 1.0, qPrintable(given));
        QVERIFY(testing::labelShows(*review, QStringLiteral("Player 2 bid 2 and named Diamonds.")));

        // Read by a screen reader as plain words, the trick and the cards as the table showed
        // them, every object named; no other hand was on show.
        QAccessibleInterface* tree = QAccessible::queryAccessibleInterface(review);
        QVERIFY(namedOnShow(tree, given) >= 1);
        QVERIFY(namedOnShow(tree, QStringLiteral("Player 1 led 5\u2665, Player 2 played 3\u2665, "
                                                 "Player 3 7\u2666, you 2\u2666. Player 3 took "
                                                 "the trick.\nYour cards: 2\u2666 4\u2663 8\u2665 "
                                                 "6\u2663 2\u2663 6\u2666")) == 1);
        const QStringList nameless = testing::namelessOnShow(*review);
        QVERIFY2(nameless.isEmpty(), qPrintable(nameless.join(QStringLiteral(", "))));
        QVERIFY(!testing::anyLabel(
            *review, [](QLabel* l) { return l->text().contains(QStringLiteral("held:")); }));
        QVERIFY(namedOnShow(QAccessible::queryAccessibleInterface(w.window.reviewButton()),
                            QStringLiteral("Review the Hand")) == 1);

        // The zoom: the window's size and type follow the table's.
        const QRect at = layout::kReviewWindow.px();
        QCOMPARE(review->size(), at.size());
        QCOMPARE(review->font().pointSizeF(), layout::kMedium);
        review->grab().save(testing::picturePath("review-100.png"));
        w.window.action(QStringLiteral("zoom200"))->trigger();
        QCOMPARE(review->size(), at.size() * 2);
        QCOMPARE(review->font().pointSizeF(), layout::kMedium * 2);
        review->grab().save(testing::picturePath("review-200.png"));
        w.window.action(QStringLiteral("zoom100"))->trigger();

        // The menu asks for the same review again, and so does Enter on the focused "Review"
        // (where the table's Enter would deal).
        menu->trigger();
        w.settle();
        QCOMPARE(review->lines(), lines);
        review->hide();
        w.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w.window));
        w.window.reviewButton()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(w.window.reviewButton(), Qt::Key_Return);
        QVERIFY(review->isVisible());
        w.settle();
        QCOMPARE(review->lines(), lines);
        QVERIFY(w.window.okButton(2)->isVisible());  // still the hand reviewed
        QTest::keyClick(review, Qt::Key_Escape);     // Esc closes the review
        QVERIFY(!review->isVisible());

        // The next hand has nothing to review until it is scored; the demo never has.
        click(w.window.okButton(2));
        QVERIFY(!menu->isEnabled());
        w.window.action(QStringLiteral("gameDemo"))->trigger();
        QVERIFY(w.runUntil([&] { return w.window.okButton(2)->isVisible(); }));
        QVERIFY(!menu->isEnabled());
        QVERIFY(!w.window.reviewButton()->isEnabled());
    }

private:
    QTemporaryDir root_;
};

QTEST_MAIN(HandReviewWindowTest)
#include "hand_review_window_test.moc"
