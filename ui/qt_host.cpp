/*
 * Carries out the table's Host calls on Qt's event loop. Game time is a QElapsedTimer scaled by
 * speed_ from the base setClock() gives, or, with the virtual clock, a number moved only by
 * setClock() and advanceTo(). wakeAt() arms one single-shot timer whose timeout calls the table's
 * onAlarm(), or with the virtual clock only stores the time. A message goes to a window-modal box
 * or, announced on the table, to a reading-time timer; both end in the table's answerMessage().
 * Redraws are collapsed through a zero-interval timer, and compute() runs work on a thread pool,
 * counting it until its done runs.
 */
#include "ui/qt_host.h"

#include <QApplication>
#include <QFutureWatcher>
#include <QMessageBox>
#include <QThreadPool>
#include <QWidget>
#include <QtConcurrent>
#include <cmath>

#include "game/flow/table.h"
#include "game/flow/timings.h"
#include "ui/game_title.h"

namespace varnel {

QtHost::QtHost(double speed, QObject* parent)
    : QObject(parent), speed_(speed), workers_(QThreadPool::globalInstance()), shutDownAction_([] {
          QApplication::closeAllWindows();
          QApplication::quit();
      }) {
    // now() counts from here until setClock() restarts the clock.
    clock_.start();
    alarm_.setSingleShot(true);
    alarm_.setTimerType(Qt::PreciseTimer);
    connect(&alarm_, &QTimer::timeout, this, [this] {
        if (table_) table_->onAlarm();
    });
    redraw_.setSingleShot(true);
    // An interval of 0 fires once control is back in the event loop, however many changes came
    // before.
    redraw_.setInterval(0);
    connect(&redraw_, &QTimer::timeout, this, &QtHost::changed);
    announcement_.setSingleShot(true);
    announcement_.setTimerType(Qt::PreciseTimer);
    connect(&announcement_, &QTimer::timeout, this, &QtHost::dismissAnnouncement);
}

void QtHost::attach(Table& table, QWidget& window) {
    table_ = &table;
    window_ = &window;
}

double QtHost::now() {
    if (virtual_) return virtualNow_;
    // At speed 50, two wall seconds after setClock(10) the game's time is 10 + 50 * 2 = 110.
    return clockBase_ + speed_ * static_cast<double>(clock_.nsecsElapsed()) / 1e9;
}

bool QtHost::setClock(double time) {
    if (virtual_) {
        virtualNow_ = time;
        // Setting the virtual clock drops a stored alarm; the real clock drops its armed timer and
        // counts again from `time`.
        alarmAt_ = std::numeric_limits<double>::infinity();
    } else {
        alarm_.stop();
        clock_.restart();
        clockBase_ = time;
    }
    return true;
}

void QtHost::useVirtualClock() {
    virtual_ = true;
    // From here wakeAt() and announce() only store times, and advanceTo() is what makes them go
    // off.
    alarm_.stop();
    announcement_.stop();
}

void QtHost::advanceTo(double time) {
    // Each alarm goes off at its own time, so the flow sees the clock its real alarm would
    // show it. The count is bounded: a wait is never shorter than the game's pauses, but a
    // flow that asked for the present over and over must not hold the test here.
    for (int alarms = 0; alarmTime() <= time && alarms < 10000; ++alarms) {
        // The max keeps the clock from running back when an alarm was already due before the
        // present.
        virtualNow_ = std::max(virtualNow_, alarmTime());
        // An announcement ending no later than the table's alarm goes first, and the loop looks
        // again, since answering it may ask for a new alarm. With an alarm at 5, an announcement
        // ending at 3 and advanceTo(6), the clock stops at 3 to dismiss, then at 5 for the alarm,
        // then ends at 6.
        if (announcementEnds_ <= alarmAt_) {
            dismissAnnouncement();
            continue;
        }
        // Cleared before onAlarm(), so an alarm the table asks for from inside it is kept, not
        // wiped.
        alarmAt_ = std::numeric_limits<double>::infinity();
        if (table_) table_->onAlarm();
    }
    virtualNow_ = std::max(virtualNow_, time);
    emit timeMoved();
}

void QtHost::wakeAt(double time) {
    if (virtual_) {
        alarmAt_ = time;
        return;
    }
    // Game seconds turned into wall seconds: at time 10, now 8 and speed 2 the wait is 1 second; a
    // time already past waits 0.
    const double wait = std::max(0.0, time - now()) / speed_;
    // Rounded up, so the timer never fires before the game's time has reached `time`.
    alarm_.start(static_cast<int>(std::ceil(wait * 1000.0)));
}

void QtHost::showMessage(const Message& message) {
    // Only a message with just an Ok is announced; a question always gets a box.
    if (announceOnTable_ && message.buttons == Buttons::Ok) {
        announce(message);
        return;
    }
    auto* box = new QMessageBox(window_);
    box->setWindowTitle(gameTitle());
    box->setText(QString::fromStdString(message.text));
    box->setWindowModality(Qt::WindowModal);
    box->setAttribute(Qt::WA_DeleteOnClose);
    if (message.buttons == Buttons::YesNo) {
        box->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box->setDefaultButton(QMessageBox::No);  // Enter never quits by accident
        box->setEscapeButton(QMessageBox::No);
    } else {
        box->setStandardButtons(QMessageBox::Ok);
        box->setEscapeButton(QMessageBox::Ok);
    }
    connect(box, &QMessageBox::finished, this, [this, box](int result) {
        // Another box may have taken box_'s place meanwhile; only the box that is still open is
        // forgotten.
        if (box_ == box) box_ = nullptr;
        Answer answer = Answer::Ok;
        if (result == QMessageBox::Yes) answer = Answer::Yes;
        if (result == QMessageBox::No) answer = Answer::No;
        if (table_) table_->answerMessage(answer);
    });
    box_ = box;
    box->open();
    tableChanged();
}

void QtHost::announce(const Message& message) {
    const QString text = QString::fromStdString(message.text);
    const double reading = timings::readingTime(static_cast<std::size_t>(text.size()));
    announcementEnds_ = now() + reading;
    // Only the real clock arms the timer, in wall milliseconds; advanceTo() ends a virtual
    // announcement.
    if (!virtual_) announcement_.start(static_cast<int>(std::ceil(reading / speed_ * 1000.0)));
    emit announced(text);
    tableChanged();
}

void QtHost::dismissAnnouncement() {
    if (!announcing()) return;
    // Ended before the Ok is answered, since the answer may announce the next message, which sets
    // its own end and starts the timer again.
    announcementEnds_ = std::numeric_limits<double>::infinity();
    announcement_.stop();
    emit announcementEnded();
    if (table_) table_->answerMessage(Answer::Ok);
    tableChanged();
}

void QtHost::tableChanged() {
    // A redraw already waiting covers this change too.
    if (!redraw_.isActive()) redraw_.start();
}

bool QtHost::compute(std::function<void()> work, std::function<void()> done) {
    auto* watcher = new QFutureWatcher<void>(this);
    // Counted before the work starts, so computing() shows it at once.
    ++computing_;
    connect(watcher, &QFutureWatcher<void>::finished, this,
            [this, watcher, done = std::move(done)] {
                --computing_;
                // The watcher sent the signal being handled, so it is deleted later, not here.
                watcher->deleteLater();
                done();
            });
    watcher->setFuture(QtConcurrent::run(workers_, std::move(work)));
    return true;
}

void QtHost::shutDown() {
    // A second call does nothing.
    if (shuttingDown_) return;
    shuttingDown_ = true;
    alarm_.stop();
    announcement_.stop();
    // With no announcement on show, dismissAnnouncement() does nothing during the shut down.
    announcementEnds_ = std::numeric_limits<double>::infinity();
    // Close once the call that asked for it has returned to the event loop.
    QTimer::singleShot(0, this, [this] { shutDownAction_(); });
}

}  // namespace varnel
