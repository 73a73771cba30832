// varnel-bot: a program that takes a seat at a table and plays it by the standard or the
// expert rules; the tests and the load runs seat it.

#include <QCoreApplication>
#include <QUrl>
#include <iostream>

#include "net/command_lines.h"
#include "net/qt/websocket_bot.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    using namespace varnel::net;
    const Parsed<BotCommand> parsed =
        parseBotCommand(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.ok()) {
        std::cerr << "varnel-bot: " << parsed.error() << '\n' << kBotUsage << '\n';
        return 2;
    }
    const BotCommand& command = parsed.command();
    if (command.help) {
        std::cout << kBotUsage << '\n';
        return 0;
    }
    ConnectionOptions connection;
    connection.url = QUrl(QString::fromStdString(command.server));
    connection.fingerprint = QString::fromStdString(command.fingerprint);

    WebSocketBot bot(command.bot, connection);
    const bool newTable = command.bot.newTable;
    QObject::connect(&bot, &WebSocketBot::seated, &app, [newTable](const QString& code) {
        // The join code alone on the first line: whoever started the bot hands it on.
        if (newTable) std::cout << code.toStdString() << std::endl;
    });
    QObject::connect(&bot, &WebSocketBot::finished, &app, [](int exitCode, const QString& why) {
        if (exitCode != 0) std::cerr << "varnel-bot: " << why.toStdString() << std::endl;
        QCoreApplication::exit(exitCode);
    });
    bot.start();
    return QCoreApplication::exec();
}
