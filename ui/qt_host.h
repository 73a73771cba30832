#pragma once

#include <QElapsedTimer>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <limits>

#include "game/flow/host.h"

class QThreadPool;
class QWidget;

namespace varnel {

class Table;

// The window's host of the table: a monotonic clock, one single-shot timer for the hand's
// next wait, window-modal message boxes that answer through a signal, and a redraw that is
// coalesced into one per pass of the event loop, and long computations on a worker thread.
// Nothing here waits or polls: while the game waits for the person, the process sleeps.
class QtHost final : public QObject, public Host {
    Q_OBJECT
public:
    // `speed` makes the game's time run faster than the wall clock (tests run hands at 50
    // times their pace); the program uses 1.
    explicit QtHost(double speed = 1.0, QObject* parent = nullptr);

    void attach(Table& table, QWidget& window);

    // How many times faster than the wall clock the game's time runs.
    double speed() const { return speed_; }
    double now() override;
    void wakeAt(double time) override;
    void showMessage(const Message& message) override;
    void tableChanged() override;
    void shutDown() override;
    // Runs the work on a thread of the global pool; `done` comes back through the event loop.
    // Work still running when the host goes is left to finish on its own, and its `done`
    // is dropped.
    bool compute(std::function<void()> work, std::function<void()> done) override;
    // The threads compute() runs its work on: the global pool unless given another (a test
    // that holds a pool's threads to keep a computation waiting).
    void useWorkers(QThreadPool& workers) { workers_ = &workers; }

    bool shuttingDown() const { return shuttingDown_; }
    // What shutting down does; by default it closes every window and quits the event loop.
    void setShutDownAction(std::function<void()> action) { shutDownAction_ = std::move(action); }
    QMessageBox* openMessage() const { return box_; }

    // For tests that must replay exactly: the game's time stands still until advanced, and
    // the alarm is kept instead of armed. advanceTo() lets time pass up to `time`, the alarm
    // going off at its own time on the way each time it is due by then.
    void useVirtualClock();
    bool virtualClock() const { return virtual_; }
    double alarmTime() const { return alarmAt_; }  // infinity: no alarm asked for
    void advanceTo(double time);

    // For tests that wait for the window to catch up: a redraw has been asked for and not
    // yet made; computations handed out and not yet come back.
    bool redrawPending() const { return redraw_.isActive(); }
    int computing() const { return computing_; }

signals:
    // The table state has changed; emitted once per pass of the event loop at most.
    void changed();
    // The virtual clock has been moved (the real clock moves by itself).
    void timeMoved();

private:
    Table* table_ = nullptr;
    QWidget* window_ = nullptr;
    QElapsedTimer clock_;
    QTimer alarm_;
    QTimer redraw_;
    QPointer<QMessageBox> box_;
    bool shuttingDown_ = false;
    double speed_;
    bool virtual_ = false;
    double virtualNow_ = 0.0;
    double alarmAt_ = std::numeric_limits<double>::infinity();
    int computing_ = 0;
    QThreadPool* workers_;
    std::function<void()> shutDownAction_;
};

}  // namespace varnel
