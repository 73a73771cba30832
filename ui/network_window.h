#pragma once

#include <QMainWindow>

#include "net/qt/table_connection.h"
#include "net/table_client.h"
#include "ui/card_pictures.h"
#include "ui/placements.h"
#include "ui/table_furniture.h"
#include "ui/table_view.h"

class QLabel;

namespace varnel {

// The card table of a game over the network: the same table as the game on one computer,
// drawn for this person's seat (turned so that it sits at the bottom) from what the server
// sends, every click sent to the server as the move it asks for. The window holds no game
// facts of its own: the table client keeps the table as the seat last saw it.
class NetworkTableWindow final : public QMainWindow {
    Q_OBJECT
public:
    NetworkTableWindow(net::ClientPlan plan, net::ConnectionOptions connection,
                       const QString& cardsDir, double scale, QWidget* parent = nullptr);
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

signals:
    // The table was redrawn after a message of the server.
    void tableChanged();

protected:
    // Keys 1 to 6 play the first to the sixth card still held, as on the game's own table.
    void keyPressEvent(QKeyEvent* event) override;
    // The host's window asks before it closes the table for everyone at it.
    void closeEvent(QCloseEvent* event) override;

private:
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
};

}  // namespace varnel
