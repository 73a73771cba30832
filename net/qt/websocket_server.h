#pragma once

#include <QElapsedTimer>
#include <QHostAddress>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QWebSocketServer>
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
// seat's grace, an empty table's end). Everything runs on the thread of the event loop.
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
