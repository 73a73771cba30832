#pragma once

#include <QElapsedTimer>
#include <QHostAddress>
#include <QObject>
#include <QString>
#include <QThreadPool>
#include <QTimer>
#include <QWebSocketServer>
#include <functional>
#include <map>
#include <optional>

#include "net/table_server.h"

class QWebSocket;

namespace varnel::net {

// A certificate and its private key, PEM files, for a server that speaks wss://.
struct TlsFiles {
    QString certificate;
    QString key;
};

// The table server on WebSocket: every connection is one of the TableServer's, the clock is
// the monotonic one, and a timer wakes the server for its next event (a pause of a table, a
// seat's grace, an empty table's end). Everything runs on the thread of the event loop but
// the computer players' long decisions, which go to a few worker threads of the server's own
// (unless the options bring a way of their own) and come back to the loop as events.
class WebSocketServer final : public QObject {
    Q_OBJECT

public:
    explicit WebSocketServer(ServerOptions options, QObject* parent = nullptr);
    ~WebSocketServer() override;

    // Starts listening; false, with error() saying why, when the address cannot be taken or
    // the certificate and key cannot be read.
    bool listen(const QHostAddress& address, quint16 port,
                const std::optional<TlsFiles>& tls = std::nullopt);
    quint16 port() const { return sockets_ ? sockets_->serverPort() : 0; }
    const QString& error() const { return error_; }
    TableServer& tables() { return server_; }

    // How many worker threads the computer players' decisions run on at most (the cores
    // unless set); 0 runs them on the event loop, in the table's call.
    void setWorkers(int count);
    // Runs `work`, which touches nothing of the server's, on a worker thread, then `done` with
    // the clock's time on the event loop, followed by the messages it made: answers true. Runs
    // the work at once and answers false with no workers. Once the server is stopping, a
    // decision is dropped and `done` never called; the server waits for the decisions still
    // running when it is destroyed, and their answers die with it.
    bool runAway(std::function<void()> work, std::function<void(double now)> done);

    // Tells every connection `why`, closes them and stops listening; stopped() follows once
    // they are closed, or after two seconds at most.
    void stop(const QString& why);

    // For tests that must not race the game: the server's clock stands still at 0 until
    // advanceTo() moves it on, and no timer wakes the server by itself; waiting() follows
    // every turn of the server, when nextEvent() may have changed.
    void useVirtualClock() { virtualClock_ = true; }
    void advanceTo(double time);
    double now() const;
    std::optional<double> nextEvent() const { return server_.nextEvent(); }

signals:
    void stopped();
    void waiting();

private:
    void accept();
    void flush();
    void schedule();
    void forget(int connection);
    // Aborts every connection without a word and lets it go.
    void dropConnections();
    void finishStop();

    TableServer server_;
    QThreadPool workers_;
    bool noWorkers_ = false;
    QWebSocketServer* sockets_ = nullptr;
    QTimer wake_;
    QElapsedTimer clock_;
    std::map<int, QWebSocket*> connections_;
    int lastConnection_ = 0;
    QString error_;
    bool stopping_ = false;  // told to stop: no connection is taken
    bool stopped_ = false;   // stopped() was emitted
    bool virtualClock_ = false;
    double virtualNow_ = 0;
};

}  // namespace varnel::net
