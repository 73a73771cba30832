#pragma once

#include <QObject>
#include <QString>

#include "net/bot_seat.h"
#include "net/qt/table_connection.h"

namespace varnel::net {

// A bot seat on a real connection: it says hello, takes or opens its seat, plays its hands
// and finishes; a lost connection is made again and the seat taken back by its token.
class WebSocketBot final : public QObject {
    Q_OBJECT

public:
    WebSocketBot(BotOptions options, ConnectionOptions connection, QObject* parent = nullptr);

    void start() { connection_.open(); }
    const BotSeat& seat() const { return seat_; }

signals:
    // Seated for the first time, at the table of this join code.
    void seated(const QString& code);
    // Done: 0 once the hands are scored, 1 when refused or the connection was lost for good.
    void finished(int exitCode, const QString& why);

private:
    void onMessage(const QString& text);
    void finish(int exitCode, const QString& why);

    BotSeat seat_;
    TableConnection connection_;
    bool told_ = false;      // seated() was emitted
    bool finished_ = false;  // finished() was emitted
};

}  // namespace varnel::net
