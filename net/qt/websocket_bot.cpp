#include "net/qt/websocket_bot.h"

#include <optional>
#include <string>

#include "net/join_code.h"

namespace varnel::net {

WebSocketBot::WebSocketBot(BotOptions options, ConnectionOptions connection, QObject* parent)
    : QObject(parent), seat_(options), connection_(std::move(connection)) {
    // The code a bot joins by, and once seated its table's code, go in the server's address:
    // a proxy in front of several servers routes by it.
    if (const std::optional<std::string> code = typedJoinCode(options.code))
        connection_.routeTo(*code);
    connect(&connection_, &TableConnection::connected, this,
            [this](bool again) { connection_.send(again ? seat_.reconnected() : seat_.hello()); });
    connect(&connection_, &TableConnection::received, this, &WebSocketBot::onMessage);
    connect(&connection_, &TableConnection::lost, this,
            [this](const QString& why) { finish(1, why); });
}

void WebSocketBot::onMessage(const QString& text) {
    for (const std::string& reply : seat_.receive(text.toStdString())) connection_.send(reply);
    if (!told_ && !seat_.code().empty()) {
        told_ = true;
        connection_.routeTo(seat_.code());
        emit seated(QString::fromStdString(seat_.code()));
    }
    if (seat_.done()) {
        connection_.close();
        finish(seat_.exitCode(), QString::fromStdString(seat_.why()));
    }
}

void WebSocketBot::finish(int exitCode, const QString& why) {
    if (finished_) return;
    finished_ = true;
    emit finished(exitCode, why);
}

}  // namespace varnel::net
