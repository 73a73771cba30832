#pragma once

#include <QHostAddress>
#include <QObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <utility>
#include <vector>

namespace varnel::net::testing {

// A TCP relay on the loopback interface between the clients and a server: cut() breaks every
// connection through it at once, as a lost network would, without telling either side; while
// it refuses, each new connection is broken as soon as it is made.
class LoopbackProxy : public QObject {
public:
    explicit LoopbackProxy(quint16 serverPort) : serverPort_(serverPort) {
        listener_.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&listener_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* client = listener_.nextPendingConnection()) {
                if (refusing_) {
                    client->abort();
                    client->deleteLater();
                    continue;
                }
                auto* server = new QTcpSocket(this);
                server->connectToHost(QHostAddress::LocalHost, serverPort_);
                relay(client, server);
                relay(server, client);
                pairs_.emplace_back(client, server);
            }
        });
    }
    quint16 port() const { return listener_.serverPort(); }

    void refuse(bool on) { refusing_ = on; }

    void cut() {
        for (auto& [client, server] : pairs_) {
            client->abort();
            server->abort();
        }
        pairs_.clear();
    }

private:
    void relay(QTcpSocket* from, QTcpSocket* to) {
        QObject::connect(from, &QTcpSocket::readyRead, to, [from, to] {
            // Bytes that arrive before the far side is connected wait in its buffer.
            to->write(from->readAll());
        });
        QObject::connect(from, &QTcpSocket::disconnected, to, [to] { to->disconnectFromHost(); });
    }

    quint16 serverPort_;
    QTcpServer listener_;
    bool refusing_ = false;
    std::vector<std::pair<QTcpSocket*, QTcpSocket*>> pairs_;
};

}  // namespace varnel::net::testing
