#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <optional>

#include "net/qt/websocket_server.h"

namespace varnel::net::testing {

// The game's clock of a server in a test, in seconds of the game's own time. When the next
// event is a table's that a person holds up (a seat asked for a move, a person away within the
// seat's grace, a computer's decision on a worker) time stands still; otherwise it jumps to the
// server's next event a turn of the event loop after the server's last, so that the game's pauses
// take no time at all. A deadline that gives a person's move away (the reminder, the bid given up,
// the seat played by the computer) thus never comes before the person's move, however slow the
// machine: it comes when the test moves the clock to it with advance().
class ServerClock : public QObject {
public:
    explicit ServerClock(WebSocketServer& server) : server_(&server) {
        server.useVirtualClock();
        step_.setSingleShot(true);
        QObject::connect(&server, &WebSocketServer::waiting, &step_, [this] { step_.start(0); });
        QObject::connect(&step_, &QTimer::timeout, this, [this] {
            if (server_ == nullptr) return;  // a test may destroy its server before the clock
            const std::optional<double> next = server_->nextEvent();
            if (!next) return;
            // What is due now goes at once (a seat taken back is sent its table so), as the
            // server's timer would do it; the clock moves on unless the next event's table is
            // held up.
            if (*next <= server_->now()) {
                server_->advanceTo(server_->now());
            } else if (!server_->tables().nextEventIsHeld()) {
                server_->advanceTo(*next);
            }
        });
    }

    double now() const { return server_->now(); }
    // Lets `seconds` pass whoever waits: every event due on the way comes in its order.
    void advance(double seconds) { server_->advanceTo(server_->now() + seconds); }

private:
    QPointer<WebSocketServer> server_;
    QTimer step_;
};

}  // namespace varnel::net::testing
