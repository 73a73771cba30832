#pragma once

#include <QMainWindow>

#include "game/flow/flow.h"
#include "net/qt/table_connection.h"
#include "net/table_client.h"
#include "ui/card_pictures.h"
#include "ui/placements.h"
#include "ui/shown_hint.h"
#include "ui/table_furniture.h"
#include "ui/table_view.h"

class QLabel;

namespace varnel {

class JoinTableDialog;
class ViewMenus;
struct KeyCommand;
struct NetworkTableSetting;

// The card table of a game over the network: the same table as the game on one computer,
// drawn for this person's seat (turned so that it sits at the bottom) from what the server
// sends, every click sent to the server as the move it asks for. The window holds no game
// facts of its own: the table client keeps the table as the seat last saw it.
class NetworkTableWindow final : public QMainWindow {
    Q_OBJECT
public:
    // `configDir` holds the person's view settings (the zoom, "Announce on the Table"), shared
    // with the game's own window; none kept without it.
    NetworkTableWindow(net::ClientPlan plan, net::ConnectionOptions connection,
                       const QString& cardsDir, double scale, const QString& configDir = {},
                       QWidget* parent = nullptr);
    ~NetworkTableWindow() override;

    // Connects and takes the seat.
    void open();
    // Keeps the seat's token in `directory` (the user's data), one file a table, and joining,
    // takes a kept seat back with it: a seat outlives the program. Before open().
    void keepSeatsIn(const QString& directory);
    // A line for the status bar that stays: the join code, address and fingerprint to give
    // the others (the host's window).
    void setTableInfo(const QString& info);

    const net::TableClient& client() const { return client_; }
    // For the tests: the widgets a person clicks and reads.
    const TableFurniture& furniture() const { return furniture_; }
    QLabel* connectionLine() const { return connectionLine_; }
    QLabel* infoLine() const { return infoLine_; }
    const Placements& placements() const { return layout_; }
    // The lowest bid the bid panel offers: one above the high bid.
    int lowestBid() const;
    // The last trick is on show in the trick places (key L held, or the mouse button on the
    // message line).
    bool lastTrickShown() const { return lastTrickShown_; }

signals:
    // The table was redrawn after a message of the server.
    void tableChanged();
    // The connection was lost for good (`why`, as the message line says it).
    void connectionLost(const QString& why);

protected:
    // The table's keys work here as on the game's own table, wherever the focus is in this
    // window.
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The host's window asks before it closes the table for everyone at it.
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus(const QString& configDir);
    void setScale(double scale);
    void carryOut(const KeyCommand& command);
    void showHint();
    void showLastTrick(bool shown);
    void followTricks(const TableState& shown);
    void nameSeatsAloud();
    void connectFurniture();
    void onMessage(const QString& text);
    void send(const std::string& text);
    void refresh();
    // The panels take clicks only while the seat is at the table, and only what it may do.
    void enablePanels();
    // The host's close: the server tells everyone, and the window closes once it has.
    void closeTable();
    // The seat's token kept, or the kept one let go once the table is gone.
    void keepSeat();
    std::string serverKey() const;

    net::TableClient client_;
    net::TableConnection connection_;
    QString cardsDir_;
    CardPictures pictures_;
    Placements layout_;
    TableFurniture furniture_;
    TableView view_{furniture_, layout_, pictures_};
    QLabel* connectionLine_ = nullptr;
    QLabel* infoLine_ = nullptr;
    QString seatsDir_;           // where the seat tokens are kept; "" keeps none
    std::string keptToken_;      // the token last kept
    bool lost_ = false;          // the connection is gone for good
    bool closingTable_ = false;  // the host's close is sent: the window closes on its answer
    ViewMenus* menus_ = nullptr;
    ShownHint hint_;   // a hint on show, for the turn it was asked in
    QUrl url_;         // the server's address, as the person typed it
    QString lostWhy_;  // why the connection was lost for good, on the message line
    // The last complete trick as drawn (cards by place, its winner's place), the trick in play
    // while its four cards are on the table, and whether the last is on show.
    Flow::LastTrick lastTrick_;
    Flow::LastTrick trickInPlay_;
    Flow::LastTrick trickOnTable_;  // the trick cards on the table, as last drawn
    bool lastTrickShown_ = false;
};

// "Join" in `dialog` asks the table for a seat, the dialog staying open meanwhile: the table
// window (drawn as `setting` says) is shown and the dialog accepted once the seat is taken; a
// refusal (a wrong code, a full table) or a server out of reach is said in the dialog, where
// the person may correct what they typed and try again. What was typed is kept in the
// settings at each try. A window still waiting for its seat goes when the dialog does.
void joinFromDialog(JoinTableDialog& dialog, const NetworkTableSetting& setting);

}  // namespace varnel
