// A monkey at the table: random clicks on everything on show, every menu command, keys, the
// close box answered No, and time passing on a virtual clock, from a printed seed. After every
// event the window shows the table state; after every deal, trick and score the game's own
// facts hold. A failure names the seed and the event, and the same seed and count replay it:
//   VARNEL_MONKEY_SEED=<seed> VARNEL_MONKEY_EVENTS=<count> monkey_test
// (VARNEL_MONKEY_TRACE=1 prints every event and the table state after it; scripts/monkey.sh runs
// long sessions).
#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <nlohmann/json.hpp>
#include <random>
#include <set>

#include "game/base/cards.h"
#include "game/flow/observer.h"
#include "game/json/table_json.h"
#include "tests/ui/window_fixture.h"
#include "ui/card_slot.h"

using namespace varnel;
using testing::Window;

namespace {

std::uint64_t fromEnvironment(const char* name, std::uint64_t fallback) {
    bool ok = false;
    const qulonglong value = qEnvironmentVariable(name).toULongLong(&ok);
    return ok ? value : fallback;
}

// The game's own facts, checked as the hand tells of them.
class HandFacts final : public FlowObserver {
public:
    // The first fact found broken, empty while all hold.
    QString broken;
    int deals = 0, tricks = 0, scores = 0;  // seen in the whole run

    // A hand left running inside a newer one would show as tricks or a score of the old hand
    // after the new deal: cards not held, a seventh trick, a second score.
    void onDeal(int, int, const TableState& s) override {
        ++deals;
        scored_ = false;
        tricks_ = 0;
        for (auto& hand : hands_) hand.clear();
        std::set<std::string> cards;
        for (int p = 1; p <= kPlayers; ++p) {
            if (s.List2[p].count() != kHandSize) fail(QStringLiteral("a hand of other than six"));
            for (const ShortText& card : s.List2[p]) cards.insert(card.str());
        }
        if (cards.size() != std::size_t(kPlayers * kHandSize)) {
            fail(QStringLiteral("the 24 dealt cards are not distinct"));
        }
    }
    void onDraw(const TableState& s) override {
        std::set<std::string> cards;
        int held = 0;
        for (int p = 1; p <= kPlayers; ++p) {
            hands_[std::size_t(p)].clear();
            for (const ShortText& card : s.List2[p]) {
                hands_[std::size_t(p)].insert(card.str());
                cards.insert(card.str());
                ++held;
            }
        }
        if (int(cards.size()) != held) fail(QStringLiteral("a card held twice after the draw"));
    }
    void onTrick(int leader, const StringList& cards, int winner) override {
        ++tricks;
        if (++tricks_ > 6 || scored_) fail(QStringLiteral("a trick after the hand's sixth"));
        if (cards.count() != kPlayers) fail(QStringLiteral("a trick of other than four cards"));
        if (winner < 1 || winner > kPlayers) fail(QStringLiteral("a trick without a winner"));
        for (int k = 0; k < cards.count() && k < kPlayers; ++k) {
            const int p = (leader + k - 1) % kPlayers + 1;
            auto& hand = hands_[std::size_t(p)];
            if (hand.erase(cards.at(k).str()) == 0) {
                fail(QStringLiteral("player %1 played %2, a card not in the hand")
                         .arg(p)
                         .arg(QString::fromStdString(cards.at(k).str())));
            }
        }
    }
    void onScore(const TableState& s) override {
        ++scores;
        if (scored_) fail(QStringLiteral("a hand scored twice"));
        scored_ = true;
        if (tricks_ != 6) fail(QStringLiteral("a hand of %1 tricks").arg(tricks_));
        for (int team = 1; team <= 2; ++team) {
            if (s.Score[team].empty()) continue;
            int sum = 0;
            for (const ShortText& line : s.Score[team]) sum += numberOf(line.view());
            if (sum != numberOf(s.ScoreTotal[team].at(0).view())) {
                fail(QStringLiteral("team %1's total is not the sum of its lines").arg(team));
            }
        }
    }

private:
    bool scored_ = false;
    int tricks_ = 0;
    std::array<std::multiset<std::string>, 5> hands_;

    void fail(const QString& what) {
        if (broken.isEmpty()) broken = what;
    }
};

// Menu commands; those that end the running hand or ask to close come rarely, so that hands
// get played to their end between them.
const char* const kCommands[] = {"showAllCards",
                                 "hint",
                                 "animateCards",
                                 "announceOnTable",
                                 "cardBackDesign",
                                 "computerPlayersStandard",
                                 "computerPlayersExpert",
                                 "zoom75",
                                 "zoom100",
                                 "zoom150",
                                 "zoom200",
                                 "zoomIn",
                                 "zoomOut",
                                 "viewRules",
                                 "overview",
                                 "about"};
const char* const kRareCommands[] = {"redeal", "gameDemo", "exit"};
const int kKeys[] = {Qt::Key_1,    Qt::Key_2,      Qt::Key_3,     Qt::Key_4,      Qt::Key_5,
                     Qt::Key_6,    Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape, Qt::Key_H,
                     Qt::Key_L,    Qt::Key_P,      Qt::Key_D,     Qt::Key_C,      Qt::Key_S,
                     Qt::Key_Left, Qt::Key_Right,  Qt::Key_Up,    Qt::Key_Down};

class Monkey {
public:
    Monkey(std::uint64_t seed, const QString& root)
        : random_(seed), w_(std::make_unique<SeededRandom>(seed), root) {
        w_.table.setObserver(&facts_);
        w_.settle();
    }

    // Plays `count` events; returns the first broken fact with the event that broke it.
    QString play(long count) {
        for (long event = 1; event <= count; ++event) {
            const QString what = step();
            w_.settle();
            if (trace_) {
                qInfo("%ld %s: %s", event, qPrintable(what),
                      toJson(w_.table.state()).dump().c_str());
            }
            QString broken = facts_.broken;
            if (broken.isEmpty()) broken = windowMismatch();
            if (!broken.isEmpty()) {
                return QStringLiteral("event %1 (%2): %3").arg(event).arg(what, broken);
            }
            if (w_.shutDown)
                return QStringLiteral("event %1 (%2): the game closed").arg(event).arg(what);
        }
        qInfo("monkey: %d deals, %d tricks, %d hands scored", facts_.deals, facts_.tricks,
              facts_.scores);
        return {};
    }

private:
    std::mt19937_64 random_;
    bool trace_ = qEnvironmentVariableIsSet("VARNEL_MONKEY_TRACE");  // print every event
    HandFacts facts_;
    Window w_;

    int below(int n) { return static_cast<int>(random_() % static_cast<std::uint64_t>(n)); }

    QMessageBox* openBox() {
        for (QMessageBox* box : w_.window.findChildren<QMessageBox*>()) {
            if (box->isVisible()) return box;
        }
        return nullptr;
    }

    // One random event; returns what it was.
    QString step() {
        const int kind = below(100);
        if (kind < 40) return passTime();
        if (QMessageBox* box = openBox(); box != nullptr && kind < 60) {
            QAbstractButton* no = box->button(QMessageBox::No);
            QAbstractButton* answer = no != nullptr ? no : box->buttons().value(0);
            if (answer != nullptr) answer->click();
            return QStringLiteral("answer %1").arg(answer != nullptr ? answer->text() : QString());
        }
        if (kind < 75) return clickSomething();
        if (kind < 88) return pressKey();
        if (kind < 97) return command();
        w_.window.close();  // the close box; its question is answered No
        return QStringLiteral("close box");
    }

    QString passTime() {
        const double alarm = w_.host.alarmTime();
        const double now = w_.host.now();
        const double to = std::isfinite(alarm) && below(4) != 0
                              ? alarm
                              : now + 0.05 * below(600);  // up to half a minute
        w_.host.advanceTo(to);
        return QStringLiteral("time to %1").arg(to);
    }

    QString clickSomething() {
        std::vector<QWidget*> targets;
        for (QAbstractButton* b : w_.window.findChildren<QAbstractButton*>()) {
            if (b->isVisible() && b->isEnabled() && b->window() == &w_.window) targets.push_back(b);
        }
        for (int n = 1; n <= 28; ++n) {
            if (w_.window.slot(n)->isVisible()) targets.push_back(w_.window.slot(n));
        }
        targets.push_back(w_.window.messageLine());
        QWidget* target = targets[std::size_t(below(int(targets.size())))];
        QTest::mouseClick(target, Qt::LeftButton);
        QString name = target->objectName();
        if (auto* slot = qobject_cast<CardSlot*>(target))
            name = QStringLiteral("slot %1").arg(slot->slot());
        if (auto* b = qobject_cast<QAbstractButton*>(target)) name = b->text();
        return QStringLiteral("click %1")
            .arg(name.isEmpty() ? QStringLiteral("message line") : name);
    }

    QString pressKey() {
        const int key = kKeys[below(int(std::size(kKeys)))];
        QWidget* to = openBox();
        if (to == nullptr) to = &w_.window;
        if (key == Qt::Key_L) {
            QTest::keyPress(to, Qt::Key(key));
            w_.settle();
            QTest::keyRelease(to, Qt::Key(key));
        } else {
            QTest::keyClick(to, Qt::Key(key));
        }
        return QStringLiteral("key %1").arg(QKeySequence(key).toString());
    }

    QString command() {
        const QString name =
            QString::fromLatin1(below(50) == 0 ? kRareCommands[below(int(std::size(kRareCommands)))]
                                               : kCommands[below(int(std::size(kCommands)))]);
        w_.window.action(name)->trigger();
        return QStringLiteral("menu %1").arg(name);
    }

    // The first slot whose widget does not show what the table state says, or empty.
    QString windowMismatch() {
        const TableState& s = w_.table.state();
        for (int n = 1; n <= 28; ++n) {
            if (n > 24 && w_.window.lastTrickShown()) continue;
            const CardSlot* slot = w_.window.slot(n);
            const PictureSlot& picture = s.Image1[n];
            if (slot->isVisibleTo(&w_.window) != picture.visible) {
                return QStringLiteral("slot %1 %2 shown")
                    .arg(n)
                    .arg(picture.visible ? "not" : "wrongly");
            }
            if (picture.visible && !picture.picture.empty() &&
                slot->pictureName() != QString::fromStdString(picture.picture.str())) {
                return QStringLiteral("slot %1 shows %2 for %3")
                    .arg(n)
                    .arg(slot->pictureName(), QString::fromStdString(picture.picture.str()));
            }
        }
        return {};
    }
};

}  // namespace

class MonkeyTest : public QObject {
    Q_OBJECT
private slots:
    void randomEventsKeepTheTableSound() {
        QTemporaryDir root;
        testing::makeCards(root);
        const std::uint64_t seed =
            fromEnvironment("VARNEL_MONKEY_SEED", std::random_device{}() % 1000000);
        const long events = long(fromEnvironment("VARNEL_MONKEY_EVENTS", 20000));
        qInfo("monkey: seed %llu, %ld events", static_cast<unsigned long long>(seed), events);
        Monkey monkey(seed, root.path());
        const QString broken = monkey.play(events);
        QVERIFY2(broken.isEmpty(),
                 qPrintable(QStringLiteral("seed %1, %2\nreplay: VARNEL_MONKEY_SEED=%1 "
                                           "VARNEL_MONKEY_EVENTS=<event> monkey_test")
                                .arg(seed)
                                .arg(broken)));
    }
};

QTEST_MAIN(MonkeyTest)
#include "monkey_test.moc"
