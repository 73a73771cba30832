#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <QWebSocket>
#include <string>

namespace varnel::net {

// Whether `host` (a name or an address) is this machine or on its local network: the only
// places a table may be reached without encryption.
bool onLocalNetwork(const QString& host);

// The SHA-256 fingerprint of a certificate as hex pairs joined by colons, the form a host
// shows with its join code; compared without regard to case or colons.
QString certificateFingerprint(const QSslCertificate& certificate);
bool sameFingerprint(const QString& a, const QString& b);

struct ConnectionOptions {
    QUrl url;  // ws://host:port or wss://host:port
    // For a server with a certificate no trusted authority signed: its fingerprint, as the
    // host shows it; "" trusts the system's authorities only.
    QString fingerprint;
    // After a lost connection: how long before the first try again (each next waits twice
    // as long, up to `longestWait`), and how many tries before the connection is lost for good.
    int firstWaitMs = 500;
    int longestWaitMs = 15'000;
    int mostTries = 8;
};

// A client's connection to a table server: opens it, keeps it, and when it is lost makes it
// again with growing waits, so that a seat's token takes the seat back. The owner says hello
// on every connected(), reads received() and answers with send().
class TableConnection final : public QObject {
    Q_OBJECT

public:
    explicit TableConnection(ConnectionOptions options, QObject* parent = nullptr);
    ~TableConnection() override;

    // Refuses (lost() follows) a plain connection to an address beyond the local network.
    void open();
    void send(const std::string& text);
    // Closes for good: no try again follows.
    void close();
    // The table's join code goes in the address of this connection's next tries (as the query
    // item "code"), so that a proxy in front of several servers sends them to the one that
    // holds the table.
    void routeTo(const std::string& code);

    bool encrypted() const { return options_.url.scheme() == QLatin1String("wss"); }
    const QUrl& url() const { return options_.url; }

signals:
    // `again` after a lost connection was made anew.
    void connected(bool again);
    void received(const QString& text);
    // The connection was lost; the `attempt`th try to make it again starts in `waitMs`.
    void reconnecting(int attempt, int waitMs);
    // The connection is gone for good, and why.
    void lost(const QString& why);

private:
    void tryAgain();
    void onDisconnected();

    ConnectionOptions options_;
    QWebSocket socket_;
    QTimer retry_;
    bool wasConnected_ = false;  // a connection was made once: losing it is tried again
    bool closing_ = false;
    int tries_ = 0;
    QString lastError_;
    bool refusedCertificate_ = false;  // this try's certificate was refused
};

}  // namespace varnel::net
