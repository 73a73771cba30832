#pragma once

#include <QElapsedTimer>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <cmath>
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
//
// Announcing on the table, the messages that only say something (those with an Ok and no
// question) are not boxes: each is announced by a signal for its reading time, or until the
// window dismisses it on the person's key or click, and then answered Ok, so that the hand
// waits as long as it does for the box's Ok. A question (Yes or No) is always a box.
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
    bool setClock(double time) override;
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

    // Whether the messages with only an Ok are announced on the table instead of boxed; a
    // message already open stays as it is.
    void setAnnounceOnTable(bool on) { announceOnTable_ = on; }
    bool announceOnTable() const { return announceOnTable_; }
    // An announcement is on show.
    bool announcing() const { return std::isfinite(announcementEnds_); }
    // Ends the announcement on show and answers it Ok: its time has run out, or the person has
    // pressed a key or clicked.
    void dismissAnnouncement();

    // For tests that must replay exactly: the game's time stands still until advanced, and
    // the alarm is kept instead of armed. advanceTo() lets time pass up to `time`, the alarm
    // going off at its own time on the way each time it is due by then.
    void useVirtualClock();
    bool virtualClock() const { return virtual_; }
    // When the host next acts by itself: the table's alarm or the end of an announcement
    // (infinity: neither).
    double alarmTime() const { return std::min(alarmAt_, announcementEnds_); }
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
    // Show `text` on the table; take it away again.
    void announced(const QString& text);
    void announcementEnded();

private:
    void announce(const Message& message);

    Table* table_ = nullptr;
    QWidget* window_ = nullptr;
    QElapsedTimer clock_;
    double clockBase_ = 0.0;  // the game's time when the clock was started
    QTimer alarm_;
    QTimer redraw_;
    QTimer announcement_;
    QPointer<QMessageBox> box_;
    bool shuttingDown_ = false;
    double speed_;
    bool virtual_ = false;
    double virtualNow_ = 0.0;
    double alarmAt_ = std::numeric_limits<double>::infinity();
    bool announceOnTable_ = false;
    double announcementEnds_ = std::numeric_limits<double>::infinity();  // infinity: none on show
    int computing_ = 0;
    QThreadPool* workers_;
    std::function<void()> shutDownAction_;
};

}  // namespace varnel
