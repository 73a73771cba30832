// The epoll event loop of the server and the load driver: timers, socket notifiers, wake-ups
// from other threads and loops run inside an event. The whole WebSocket stack runs on it in
// the loopback tests as well.

#include "net/qt/epoll_dispatcher.h"

#include <sys/socket.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QSocketNotifier>
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <array>
#include <atomic>
#include <ctime>
#include <thread>
#include <vector>

using varnel::net::EpollDispatcher;

namespace epolltest {

// Two connected sockets, closed with the test.
struct SocketPair {
    int ends[2] = {-1, -1};
    SocketPair() { ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0, ends); }
    ~SocketPair() {
        for (const int end : ends)
            if (end >= 0) ::close(end);
    }
    void closeEnd(int i) {
        ::close(ends[i]);
        ends[i] = -1;
    }
};

// CPU time of the calling thread, in milliseconds.
double threadCpuMs() {
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

}  // namespace epolltest

using epolltest::SocketPair;
using epolltest::threadCpuMs;

class EpollDispatcherTest : public QObject {
    Q_OBJECT

private slots:
    void isTheLoopInUse() {
        QVERIFY(qobject_cast<EpollDispatcher*>(QAbstractEventDispatcher::instance()));
    }

    // Single shots fire by their time, never before it; a repeating timer keeps firing until
    // stopped; the timer list answers for each.
    void timersFireInOrderAndNotEarly() {
        std::vector<int> order;
        QElapsedTimer clock;
        clock.start();
        std::vector<qint64> firedAt;
        // Each timer's due time, from when it was started: a thread put off between two starts
        // changes which is due first, so the order expected is the order of these.
        std::vector<std::pair<qint64, int>> due;
        for (const int ms : {30, 10, 20, 0}) {
            due.emplace_back(clock.nsecsElapsed() + ms * qint64{1'000'000}, ms);
            QTimer::singleShot(ms, Qt::PreciseTimer, this, [&, ms] {
                order.push_back(ms);
                firedAt.push_back(clock.elapsed());
            });
        }
        std::sort(due.begin(), due.end());
        std::vector<int> expected;
        for (const auto& entry : due) expected.push_back(entry.second);
        int ticks = 0;
        QTimer repeating;
        repeating.setInterval(5);
        connect(&repeating, &QTimer::timeout, this, [&] {
            if (++ticks == 3) repeating.stop();
        });
        repeating.start();
        QTRY_COMPARE(order.size(), std::size_t{4});
        QCOMPARE(order, expected);
        for (std::size_t i = 0; i < order.size(); ++i) QVERIFY(firedAt[i] >= order[i]);
        QTRY_COMPARE(ticks, 3);

        QTimer far;
        far.start(10'000);
        const int left = far.remainingTime();
        QVERIFY2(left > 0 && left <= 10'000, qPrintable(QString::number(left)));
        const auto listed = QAbstractEventDispatcher::instance()->registeredTimers(&far);
        QCOMPARE(listed.size(), 1);
        QCOMPARE(listed[0].interval, 10'000);
        far.stop();
        QCOMPARE(far.remainingTime(), -1);
        QVERIFY(QAbstractEventDispatcher::instance()->registeredTimers(&far).isEmpty());
    }

    // A timer stopped by the event of another due in the same turn does not fire; a timer of
    // no interval fires once a turn, so a turn ends; a timer is not fired again by a loop run
    // inside its own event.
    void timersStoppedOrNestedAreNotFired() {
        QTimer first;
        QTimer second;
        bool secondFired = false;
        first.setSingleShot(true);
        second.setSingleShot(true);
        connect(&first, &QTimer::timeout, this, [&] { second.stop(); });
        connect(&second, &QTimer::timeout, this, [&] { secondFired = true; });
        first.start(0);
        second.start(0);
        QTRY_VERIFY(!first.isActive());
        QVERIFY(!secondFired);

        QTimer everyTurn;
        int turns = 0;
        connect(&everyTurn, &QTimer::timeout, this, [&] { ++turns; });
        everyTurn.start(0);
        QCoreApplication::processEvents();
        QVERIFY(turns <= 1);
        QTRY_VERIFY(turns >= 3);
        everyTurn.stop();

        QTimer outer;
        int outerFired = 0;
        int innerTurns = 0;
        connect(&outer, &QTimer::timeout, this, [&] {
            if (++outerFired > 1) return;
            QEventLoop inner;
            QTimer tick;
            connect(&tick, &QTimer::timeout, &inner, [&] {
                if (++innerTurns == 5) inner.quit();
            });
            tick.start(0);
            inner.exec();
        });
        outer.start(0);
        QTRY_VERIFY(outerFired >= 2);
        outer.stop();
        QCOMPARE(innerTurns, 5);
    }

    // Readers hear data and the peer's hang-up, writers hear room to write; a notifier taken
    // away by another's event in the same turn hears nothing.
    void socketNotifiersHearTheirEvents() {
        SocketPair pair;
        QSocketNotifier reader(pair.ends[0], QSocketNotifier::Read);
        QSocketNotifier writer(pair.ends[0], QSocketNotifier::Write);
        int reads = 0;
        int writes = 0;
        connect(&reader, &QSocketNotifier::activated, this, [&] {
            ++reads;
            char buffer[16];
            while (::read(pair.ends[0], buffer, sizeof buffer) > 0) {
            }
        });
        connect(&writer, &QSocketNotifier::activated, this, [&] {
            ++writes;
            writer.setEnabled(false);
        });
        QTRY_COMPARE(writes, 1);
        QCOMPARE(reads, 0);
        QVERIFY(::write(pair.ends[1], "card", 4) == 4);
        QTRY_COMPARE(reads, 1);

        // The same descriptor's writer, taken away by its reader's event.
        writer.setEnabled(true);
        disconnect(&reader, nullptr, this, nullptr);
        bool hungUp = false;
        connect(&reader, &QSocketNotifier::activated, this, [&] {
            ++reads;
            writer.setEnabled(false);
            char buffer[16];
            ssize_t got = 0;
            while ((got = ::read(pair.ends[0], buffer, sizeof buffer)) > 0) {
            }
            if (got == 0) {
                hungUp = true;
                reader.setEnabled(false);
            }
        });
        writes = 0;
        QVERIFY(::write(pair.ends[1], "card", 4) == 4);
        QTRY_COMPARE(reads, 2);
        QCOMPARE(writes, 0);

        pair.closeEnd(1);
        QTRY_VERIFY(hungUp);
        QCOMPARE(reads, 3);
    }

    // A loop waiting with nothing due is woken by an event posted from another thread, and
    // ends when asked to.
    void anotherThreadWakesTheLoop() {
        QEventLoop loop;
        bool called = false;
        bool gaveUp = false;
        QTimer failSafe;
        failSafe.setSingleShot(true);
        connect(&failSafe, &QTimer::timeout, &loop, [&] {
            gaveUp = true;
            loop.quit();
        });
        failSafe.start(20'000);
        std::thread poster([&] {
            QMetaObject::invokeMethod(
                &loop,
                [&] {
                    called = true;
                    loop.quit();
                },
                Qt::QueuedConnection);
        });
        loop.exec();
        poster.join();
        QVERIFY(called);
        QVERIFY(!gaveUp);
    }

    // Threads post events as fast as they can while the loop takes them, so that posts land
    // at every moment of the loop's turn, the moment it reads its wake-up included. Every
    // event arrives: a wake-up lost there would leave the loop asleep with events waiting,
    // and every later wake-up lost too. Nothing here waits for ever: the loop ends by a
    // fail-safe timer when the last events never come.
    void wakeUpsFromManyThreadsAreNeverLost() {
        constexpr int kThreads = 4;
        constexpr int kPostsEach = 50'000;
        constexpr int kAll = kThreads * kPostsEach;
        QEventLoop loop;
        int delivered = 0;
        bool gaveUp = false;
        QTimer failSafe;
        failSafe.setSingleShot(true);
        connect(&failSafe, &QTimer::timeout, &loop, [&] {
            gaveUp = true;
            loop.quit();
        });
        failSafe.start(30'000);
        std::vector<std::thread> posters;
        for (int t = 0; t < kThreads; ++t) {
            posters.emplace_back([&] {
                for (int i = 0; i < kPostsEach; ++i) {
                    QMetaObject::invokeMethod(
                        &loop,
                        [&] {
                            if (++delivered == kAll) loop.quit();
                        },
                        Qt::QueuedConnection);
                    // Now and then the loop catches up and goes to sleep.
                    if (i % 64 == 0) std::this_thread::yield();
                }
            });
        }
        loop.exec();
        for (auto& poster : posters) poster.join();
        QVERIFY2(
            !gaveUp,
            qPrintable(QStringLiteral("%1 of %2 events arrived in 30 s").arg(delivered).arg(kAll)));
        QCOMPARE(delivered, kAll);
    }

    // A loop run inside a timer's event, while that timer falls overdue, sleeps until its own
    // timer: it neither fires the outer timer again nor wakes at once for it, turn after turn.
    // Its turns are counted, and the CPU time it takes while it waits.
    void aNestedLoopInsideATimersEventDoesNotSpin() {
        QTimer outer;
        outer.setInterval(1);
        int outerFired = 0;
        int innerTurns = 0;
        double innerCpuMs = 0;
        qint64 innerWallMs = 0;
        connect(&outer, &QTimer::timeout, this, [&] {
            if (++outerFired > 1) return;
            QEventLoop inner;
            QTimer end;
            end.setSingleShot(true);
            connect(&end, &QTimer::timeout, &inner, &QEventLoop::quit);
            const auto counter =
                connect(QAbstractEventDispatcher::instance(),
                        &QAbstractEventDispatcher::aboutToBlock, this, [&] { ++innerTurns; });
            QElapsedTimer wall;
            wall.start();
            const double cpuBefore = threadCpuMs();
            end.start(200);
            inner.exec();
            innerCpuMs = threadCpuMs() - cpuBefore;
            innerWallMs = wall.elapsed();
            disconnect(counter);
        });
        outer.start();
        QTRY_VERIFY(outerFired >= 2);
        outer.stop();
        QVERIFY(innerWallMs >= 200);
        // The inner loop wakes for its own timer and little else; spinning it would turn
        // thousands of times and take about all of the 200 ms.
        QVERIFY2(innerTurns < 50, qPrintable(QString::number(innerTurns)));
        QVERIFY2(
            innerCpuMs < 0.5 * static_cast<double>(innerWallMs),
            qPrintable(QStringLiteral("%1 ms of CPU in %2 ms").arg(innerCpuMs).arg(innerWallMs)));
    }
};

int main(int argc, char** argv) {
    QCoreApplication::setEventDispatcher(new EpollDispatcher);
    QCoreApplication app(argc, argv);
    EpollDispatcherTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "epoll_dispatcher_test.moc"
