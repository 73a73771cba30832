#include "net/qt/epoll_dispatcher.h"

#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTimerEvent>
#include <cerrno>
#include <chrono>
#include <cstring>

namespace varnel::net {

namespace {

constexpr int kMostReadyATurn = 512;
constexpr std::int64_t kNanosecondsAMillisecond = 1'000'000;

std::int64_t steadyNow() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Whether this kind of notifier of a descriptor hears its hang-up or error: the reader, or
// the first there is. Left unheard, the kernel would report it again on every turn.
template <typename Watched>
bool hearsTrouble(const Watched& watched, QSocketNotifier::Type type) {
    for (const auto first :
         {QSocketNotifier::Read, QSocketNotifier::Write, QSocketNotifier::Exception}) {
        if (watched.notifiers[static_cast<std::size_t>(first)]) return first == type;
    }
    return false;
}

std::uint32_t eventsFor(QSocketNotifier::Type type) {
    switch (type) {
        case QSocketNotifier::Read: return EPOLLIN;
        case QSocketNotifier::Write: return EPOLLOUT;
        case QSocketNotifier::Exception: return EPOLLPRI;
    }
    return 0;
}

}  // namespace

EpollDispatcher::EpollDispatcher(QObject* parent)
    : QAbstractEventDispatcher(parent),
      epoll_(::epoll_create1(EPOLL_CLOEXEC)),
      wake_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
    if (epoll_ < 0 || wake_ < 0) qFatal("cannot make the event loop: %s", std::strerror(errno));
    epoll_event event{};
    event.events = EPOLLIN;
    event.data.fd = wake_;
    if (::epoll_ctl(epoll_, EPOLL_CTL_ADD, wake_, &event) != 0)
        qFatal("cannot watch the event loop's wake-up: %s", std::strerror(errno));
}

EpollDispatcher::~EpollDispatcher() {
    ::close(wake_);
    ::close(epoll_);
}

void EpollDispatcher::registerSocketNotifier(QSocketNotifier* notifier) {
    const int fd = static_cast<int>(notifier->socket());
    const auto type = static_cast<std::size_t>(notifier->type());
    Watched& watched = watched_[fd];
    if (watched.notifiers[type] && watched.notifiers[type] != notifier)
        qWarning("a second notifier of the same kind for socket %d replaces the first", fd);
    watched.notifiers[type] = notifier;
    watch(fd, watched);
}

void EpollDispatcher::unregisterSocketNotifier(QSocketNotifier* notifier) {
    const int fd = static_cast<int>(notifier->socket());
    const auto found = watched_.find(fd);
    if (found == watched_.end()) return;
    auto& slot = found->second.notifiers[static_cast<std::size_t>(notifier->type())];
    if (slot != notifier) return;
    slot = nullptr;
    watch(fd, found->second);
}

// Notes what one descriptor's notifiers want now; the kernel hears of it before the next wait.
void EpollDispatcher::watch(int fd, Watched& watched) {
    std::uint32_t events = 0;
    for (QSocketNotifier* notifier : watched.notifiers)
        if (notifier) events |= eventsFor(notifier->type());
    watched.events = events;
    if (events == 0) watched.emptied = true;
    if (!watched.queued) {
        watched.queued = true;
        changed_.push_back(fd);
    }
}

// Tells the kernel of the descriptors changed since it was last told. A descriptor whose
// notifiers all went may have been closed and its number given to a new socket since (the
// kernel forgets a closed descriptor by itself): it is taken out and put in afresh. Sockets
// take their notifiers away before they close, as Qt's do.
void EpollDispatcher::tellKernel() {
    for (const int fd : changed_) {
        const auto found = watched_.find(fd);
        if (found == watched_.end()) continue;
        Watched& watched = found->second;
        epoll_event event{};
        event.events = watched.events;
        event.data.fd = fd;
        if (watched.emptied && watched.told != 0) {
            ::epoll_ctl(epoll_, EPOLL_CTL_DEL, fd, &event);
            watched.told = 0;
        }
        if (watched.events == 0) {
            watched_.erase(found);
            continue;
        }
        watched.queued = false;
        watched.emptied = false;
        if (watched.events == watched.told) continue;
        const bool add = watched.told == 0;
        int done = ::epoll_ctl(epoll_, add ? EPOLL_CTL_ADD : EPOLL_CTL_MOD, fd, &event);
        if (done != 0 && errno == (add ? EEXIST : ENOENT))
            done = ::epoll_ctl(epoll_, add ? EPOLL_CTL_MOD : EPOLL_CTL_ADD, fd, &event);
        if (done != 0) qWarning("cannot watch socket %d: %s", fd, std::strerror(errno));
        watched.told = watched.events;
    }
    changed_.clear();
}

void EpollDispatcher::registerTimer(int timerId, qint64 interval, Qt::TimerType timerType,
                                    QObject* object) {
    unregisterTimer(timerId);
    const std::int64_t due = steadyNow() + interval * kNanosecondsAMillisecond;
    timers_[timerId] = Timer{interval, timerType, object, due, false};
    byDue_.insert({due, timerId});
}

void EpollDispatcher::schedule(int timerId, Timer& timer, std::int64_t due) {
    byDue_.erase({timer.due, timerId});
    timer.due = due;
    byDue_.insert({due, timerId});
}

bool EpollDispatcher::unregisterTimer(int timerId) {
    const auto found = timers_.find(timerId);
    if (found == timers_.end()) return false;
    byDue_.erase({found->second.due, timerId});
    timers_.erase(found);
    return true;
}

bool EpollDispatcher::unregisterTimers(QObject* object) {
    bool any = false;
    for (auto it = timers_.begin(); it != timers_.end();) {
        if (it->second.object != object) {
            ++it;
            continue;
        }
        byDue_.erase({it->second.due, it->first});
        it = timers_.erase(it);
        any = true;
    }
    return any;
}

QList<QAbstractEventDispatcher::TimerInfo> EpollDispatcher::registeredTimers(
    QObject* object) const {
    QList<TimerInfo> list;
    for (const auto& [id, timer] : timers_)
        if (timer.object == object)
            list.append(TimerInfo(id, static_cast<int>(timer.interval), timer.type));
    return list;
}

int EpollDispatcher::remainingTime(int timerId) {
    const auto found = timers_.find(timerId);
    if (found == timers_.end()) return -1;
    const std::int64_t left = found->second.due - steadyNow();
    return left <= 0 ? 0 : static_cast<int>(left / kNanosecondsAMillisecond);
}

void EpollDispatcher::wakeUp() {
    // One write is enough until the loop has read it.
    if (wakePending_.exchange(true)) return;
    const std::uint64_t one = 1;
    [[maybe_unused]] const auto written = ::write(wake_, &one, sizeof one);
}

void EpollDispatcher::interrupt() {
    interrupted_.store(true);
    wakeUp();
}

void EpollDispatcher::drainWakeUp() {
    // Read, then cleared. A wakeUp() from another thread before the read has its write read
    // with the others, and its event is sent at the start of the next turn; one after the
    // read but before the clearing writes nothing, and the next turn sends its event too,
    // since it was posted before. Cleared first, a wakeUp() in between would be read
    // and its flag left set: every later wakeUp() would write nothing and the loop would
    // sleep through them.
    std::uint64_t count = 0;
    [[maybe_unused]] const auto read = ::read(wake_, &count, sizeof count);
    wakePending_.store(false);
}

// Milliseconds until the first timer is due, rounded up so that a timer never fires early;
// -1 (wait for ever) when there is none. A timer whose event is being delivered is not
// waited for: a loop run inside that event cannot fire it, and counting it would make the
// inner loop wait no time at all for as long as the timer is overdue.
int EpollDispatcher::waitMilliseconds() const {
    for (const auto& [due, timerId] : byDue_) {
        if (timers_.at(timerId).running) continue;
        const std::int64_t left = due - steadyNow();
        if (left <= 0) return 0;
        return static_cast<int>((left + kNanosecondsAMillisecond - 1) / kNanosecondsAMillisecond);
    }
    return -1;
}

bool EpollDispatcher::processEvents(QEventLoop::ProcessEventsFlags flags) {
    interrupted_.store(false);
    emit awake();
    QCoreApplication::sendPostedEvents();

    const bool wait = flags.testFlag(QEventLoop::WaitForMoreEvents) && !interrupted_.load();
    if (wait) emit aboutToBlock();
    if (interrupted_.load()) return false;

    tellKernel();
    std::array<epoll_event, kMostReadyATurn> events{};
    int ready = ::epoll_wait(epoll_, events.data(), kMostReadyATurn, wait ? waitMilliseconds() : 0);
    if (ready < 0) {
        if (errno != EINTR) qWarning("the event loop's wait failed: %s", std::strerror(errno));
        ready = 0;
    }
    bool handled =
        activateSockets(events.data(), ready, !flags.testFlag(QEventLoop::ExcludeSocketNotifiers));
    if (!flags.testFlag(QEventLoop::X11ExcludeTimers)) handled = activateTimers() || handled;
    return handled;
}

// Sends each ready notifier its event (when sockets are not left out of this turn). A
// notifier's slot may take away others of the same turn (a socket closed), so each is looked
// up again just before its event.
bool EpollDispatcher::activateSockets(const epoll_event* ready, int count, bool sockets) {
    bool handled = false;
    for (int i = 0; i < count; ++i) {
        const int fd = ready[i].data.fd;
        const std::uint32_t events = ready[i].events;
        if (fd == wake_) {
            drainWakeUp();
            continue;
        }
        if (!sockets) continue;
        const bool trouble = (events & (EPOLLHUP | EPOLLERR)) != 0;
        for (const auto type :
             {QSocketNotifier::Read, QSocketNotifier::Write, QSocketNotifier::Exception}) {
            const auto found = watched_.find(fd);
            if (found == watched_.end()) break;
            QSocketNotifier* notifier = found->second.notifiers[static_cast<std::size_t>(type)];
            if (!notifier) continue;
            if ((events & eventsFor(type)) == 0 && !(trouble && hearsTrouble(found->second, type)))
                continue;
            QEvent event(QEvent::SockAct);
            QCoreApplication::sendEvent(notifier, &event);
            handled = true;
        }
    }
    return handled;
}

// Fires the timers due now, each once: a timer of no interval, or one started by another's
// event, waits for the next turn.
bool EpollDispatcher::activateTimers() {
    const std::int64_t now = steadyNow();
    std::vector<int> due;
    for (auto it = byDue_.begin(); it != byDue_.end() && it->first <= now; ++it)
        due.push_back(it->second);
    bool handled = false;
    for (const int id : due) {
        auto found = timers_.find(id);
        // Gone, being delivered already, or fired and put off by a loop run inside another's
        // event.
        if (found == timers_.end() || found->second.running || found->second.due > now) continue;
        Timer& timer = found->second;
        // The next time is counted from when this one was due, so that a repeating timer keeps
        // its beat; one that fell behind starts again from now.
        std::int64_t next = timer.due + timer.interval * kNanosecondsAMillisecond;
        if (next < now) next = now + timer.interval * kNanosecondsAMillisecond;
        schedule(id, timer, next);
        timer.running = true;
        QObject* object = timer.object;
        QTimerEvent event(id);
        QCoreApplication::sendEvent(object, &event);
        handled = true;
        found = timers_.find(id);
        if (found != timers_.end()) found->second.running = false;
    }
    return handled;
}

void chooseEventLoop() {
    if (qEnvironmentVariable("VARNEL_EVENT_LOOP") == QLatin1String("qt")) {
        if (!qEnvironmentVariableIsSet("QT_NO_GLIB")) qputenv("QT_NO_GLIB", "1");
        return;
    }
    QCoreApplication::setEventDispatcher(new EpollDispatcher);
}

}  // namespace varnel::net
