// Cards in motion on the real window, offscreen: a played card travels from its hand to the
// trick, a finished trick gathers toward its winner before the table clears, input during a
// movement takes effect at once, and "Animate Cards" turns it all off and is remembered.
#include <QAction>
#include <QTemporaryDir>
#include <QtTest>
#include <array>
#include <cmath>
#include <vector>

#include "game/flow/timings.h"
#include "tests/ui/window_fixture.h"
#include "ui/card_motion.h"
#include "ui/card_slot.h"
#include "ui/qt_host.h"
#include "ui/table_places.h"
#include "ui/view_scale.h"

using namespace varnel;
using testing::Window;

namespace {

double distance(const QPoint& a, const QPoint& b) {
    return std::hypot(double(a.x() - b.x()), double(a.y() - b.y()));
}

// Everything that happens to the four trick places, with the game's time of each event.
class TrickWatch final : public QObject {
public:
    struct Event {
        int player;  // 1..4
        QEvent::Type type;
        QRect at;
        double time;
    };

    // With `pictures`, the window is saved mid-way: player 2's first card on its way to the
    // trick (window-card-travel.png) and the first trick on its way to the winner
    // (window-trick-gathers.png).
    explicit TrickWatch(Window& w, bool pictures = false) : w_(w), pictures_(pictures) {
        for (int p = 1; p <= 4; ++p) w.window.slot(24 + p)->installEventFilter(this);
    }
    std::vector<Event> events;

    // The events of one type at player p's trick place, in the order they came.
    std::vector<Event> of(int p, QEvent::Type type) const {
        std::vector<Event> out;
        for (const Event& e : events) {
            if (e.player == p && e.type == type) out.push_back(e);
        }
        return out;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const auto type = event->type();
        if (type == QEvent::Move || type == QEvent::Show || type == QEvent::Hide) {
            auto* slot = static_cast<CardSlot*>(watched);
            const int p = slot->slot() - 24;
            events.push_back({p, type, slot->geometry(), w_.host.now()});
            if (pictures_ && type == QEvent::Move) picture(p, slot->geometry());
        }
        return false;
    }

private:
    Window& w_;
    bool pictures_;
    bool travelSaved_ = false, gatherSaved_ = false;
    std::array<int, 5> movesAway_{};  // moves of each place away from home since it was home

    void picture(int p, const QRect& at) {
        const QRect place = w_.window.placements().px(layout::kTrickSlot[p - 1]);
        if (at == place) {
            movesAway_[std::size_t(p)] = 0;
            return;
        }
        const int moves = ++movesAway_[std::size_t(p)];
        if (p == 2 && moves == 2 && !travelSaved_ && w_.table.trickClearsAt() == 0.0) {
            travelSaved_ = w_.window.grab().save(testing::picturePath("window-card-travel.png"));
        }
        if (p == 4 && moves == 3 && !gatherSaved_ && w_.window.motion().moving() &&
            w_.table.trickClearsAt() > 0.0) {
            gatherSaved_ = w_.window.grab().save(testing::picturePath("window-trick-gathers.png"));
        }
    }
};

QRect home(const Window& w, int p) { return w.window.placements().px(layout::kTrickSlot[p - 1]); }

QPoint handCentre(const Window& w, int p) {
    const Placements& l = w.window.placements();
    return (l.px(layout::handSlot(p, 1)).center() + l.px(layout::handSlot(p, 6)).center()) / 2;
}

// When player p's card first showed in the trick, and when it was next hidden.
double shown(const TrickWatch& watch, int p) { return watch.of(p, QEvent::Show).at(0).time; }
double hiddenAfter(const TrickWatch& watch, int p, double time) {
    for (const auto& e : watch.of(p, QEvent::Hide)) {
        if (e.time >= time) return e.time;
    }
    return 1e9;
}

bool trickCleared(Window& w) {
    if (w.table.lastTrick().winner == 0) return false;
    for (int p = 1; p <= 4; ++p) {
        if (w.window.slot(24 + p)->isVisible()) return false;
    }
    return true;
}

}  // namespace

class MotionTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        root_ = std::make_unique<QTemporaryDir>();
        testing::makeCards(*root_);
    }

    // The demo's first trick, watched every 20 ms of the game's time: each card moves from its
    // hand to its place, closer with every step, and is at its place once its travel time is
    // up; the trick stays put for its pause, then gathers toward the winner in the last part
    // of the pause, and the places are back home when the table clears.
    void cardsTravelAndTheTrickGathers() {
        constexpr double kStep = 0.02;
        constexpr double kEps = 1e-9;
        Window w(std::make_unique<SeededRandom>(7), root_->path());
        TrickWatch watch(w, true);
        w.window.action(QStringLiteral("gameDemo"))->trigger();
        QVERIFY(w.stepUntil([&] { return trickCleared(w); }, kStep));
        const int winner = w.table.lastTrick().winner;

        for (int p = 1; p <= 4; ++p) {
            const QString who = QStringLiteral("player %1").arg(p);
            // Its moves between its show and its hide: the travel up to its place, then the
            // gather.
            std::vector<TrickWatch::Event> travel, gather;
            const double came = shown(watch, p);
            const double hidden = hiddenAfter(watch, p, came);
            // (A place moved home while hidden gets its move on the show: that one is not
            // part of the travel.)
            bool onShow = false;
            for (const auto& e : watch.events) {
                if (e.player != p || e.time < came || e.time > hidden) continue;
                onShow = onShow || e.type == QEvent::Show;
                if (!onShow || e.type != QEvent::Move) continue;
                const bool arrived = !travel.empty() && travel.back().at == home(w, p);
                (arrived ? gather : travel).push_back(e);
            }
            QVERIFY2(travel.size() >= 5, qPrintable(who));
            QVERIFY(distance(travel.front().at.center(), home(w, p).center()) > 40.0);
            for (std::size_t i = 1; i < travel.size(); ++i) {
                QVERIFY(distance(travel[i].at.center(), home(w, p).center()) <=
                        distance(travel[i - 1].at.center(), home(w, p).center()));
            }
            QCOMPARE(travel.back().at, home(w, p));
            // It sets off from the hand the moment it is shown and is home by the first step
            // once its travel time is up.
            QCOMPARE(travel.front().time, came);
            QVERIFY2(travel.back().time <= came + TrickMotion::kTravel + kStep + kEps,
                     qPrintable(who));

            // The gather: toward the winner, in the last part of the trick's pause, ending
            // before the clear.
            QVERIFY2(!gather.empty(), qPrintable(who));
            const double gatherEnds = hidden - TrickMotion::kGatherMargin;
            QVERIFY(gather.front().time >= gatherEnds - TrickMotion::kGather - kEps);
            QVERIFY(gather.back().time <= gatherEnds + kEps);
            const double start = distance(home(w, p).center(), handCentre(w, winner));
            double before = start;
            for (const auto& e : gather) {
                const double now = distance(e.at.center(), handCentre(w, winner));
                QVERIFY(now <= before);
                before = now;
            }
            QVERIFY(before < start - 20.0);
            // Back at its place for the next trick.
            QCOMPARE(w.window.slot(24 + p)->geometry(), home(w, p));
        }
    }

    // A command while a trick waits to gather acts at once, and nothing is left moving: the
    // last trick (key L) shows in the trick places, Redeal clears them.
    void inputDuringAMovementActsAtOnce() {
        Window w(std::make_unique<SeededRandom>(7), root_->path());
        w.window.action(QStringLiteral("gameDemo"))->trigger();
        QVERIFY(w.runUntil([&] { return w.window.motion().gatherPending(); }));
        QTest::keyPress(&w.window, Qt::Key_L);
        QVERIFY(!w.window.motion().moving());
        for (int p = 1; p <= 4; ++p) {
            QCOMPARE(w.window.slot(24 + p)->pictureName(),
                     QString::fromStdString(w.table.lastTrick().cards[std::size_t(p)].str()));
            QCOMPARE(w.window.slot(24 + p)->geometry(), home(w, p));
        }
        QTest::keyRelease(&w.window, Qt::Key_L);

        QVERIFY(w.runUntil([&] { return w.window.motion().gatherPending(); }));
        w.window.action(QStringLiteral("redeal"))->trigger();
        QVERIFY(!w.window.motion().moving());
        for (int p = 1; p <= 4; ++p) {
            QVERIFY(!w.window.slot(24 + p)->isVisible());
            QCOMPARE(w.window.slot(24 + p)->geometry(), home(w, p));
        }
    }

    // "Animate Cards" off: every card is drawn at its place at once; the choice is kept for
    // the next start.
    void animateCardsOffIsKept() {
        {
            Window w(std::make_unique<SeededRandom>(7), root_->path());
            QAction* animate = w.window.action(QStringLiteral("animateCards"));
            QVERIFY(animate->isCheckable() && animate->isChecked());
            animate->trigger();
            QVERIFY(!w.window.motion().enabled());
            TrickWatch watch(w);
            w.window.action(QStringLiteral("gameDemo"))->trigger();
            QVERIFY(w.runUntil([&] { return trickCleared(w); }));
            for (int p = 1; p <= 4; ++p) {
                for (const auto& e : watch.of(p, QEvent::Move)) QCOMPARE(e.at, home(w, p));
            }
        }
        Window again(std::make_unique<SeededRandom>(7), root_->path());
        QVERIFY(!again.window.action(QStringLiteral("animateCards"))->isChecked());
        QVERIFY(!again.window.motion().enabled());
        again.window.action(QStringLiteral("animateCards"))->trigger();
        QVERIFY(view::savedAnimate(again.directory.configDirectory()));
    }

    // On the window's own clock (real time) the frame timer carries a travelling card home by
    // itself: it sets off from where it came from, every place it takes lies on its way, and
    // it ends at home. (How many frames a machine draws on the way is its own business.)
    void travelOnTheRealClock() {
        class Places final : public QObject {
        public:
            std::vector<QRect> seen;
            bool eventFilter(QObject* watched, QEvent* event) override {
                if (event->type() == QEvent::Move) {
                    seen.push_back(static_cast<QWidget*>(watched)->geometry());
                }
                return false;
            }
        } places;
        QtHost host(1.0);
        QWidget table;
        table.resize(400, 400);
        auto* card = new QWidget(&table);
        table.show();
        card->installEventFilter(&places);
        CardMotion motion(host);
        const QRect from(0, 0, 50, 70), home(300, 210, 50, 70);
        motion.travel(card, from, home, 0.3);
        QVERIFY(motion.moving());
        QCOMPARE(card->geometry(), from);
        QTRY_VERIFY_WITH_TIMEOUT(!motion.moving(), 30000);
        QCOMPARE(card->geometry(), home);
        for (const QRect& at : places.seen) {
            QVERIFY(at.x() >= from.x() && at.x() <= home.x());
            QVERIFY(at.y() >= from.y() && at.y() <= home.y());
            QCOMPARE(at.size(), home.size());
        }
    }

private:
    std::unique_ptr<QTemporaryDir> root_;
};

QTEST_MAIN(MotionTest)
#include "motion_test.moc"
