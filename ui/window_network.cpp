// The window's part in games over the network: File > "Host a Table…" opens a table server
// inside the program and a table window seated at it; File > "Join a Table…" opens a table
// window seated at another's table. The game on the table window goes on as it was.
// This is the part varnel-network, a plugin loaded when either is first asked for, so that the
// program starts without the network libraries.
#include <QHostAddress>
#include <QHostInfo>
#include <QMessageBox>
#include <QNetworkInterface>
#include <QStandardPaths>

#include "net/join_code.h"
#include "net/qt/websocket_server.h"
#include "ui/game_title.h"
#include "ui/network_window.h"
#include "ui/table_dialogs.h"
#include "ui/window_parts.h"

namespace varnel {
namespace {

// The address the others reach this machine by: its first address on a network, else its name.
QString addressToGive() {
    for (const QHostAddress& address : QNetworkInterface::allAddresses()) {
        if (address.protocol() == QAbstractSocket::IPv4Protocol && !address.isLoopback())
            return address.toString();
    }
    return QHostInfo::localHostName();
}

// Where the seat tokens are kept, beside the kept game: a seat is taken back after the
// program is started again.
QString seatsDirectory() {
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return data.isEmpty() ? QString() : data + QStringLiteral("/varnel/seats");
}

// "ACDE-FGHJ": a join code in two groups, easier to read aloud.
QString groupedCode(const std::string& code) {
    const QString text = QString::fromStdString(code);
    const qsizetype half = net::kJoinCodeLength / 2;
    return text.size() == net::kJoinCodeLength ? text.left(half) + QLatin1Char('-') + text.mid(half)
                                               : text;
}

void hostTable(QWidget* parent, const NetworkTableSetting& setting) {
    HostTableDialog dialog(parent);
    TableEntries kept = keptTableEntries(setting.configDir);
    dialog.fillIn(kept);
    if (dialog.exec() != QDialog::Accepted) return;
    kept.name = dialog.name();
    kept.hostPort = dialog.port();
    keepTableEntries(setting.configDir, kept);  // a setting not kept is typed again next time
    auto* server = new net::WebSocketServer(net::ServerOptions{});
    if (!server->listen(QHostAddress::Any, quint16(dialog.port()))) {
        QMessageBox::warning(parent, gameTitle(),
                             QStringLiteral("The table could not be opened on port %1: %2")
                                 .arg(dialog.port())
                                 .arg(server->error()));
        delete server;
        return;
    }
    net::ClientPlan plan;
    plan.name = dialog.name().toStdString();
    plan.tableName = plan.name + "'s table";
    plan.seats = dialog.seats();
    net::ConnectionOptions connection;
    connection.url = QUrl(QStringLiteral("ws://127.0.0.1:%1").arg(server->port()));
    auto* window = new NetworkTableWindow(std::move(plan), connection, setting.cardsDir,
                                          setting.scale, setting.configDir);
    server->setParent(window);  // the table ends with its host's window
    const QString where = QStringLiteral("%1 port %2").arg(addressToGive()).arg(server->port());
    QObject::connect(window, &NetworkTableWindow::tableChanged, window, [window, where] {
        if (window->client().code().empty()) return;
        window->setTableInfo(QStringLiteral("Join code %1 · Address %2")
                                 .arg(groupedCode(window->client().code()), where));
    });
    window->show();
    window->open();
}

void joinTable(QWidget* parent, const NetworkTableSetting& setting) {
    JoinTableDialog dialog(parent);
    dialog.fillIn(keptTableEntries(setting.configDir));
    NetworkTableSetting joining = setting;
    joining.seatsDir = seatsDirectory();
    joinFromDialog(dialog, joining);
    dialog.exec();
}

}  // namespace

// The plugin's object: what the program finds when it loads the part.
class NetworkPlugin final : public QObject, public NetworkPart {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "io.github.varnel.NetworkPart/1")
    Q_INTERFACES(varnel::NetworkPart)
public:
    void hostTable(QWidget* parent, const NetworkTableSetting& setting) override {
        varnel::hostTable(parent, setting);
    }
    void joinTable(QWidget* parent, const NetworkTableSetting& setting) override {
        varnel::joinTable(parent, setting);
    }
};

}  // namespace varnel

#include "window_network.moc"
