#include "net/qt/websocket_server.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QFile>
#include <QRandomGenerator>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QThread>
#include <QWebSocket>
#include <algorithm>
#include <cmath>
#include <string>

#include "net/client_message.h"

namespace varnel::net {
namespace {

// Reads a certificate and its key (RSA or elliptic curve) into `config`; "" when both were
// read, else why not.
QString readTls(const TlsFiles& files, QSslConfiguration& config) {
    QFile certificateFile(files.certificate);
    if (!certificateFile.open(QIODevice::ReadOnly))
        return "Cannot read the certificate " + files.certificate;
    const QList<QSslCertificate> chain = QSslCertificate::fromData(certificateFile.readAll());
    if (chain.isEmpty()) return "No certificate in " + files.certificate;
    QFile keyFile(files.key);
    if (!keyFile.open(QIODevice::ReadOnly)) return "Cannot read the key " + files.key;
    const QByteArray pem = keyFile.readAll();
    QSslKey key(pem, QSsl::Rsa);
    if (key.isNull()) key = QSslKey(pem, QSsl::Ec);
    if (key.isNull()) return "No private key (RSA or EC, not encrypted) in " + files.key;
    config = QSslConfiguration::defaultConfiguration();
    config.setLocalCertificateChain(chain);
    config.setPrivateKey(key);
    config.setPeerVerifyMode(QSslSocket::VerifyNone);  // clients are not asked for certificates
    return {};
}

}  // namespace

namespace {

// The options with the system's source of randomness where they name none.
ServerOptions withRandomness(ServerOptions options) {
    if (!options.draw) {
        options.draw = [](int n) {
            return static_cast<int>(QRandomGenerator::system()->bounded(n));
        };
    }
    if (!options.seed) options.seed = [] { return QRandomGenerator::system()->generate64(); };
    return options;
}

// The niceness of the worker threads: the event loop, which answers the people's moves, comes
// first on a busy core, and a decision waits for what is left (its table's pause after the
// card hides most of it). The threads the expert's solver starts from a worker inherit it.
constexpr int kWorkerNice = 10;

void giveWayToTheLoop() {
    thread_local const bool lowered =
        ::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), kWorkerNice) == 0;
    static_cast<void>(lowered);
}

// The options with the server's workers for the decisions where they bring no way of their own.
ServerOptions withWorkers(ServerOptions options, WebSocketServer* server) {
    if (!options.computeAway) {
        options.computeAway = [server](std::function<void()> work,
                                       std::function<void(double)> done) {
            return server->runAway(std::move(work), std::move(done));
        };
    }
    return options;
}

}  // namespace

WebSocketServer::WebSocketServer(ServerOptions options, QObject* parent)
    : QObject(parent), server_(withWorkers(withRandomness(std::move(options)), this)) {
    setWorkers(QThread::idealThreadCount());
    clock_.start();
    wake_.setSingleShot(true);
    connect(&wake_, &QTimer::timeout, this, [this] {
        server_.advanceTo(now());
        flush();
    });
}

WebSocketServer::~WebSocketServer() {
    // No answer may reach a server that is gone: the decisions not started are dropped, and
    // those running (a decision takes a tenth of a second at most) are waited for, so that no
    // worker posts to this object any more; their answers still queued go with it.
    workers_.clear();
    workers_.waitForDone();
    dropConnections();
}

void WebSocketServer::setWorkers(int count) {
    noWorkers_ = count <= 0;
    workers_.setMaxThreadCount(std::max(1, count));
}

bool WebSocketServer::runAway(std::function<void()> work, std::function<void(double)> done) {
    if (noWorkers_) {
        work();
        return false;
    }
    if (stopping_) return true;  // nobody is left to see the decision
    // The work owns what it reads (a copy of the table); `done` and the pieces it holds are
    // only called on this thread, from the queued event.
    workers_.start([this, work = std::move(work), done = std::move(done)]() mutable {
        giveWayToTheLoop();
        work();
        QMetaObject::invokeMethod(
            this,
            [this, done = std::move(done)] {
                done(now());
                flush();
            },
            Qt::QueuedConnection);
    });
    return true;
}

void WebSocketServer::dropConnections() {
    for (auto& [connection, socket] : connections_) {
        socket->disconnect(this);
        socket->abort();
        socket->deleteLater();
    }
    connections_.clear();
}

double WebSocketServer::now() const {
    if (virtualClock_) return virtualNow_;
    return static_cast<double>(clock_.nsecsElapsed()) / 1e9;
}

void WebSocketServer::advanceTo(double time) {
    if (!virtualClock_ || stopping_) return;
    virtualNow_ = std::max(virtualNow_, time);
    server_.advanceTo(virtualNow_);
    flush();
}

bool WebSocketServer::listen(const QHostAddress& address, quint16 port,
                             const std::optional<TlsFiles>& tls) {
    QSslConfiguration config;
    if (tls) {
        error_ = readTls(*tls, config);
        if (!error_.isEmpty()) return false;
    }
    sockets_ = new QWebSocketServer(
        QStringLiteral("varnel"),
        tls ? QWebSocketServer::SecureMode : QWebSocketServer::NonSecureMode, this);
    if (tls) sockets_->setSslConfiguration(config);
    if (!sockets_->listen(address, port)) {
        error_ = "Cannot listen on " + address.toString() + " port " + QString::number(port) +
                 ": " + sockets_->errorString();
        return false;
    }
    // The table's messages go out at once, not held back for the acknowledgement of the last
    // one: the connections accepted take the option from the listening socket.
    const int noDelay = 1;
    ::setsockopt(static_cast<int>(sockets_->socketDescriptor()), IPPROTO_TCP, TCP_NODELAY, &noDelay,
                 sizeof noDelay);
    connect(sockets_, &QWebSocketServer::newConnection, this, &WebSocketServer::accept);
    return true;
}

void WebSocketServer::accept() {
    while (QWebSocket* socket = sockets_->nextPendingConnection()) {
        if (stopping_) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        // Owned by this server: whatever is still open when it goes is closed with it.
        socket->setParent(this);
        const int connection = ++lastConnection_;
        connections_[connection] = socket;
        // A message past the reader's limit is never kept whole: the socket closes on one
        // much larger than any message of the protocol.
        socket->setMaxAllowedIncomingMessageSize(4 * kMostMessageBytes);
        socket->setMaxAllowedIncomingFrameSize(4 * kMostMessageBytes);
        connect(socket, &QWebSocket::textMessageReceived, this,
                [this, connection](const QString& text) {
                    server_.received(connection, text.toStdString(), now());
                    flush();
                });
        connect(socket, &QWebSocket::binaryMessageReceived, this,
                [this, connection](const QByteArray& data) {
                    server_.received(connection, data.toStdString(), now());
                    flush();
                });
        connect(socket, &QWebSocket::disconnected, this, [this, connection] {
            forget(connection);
            flush();
        });
        server_.opened(connection, now());
    }
    flush();
}

void WebSocketServer::forget(int connection) {
    const auto it = connections_.find(connection);
    if (it == connections_.end()) return;
    it->second->deleteLater();
    connections_.erase(it);
    if (!stopping_) server_.closed(connection, now());
    if (stopping_ && connections_.empty()) finishStop();
}

void WebSocketServer::flush() {
    // Each socket is written to the kernel once its messages are queued, not on the event
    // loop's next turn: the table reaches the seats before the server reads what else is
    // waiting.
    std::vector<QWebSocket*> written;
    for (const Outgoing& out : server_.takeOutbox()) {
        const auto it = connections_.find(out.connection);
        if (it == connections_.end()) continue;
        it->second->sendTextMessage(QString::fromStdString(out.text));
        if (std::find(written.begin(), written.end(), it->second) == written.end())
            written.push_back(it->second);
    }
    for (QWebSocket* socket : written) socket->flush();
    for (const int connection : server_.takeClosing()) {
        const auto it = connections_.find(connection);
        if (it != connections_.end()) it->second->close();
    }
    schedule();
}

void WebSocketServer::schedule() {
    if (virtualClock_) {
        // The test moves the clock: it is told to look at the next event again.
        emit waiting();
        return;
    }
    const std::optional<double> next = server_.nextEvent();
    if (!next || stopping_) {
        wake_.stop();
        return;
    }
    const double wait = std::max(0.0, *next - now());
    wake_.start(static_cast<int>(std::min(std::ceil(wait * 1000), 3.6e6)));
}

void WebSocketServer::stop(const QString& why) {
    if (stopping_) return;
    server_.stop(why.toStdString());
    flush();
    stopping_ = true;
    workers_.clear();  // the decisions not started: nobody will see them
    wake_.stop();
    if (sockets_) sockets_->close();
    if (connections_.empty()) {
        QTimer::singleShot(0, this, &WebSocketServer::finishStop);
        return;
    }
    // A client that never answers the close is not waited for long.
    QTimer::singleShot(2000, this, &WebSocketServer::finishStop);
}

void WebSocketServer::finishStop() {
    if (stopped_) return;
    dropConnections();
    stopped_ = true;
    emit stopped();
}

}  // namespace varnel::net
