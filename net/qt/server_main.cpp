// varnel-server: the table server for an always-on host, with no window. Logs one line per
// table event to standard error; SIGTERM or SIGINT tells the tables in progress and ends it.

#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QHostAddress>
#include <QSocketNotifier>
#include <csignal>
#include <fstream>
#include <iostream>
#include <sstream>

#include "net/command_lines.h"
#include "net/qt/epoll_dispatcher.h"
#include "net/qt/websocket_server.h"

namespace {

int signalPipe[2] = {-1, -1};

void onSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(signalPipe[1], &byte, 1);
}

std::optional<std::string> readFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

QHostAddress addressOf(const std::string& bind) {
    if (bind == "localhost") return QHostAddress(QHostAddress::LocalHost);
    return QHostAddress(QString::fromStdString(bind));
}

}  // namespace

int main(int argc, char** argv) {
    // An event loop whose turn costs the connections that are ready, not all of them.
    varnel::net::chooseEventLoop();
    QCoreApplication app(argc, argv);
    using namespace varnel::net;
    const Parsed<ServerCommand> parsed =
        parseServerCommand(std::vector<std::string>(argv + 1, argv + argc), readFile);
    if (!parsed.ok()) {
        std::cerr << "varnel-server: " << parsed.error() << '\n' << kServerUsage << '\n';
        return 2;
    }
    const ServerCommand& command = parsed.command();
    if (command.help) {
        std::cout << kServerUsage << '\n';
        return 0;
    }
    const QHostAddress address = addressOf(command.bind);
    if (address.isNull()) {
        std::cerr << "varnel-server: --bind needs an address of this machine, not \""
                  << command.bind << "\"\n";
        return 2;
    }

    ServerOptions options;
    options.mostTables = command.mostTables;
    options.speed = command.speed;
    options.codeLetters = command.codeLetters;
    WebSocketServer server(options);
    if (command.workers) server.setWorkers(*command.workers);
    server.tables().log = [](const std::string& line) { std::cerr << line << std::endl; };

    std::optional<TlsFiles> tls;
    if (!command.certificate.empty())
        tls = TlsFiles{QString::fromStdString(command.certificate),
                       QString::fromStdString(command.key)};
    if (!server.listen(address, static_cast<quint16>(command.port), tls)) {
        std::cerr << "varnel-server: " << server.error().toStdString() << '\n';
        return 1;
    }

    // The signals reach the event loop through a pipe: a handler may do no more than write.
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) != 0) {
        std::cerr << "varnel-server: cannot make the pipe for the signals\n";
        return 1;
    }
    QSocketNotifier notifier(signalPipe[0], QSocketNotifier::Read);
    QObject::connect(&notifier, &QSocketNotifier::activated, &server, [&] {
        char byte = 0;
        [[maybe_unused]] const auto read = ::read(signalPipe[0], &byte, 1);
        notifier.setEnabled(false);
        std::cerr << "stopping" << std::endl;
        server.stop(QStringLiteral("The server is stopping"));
    });
    QObject::connect(&server, &WebSocketServer::stopped, &app, [] {
        std::cerr << "stopped" << std::endl;
        QCoreApplication::exit(0);
    });
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);

    // An IPv6 address goes in brackets in a URL.
    const QString host = address.protocol() == QAbstractSocket::IPv6Protocol
                             ? QStringLiteral("[%1]").arg(address.toString())
                             : address.toString();
    std::cerr << "listening on " << (tls ? "wss://" : "ws://") << host.toStdString() << ':'
              << server.port() << std::endl;
    return QCoreApplication::exec();
}
