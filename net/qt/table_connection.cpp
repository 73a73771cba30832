/*
 * Client side of a table connection: helpers that decide whether a host is local and compare
 * certificate fingerprints, and TableConnection, which wraps a QWebSocket together with a
 * single-shot retry timer. The socket's signals feed its state: a connection resets the try count,
 * sslErrors either accepts a certificate whose fingerprint matches or records why it was refused,
 * and every fall to the unconnected state goes through onDisconnected(). Once closing_ is set,
 * that path does nothing, so a deliberate close or a final failure starts no further try.
 */
#include "net/qt/table_connection.h"

#include <QCryptographicHash>
#include <QHostAddress>
#include <QSslCertificate>
#include <QSslError>
#include <QUrlQuery>
#include <algorithm>

namespace varnel::net {

bool onLocalNetwork(const QString& host) {
    const QString name = host.toLower();
    if (name == QLatin1String("localhost") || name.endsWith(QLatin1String(".local")) ||
        name.endsWith(QLatin1String(".lan")) || name.endsWith(QLatin1String(".home.arpa")))
        return true;
    // A bracketed IPv6 literal is unwrapped before parsing, e.g. "[fe80::1]" becomes "fe80::1".
    QHostAddress address(name.startsWith('[') ? name.mid(1, name.size() - 2) : name);
    if (address.isNull()) return !name.contains('.');  // a name of this network, no domain
    if (address.isLoopback() || address.isLinkLocal() || address.isUniqueLocalUnicast() ||
        address.isSiteLocal())
        return true;
    for (const auto& subnet : {QHostAddress::parseSubnet(QStringLiteral("10.0.0.0/8")),
                               QHostAddress::parseSubnet(QStringLiteral("172.16.0.0/12")),
                               QHostAddress::parseSubnet(QStringLiteral("192.168.0.0/16")),
                               QHostAddress::parseSubnet(QStringLiteral("100.64.0.0/10"))}) {
        if (address.isInSubnet(subnet)) return true;
    }
    return false;
}

QString certificateFingerprint(const QSslCertificate& certificate) {
    const QByteArray digest = certificate.digest(QCryptographicHash::Sha256).toHex().toUpper();
    QStringList pairs;
    // Stepping by two with i + 1 < size drops a trailing odd character; a SHA-256 digest gives 64
    // hex characters, so 32 pairs such as "AB:CD:…".
    for (qsizetype i = 0; i + 1 < digest.size(); i += 2)
        pairs << QString::fromLatin1(digest.mid(i, 2));
    return pairs.join(':');
}

bool sameFingerprint(const QString& a, const QString& b) {
    const auto plain = [](QString text) { return text.remove(':').remove(' ').toUpper(); };
    // An empty first fingerprint never matches, so with none given no certificate is accepted by
    // this route; "ab:cd" and "ABCD" compare equal.
    return !a.isEmpty() && plain(a) == plain(b);
}

TableConnection::TableConnection(ConnectionOptions options, QObject* parent)
    : QObject(parent), options_(std::move(options)) {
    retry_.setSingleShot(true);
    connect(&retry_, &QTimer::timeout, this, [this] {
        // Cleared on each try so that this try's socket error is recorded again, unless its own
        // certificate is refused.
        refusedCertificate_ = false;
        socket_.open(options_.url);
    });
    connect(&socket_, &QWebSocket::connected, this, [this] {
        // True only when an earlier connection existed; resetting tries_ makes the next loss start
        // again from firstWaitMs.
        const bool again = wasConnected_;
        wasConnected_ = true;
        tries_ = 0;
        emit connected(again);
    });
    connect(&socket_, &QWebSocket::textMessageReceived, this, &TableConnection::received);
    // A lost connection and a try that failed both end in the unconnected state.
    connect(&socket_, &QWebSocket::stateChanged, this, [this](QAbstractSocket::SocketState state) {
        if (state == QAbstractSocket::UnconnectedState) onDisconnected();
    });
    connect(&socket_, QOverload<QAbstractSocket::SocketError>::of(&QWebSocket::error), this,
            [this](QAbstractSocket::SocketError) {
                // The certificate's refusal says more than the handshake's failure after it.
                if (!refusedCertificate_) lastError_ = socket_.errorString();
            });
    connect(&socket_, &QWebSocket::sslErrors, this, [this](const QList<QSslError>& errors) {
        // A certificate of the host's own is taken when its fingerprint is the one given.
        if (sameFingerprint(options_.fingerprint,
                            certificateFingerprint(socket_.sslConfiguration().peerCertificate())))
            socket_.ignoreSslErrors(errors);
        else if (!errors.isEmpty()) {
            refusedCertificate_ = true;
            lastError_ = "The server's certificate is not trusted: " + errors.front().errorString();
        }
    });
}

TableConnection::~TableConnection() {
    closing_ = true;
    // Signals are cut before abort() so the abort's state change cannot reach onDisconnected() on
    // a half-destroyed object.
    socket_.disconnect(this);
    socket_.abort();
}

void TableConnection::open() {
    refusedCertificate_ = false;
    const QString scheme = options_.url.scheme();
    if (!options_.url.isValid() ||
        (scheme != QLatin1String("ws") && scheme != QLatin1String("wss"))) {
        closing_ = true;
        // lost() is emitted on a later turn of the loop, so a caller that connects to it after
        // open() returns still receives it.
        QTimer::singleShot(0, this, [this] {
            emit lost("Not a table server's address: " + options_.url.toString() +
                      " (ws://host:port or wss://host:port)");
        });
        return;
    }
    if (!encrypted() && !onLocalNetwork(options_.url.host())) {
        closing_ = true;
        QTimer::singleShot(0, this, [this] {
            emit lost("A table beyond the local network is reached only with encryption (wss://)");
        });
        return;
    }
    socket_.open(options_.url);
}

void TableConnection::send(const std::string& text) {
    socket_.sendTextMessage(QString::fromStdString(text));
}

void TableConnection::close() {
    // Set before socket_.close() so the unconnected state that close produces is not taken for a
    // loss to retry.
    closing_ = true;
    retry_.stop();
    socket_.close();
}

void TableConnection::routeTo(const std::string& code) {
    QUrlQuery query(options_.url);
    // Removing every code item before adding one keeps a single code even when routeTo() is called
    // repeatedly.
    query.removeAllQueryItems(QStringLiteral("code"));
    query.addQueryItem(QStringLiteral("code"), QString::fromStdString(code));
    options_.url.setQuery(query);
    // "ws://host:port?code=..." would ask for a resource with no path, which a proxy refuses.
    if (options_.url.path().isEmpty()) options_.url.setPath(QStringLiteral("/"));
}

void TableConnection::onDisconnected() {
    if (closing_) return;
    if (!wasConnected_) {
        // Never reached: there is no seat to take back.
        closing_ = true;
        emit lost("Cannot reach the server at " + options_.url.toString() +
                  (lastError_.isEmpty() ? QString() : ": " + lastError_));
        return;
    }
    tryAgain();
}

void TableConnection::tryAgain() {
    if (++tries_ > options_.mostTries) {
        closing_ = true;
        emit lost("The connection to the server was lost" +
                  (lastError_.isEmpty() ? QString() : ": " + lastError_));
        return;
    }
    int wait = options_.firstWaitMs;
    // Doubling stops once the cap is reached, so a large try count cannot overflow. With 500 and
    // 15000: try 1 waits 500, try 3 waits 2000, try 6 doubles to 16000 and is capped to 15000;
    // with mostTries 8, the ninth loss gives up.
    for (int i = 1; i < tries_ && wait < options_.longestWaitMs; ++i) wait *= 2;
    wait = std::min(wait, options_.longestWaitMs);
    emit reconnecting(tries_, wait);
    retry_.start(wait);
}

}  // namespace varnel::net
