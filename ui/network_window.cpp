#include "ui/network_window.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTimer>

#include "game/base/cards.h"
#include "net/kept_seats.h"
#include "ui/announcement_strip.h"
#include "ui/card_slot.h"
#include "ui/game_title.h"
#include "ui/question_box.h"
#include "ui/spoken.h"
#include "ui/table_places.h"

namespace varnel {

NetworkTableWindow::NetworkTableWindow(net::ClientPlan plan, net::ConnectionOptions connection,
                                       const QString& cardsDir, double scale, QWidget* parent)
    : QMainWindow(parent),
      client_(std::move(plan)),
      connection_(std::move(connection)),
      cardsDir_(cardsDir) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(gameTitle());
    layout_.beginBuild();
    auto* area = new QWidget(this);
    paint(area, layout::kOlive);
    area->setAccessibleName(QStringLiteral("Table and scores"));
    setCentralWidget(area);
    spoken::installAccessibility();
    furniture_ = furnishTable(layout_, area);
    layout_.apply(scale);
    area->setFixedSize(layout_.px(layout::kClient).size());

    infoLine_ = new QLabel(this);
    infoLine_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    connectionLine_ = new QLabel(this);
    statusBar()->addWidget(infoLine_, 1);
    statusBar()->addPermanentWidget(connectionLine_);
    // The word for a connection that is up: a plain one is said to be so.
    const QString upWord = connection_.encrypted() ? QString() : QStringLiteral("Not encrypted");
    connectionLine_->setText(upWord);
    connectionLine_->setToolTip(
        upWord.isEmpty()
            ? QString()
            : QStringLiteral("The table is reached on the local network without encryption"));

    // The join code goes in the server's address: a proxy in front of several servers
    // routes by it.
    if (!client_.plan().code.empty()) connection_.routeTo(client_.plan().code);
    connectFurniture();
    connect(&connection_, &net::TableConnection::connected, this, [this, upWord] {
        connectionLine_->setText(upWord);
        send(client_.hello());
    });
    connect(&connection_, &net::TableConnection::received, this, &NetworkTableWindow::onMessage);
    connect(&connection_, &net::TableConnection::reconnecting, this,
            [this] { connectionLine_->setText(QStringLiteral("Reconnecting…")); });
    connect(&connection_, &net::TableConnection::lost, this, [this](const QString& why) {
        lost_ = true;
        enablePanels();
        connectionLine_->setText(QStringLiteral("Connection lost"));
        furniture_.messageLine->setText(why);
    });
    refresh();
}

NetworkTableWindow::~NetworkTableWindow() { connection_.close(); }

void NetworkTableWindow::open() {
    if (!seatsDir_.isEmpty() && !client_.plan().hosting() && client_.plan().token.empty()) {
        client_.useKeptToken(
            net::keptSeatToken(seatsDir_.toStdString(), serverKey(), client_.plan().code));
    }
    connection_.open();
}

void NetworkTableWindow::keepSeatsIn(const QString& directory) { seatsDir_ = directory; }

std::string NetworkTableWindow::serverKey() const {
    const QUrl& url = connection_.url();
    return QStringLiteral("%1:%2").arg(url.host()).arg(url.port()).toStdString();
}

void NetworkTableWindow::keepSeat() {
    if (seatsDir_.isEmpty() || client_.code().empty()) return;
    const std::string dir = seatsDir_.toStdString();
    if (client_.closed() && client_.closedWhy() == "The host closed the table") {
        net::forgetSeatToken(dir, serverKey(), client_.code());
    } else if (!client_.token().empty() && client_.token() != keptToken_) {
        keptToken_ = client_.token();
        net::keepSeatToken(dir, serverKey(), client_.code(), keptToken_);
    }
}

void NetworkTableWindow::closeEvent(QCloseEvent* event) {
    if (!client_.isHost() || client_.closed() || lost_ || closingTable_) {
        return QMainWindow::closeEvent(event);
    }
    event->ignore();
    // Alone at the table but for computers: nobody to ask for.
    if (client_.peopleSeated() <= 1) return closeTable();
    askYesNo(this, gameTitle(), QStringLiteral("Close the table for everyone?"),
             [this] { closeTable(); });
}

void NetworkTableWindow::closeTable() {
    closingTable_ = true;
    send(client_.closeClicked());
    // The server's answer closes the window; a server that does not answer is not waited for.
    QTimer::singleShot(2000, this, &QWidget::close);
}

void NetworkTableWindow::setTableInfo(const QString& info) { infoLine_->setText(info); }

void NetworkTableWindow::connectFurniture() {
    const TableFurniture& f = furniture_;
    for (CardSlot* s : f.cardSlots) {
        connect(s, &CardSlot::clicked, this, [this](int n) { send(client_.playSlot(n)); });
    }
    connect(f.bidGroup, &QButtonGroup::idClicked, this, [this](int id) {
        client_.chooseBid(id);
        refresh();
    });
    connect(f.suitGroup, &QButtonGroup::idClicked, this, [this](int id) {
        client_.chooseTrump(id);
        refresh();
    });
    for (int which = 0; which < 3; ++which) {
        connect(f.ok[std::size_t(which)], &QPushButton::clicked, this,
                [this, which] { send(client_.okClicked(which)); });
    }
    connect(f.startButton, &QPushButton::clicked, this, [this] { send(client_.startClicked()); });
    // The game on one computer's own: no review of another's table, no change of card back.
    f.reviewButton->hide();
}

void NetworkTableWindow::keyPressEvent(QKeyEvent* event) {
    const int n = event->key() - Qt::Key_1 + 1;
    if (n < 1 || n > kHandSize) return QMainWindow::keyPressEvent(event);
    for (int k = 0, held = 0; k < kHandSize; ++k) {
        const int slot = handSlot(kPlayers, k);
        if (!furniture_.slot(slot)->isVisibleTo(this) || ++held != n) continue;
        send(client_.playSlot(slot));
        return;
    }
}

void NetworkTableWindow::send(const std::string& text) {
    if (!text.empty()) connection_.send(text);
}

void NetworkTableWindow::onMessage(const QString& text) {
    const bool seated = client_.seat() != 0;
    for (const std::string& answer : client_.receive(text.toStdString())) send(answer);
    if (!seated && client_.seat() != 0) connection_.routeTo(client_.code());
    for (const std::string& announcement : client_.takeAnnouncements()) {
        furniture_.announcement->announce(QString::fromStdString(announcement));
    }
    if (!client_.announcing()) furniture_.announcement->withdraw();
    if (client_.closed()) {
        connection_.close();
        connectionLine_->setText(QStringLiteral("Not at the table"));
    }
    keepSeat();
    refresh();
    emit tableChanged();
    if (client_.closed() && closingTable_) close();
}

void NetworkTableWindow::refresh() {
    TableState s = client_.shown(cardsDir_.toStdString());
    if (client_.closed()) s.GameDisplay = client_.closedWhy();
    view_.showCards(s);
    ViewExtras extras;
    extras.seatToAct = client_.placeToAct();
    extras.personToPlay = client_.personToPlay();
    for (int k = 0; k < kHandSize; ++k) {
        extras.playable[std::size_t(k)] = client_.mayPlay(handSlot(kPlayers, k));
    }
    extras.teamsSwapped = client_.seat() % 2 == 1;
    if (!client_.lastError().empty() && !client_.closed()) {
        extras.notice = QString::fromStdString(client_.lastError());
    }
    if (client_.keptByComputer() && extras.notice.isEmpty()) {
        extras.notice = QStringLiteral("A computer plays your seat until this hand ends");
    }
    view_.showTable(s, extras);
    furniture_.reviewButton->hide();
    enablePanels();
}

void NetworkTableWindow::enablePanels() {
    const TableFurniture& f = furniture_;
    const bool live = !client_.closed() && !lost_;
    f.ok[0]->setEnabled(live);
    f.ok[1]->setEnabled(live);
    f.ok[2]->setEnabled(live && client_.mayDeal());
    f.startButton->setEnabled(live);
    for (QAbstractButton* option : f.bidGroup->buttons())
        option->setEnabled(live && client_.bidAllowed(f.bidGroup->id(option)));
    for (QRadioButton* option : f.suitOptions) option->setEnabled(live);
}

}  // namespace varnel
