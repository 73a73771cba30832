#pragma once

// An event dispatcher for Linux built on epoll, for programs that hold thousands of
// connections (the table server, the load driver). Qt's own Unix dispatcher hands the kernel
// the whole list of watched sockets on every turn of the loop, so each turn costs every
// connection; with epoll the kernel keeps the list and a turn costs only the sockets that are
// ready. Install it before the application object is made:
//
//   QCoreApplication::setEventDispatcher(new varnel::net::EpollDispatcher);
//   QCoreApplication app(argc, argv);
//
// It serves the thread it is made for only; other threads keep Qt's dispatcher.
// chooseEventLoop() does the installing for a program's main().

#include <QAbstractEventDispatcher>
#include <array>
#include <atomic>
#include <cstdint>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

struct epoll_event;

namespace varnel::net {

class EpollDispatcher final : public QAbstractEventDispatcher {
    Q_OBJECT

public:
    explicit EpollDispatcher(QObject* parent = nullptr);
    ~EpollDispatcher() override;

    bool processEvents(QEventLoop::ProcessEventsFlags flags) override;

    void registerSocketNotifier(QSocketNotifier* notifier) override;
    void unregisterSocketNotifier(QSocketNotifier* notifier) override;

    using QAbstractEventDispatcher::registerTimer;
    void registerTimer(int timerId, qint64 interval, Qt::TimerType timerType,
                       QObject* object) override;
    bool unregisterTimer(int timerId) override;
    bool unregisterTimers(QObject* object) override;
    QList<TimerInfo> registeredTimers(QObject* object) const override;
    int remainingTime(int timerId) override;

    void wakeUp() override;
    void interrupt() override;

private:
    // The notifiers of one descriptor, by QSocketNotifier::Type (read, write, exception), the
    // events they want and the events the kernel was last told. The kernel is told just before
    // the loop waits, so that a writer enabled and disabled again in one turn (a socket that
    // wrote all it had at once) costs no call.
    struct Watched {
        std::array<QSocketNotifier*, 3> notifiers{};
        std::uint32_t events = 0;
        std::uint32_t told = 0;
        bool queued = false;   // in changed_
        bool emptied = false;  // had no notifier since last told: the descriptor may be new
    };
    struct Timer {
        qint64 interval = 0;  // milliseconds
        Qt::TimerType type = Qt::CoarseTimer;
        QObject* object = nullptr;
        std::int64_t due = 0;  // nanoseconds on the steady clock
        bool running = false;  // its event is being delivered (a nested loop must not repeat it)
    };

    void watch(int fd, Watched& watched);
    void tellKernel();
    bool activateSockets(const epoll_event* events, int count, bool sockets);
    bool activateTimers();
    int waitMilliseconds() const;
    void schedule(int timerId, Timer& timer, std::int64_t due);
    void drainWakeUp();

    int epoll_ = -1;
    int wake_ = -1;  // an eventfd: wakeUp() and interrupt() write to it
    std::atomic<bool> wakePending_{false};
    std::atomic<bool> interrupted_{false};
    std::unordered_map<int, Watched> watched_;
    std::vector<int> changed_;  // descriptors whose events changed since the kernel was told
    std::unordered_map<int, Timer> timers_;
    std::set<std::pair<std::int64_t, int>> byDue_;  // (due, timer id)
};

// Before the application object: installs the epoll dispatcher for the main thread, or, when
// the environment says VARNEL_EVENT_LOOP=qt, Qt's own Unix one (not GLib's, whose list of
// watched sockets is searched on each write).
void chooseEventLoop();

}  // namespace varnel::net
