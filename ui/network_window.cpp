#include "ui/network_window.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTimer>
#include <utility>
#include <vector>

#include "game/base/cards.h"
#include "game/rules/hand_valuation.h"
#include "game/rules/hint.h"
#include "net/kept_seats.h"
#include "ui/announcement_strip.h"
#include "ui/card_slot.h"
#include "ui/game_title.h"
#include "ui/last_trick_view.h"
#include "ui/question_box.h"
#include "ui/spoken.h"
#include "ui/table_dialogs.h"
#include "ui/table_keys.h"
#include "ui/table_places.h"
#include "ui/view_menus.h"
#include "ui/window_parts.h"

namespace varnel {
namespace {

// `why` with each server address in it shortened to its scheme, host and port: the path and
// the join code after them say nothing to the person and would not fit the message line.
QString withShortAddresses(QString why) {
    static const QRegularExpression address(QStringLiteral("(wss?://[^/?\\s]+)[/?][^\\s:]*"));
    return why.replace(address, QStringLiteral("\\1"));
}

// The panels that ask the person, titled for the person: the seat at the bottom is theirs.
void titleOwnPanels(const TableFurniture& f) {
    const std::pair<QWidget*, QString> titles[] = {
        {f.bidPanel, QStringLiteral("Your Bid")},
        {f.trumpPanel, QStringLiteral("You Won the Bid Select Trump!")},
    };
    for (const auto& [panel, title] : titles) {
        panel->setAccessibleName(title);
        // The panel's title is its first label.
        if (auto* label = panel->findChild<QLabel*>()) label->setText(title);
    }
}

}  // namespace

NetworkTableWindow::NetworkTableWindow(net::ClientPlan plan, net::ConnectionOptions connection,
                                       const QString& cardsDir, double scale,
                                       const QString& configDir, QWidget* parent)
    : QMainWindow(parent),
      client_(std::move(plan)),
      connection_(connection),
      cardsDir_(cardsDir),
      url_(connection.url) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(gameTitle());
    layout_.beginBuild();
    auto* area = new QWidget(this);
    paint(area, layout::kOlive);
    area->setAccessibleName(QStringLiteral("Table and scores"));
    setCentralWidget(area);
    spoken::installAccessibility();
    furniture_ = furnishTable(layout_, area);
    titleOwnPanels(furniture_);
    buildMenus(configDir);
    layout_.apply(scale);
    menus_->showScale(scale);
    area->setFixedSize(layout_.px(layout::kClient).size());
    layout()->setSizeConstraint(QLayout::SetFixedSize);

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
        // On the message line through the view, so that a screen reader says what it shows.
        lostWhy_ = withShortAddresses(why);
        refresh();
        emit connectionLost(lostWhy_);
    });
    refresh();
    qApp->installEventFilter(this);
}

NetworkTableWindow::~NetworkTableWindow() {
    qApp->removeEventFilter(this);
    connection_.close();
}

// The menus of the person's own view, as the game's window has them: the zoom, kept with the
// game's own, and the hint. What the table decides (the computer players, the demo, a redeal)
// is the host's and the server's, not a window's.
void NetworkTableWindow::buildMenus(const QString& configDir) {
    menuBar()->setAccessibleName(QStringLiteral("Menu"));
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    QAction* leave = file->addAction(QStringLiteral("&Leave the Table"));
    leave->setObjectName(QStringLiteral("leaveTable"));
    connect(leave, &QAction::triggered, this, &QWidget::close);
    menus_ = new ViewMenus(menuBar(), layout_, configDir);
    menus_->addHint(menuBar()->addMenu(QStringLiteral("&Options")));
    menus_->addViewMenu();
    connect(menus_, &ViewMenus::hintAsked, this, &NetworkTableWindow::showHint);
    connect(menus_, &ViewMenus::scaleAsked, this, &NetworkTableWindow::setScale);
}

void NetworkTableWindow::setScale(double scale) {
    layout_.apply(scale);
    centralWidget()->setFixedSize(layout_.px(layout::kClient).size());
    refresh();  // what the layout does not hold: raised cards, a grown result panel
}

int NetworkTableWindow::lowestBid() const { return highBid(client_.shown({})) + 1; }

// H or Options > Hint: the card the rules would play in the person's seat, from what the seat
// sees (its own hand and the cards on the table).
void NetworkTableWindow::showHint() {
    if (!client_.personToPlay() || client_.answered()) return;
    const Hint hint = hintForPerson(client_.shown(cardsDir_.toStdString()), kPlayers);
    if (hint.slot == 0 || !client_.mayPlay(hint.slot)) return;
    hint_ = {hint.slot, QString::fromUtf8(hint.reason.data(), qsizetype(hint.reason.size()))};
    refresh();
}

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
        if (id != kPassOption && id < lowestBid()) return;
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

bool NetworkTableWindow::eventFilter(QObject* watched, QEvent* event) {
    // The last trick, for as long as the mouse button is held on the message line or L is.
    if (watched == furniture_.messageLine && (event->type() == QEvent::MouseButtonPress ||
                                              event->type() == QEvent::MouseButtonRelease)) {
        showLastTrick(event->type() == QEvent::MouseButtonPress);
        return true;
    }
    if (event->type() == QEvent::KeyRelease) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_L && !key->isAutoRepeat() && lastTrickShown_) {
            showLastTrick(false);
            return true;
        }
    }
    if (event->type() != QEvent::KeyPress) return QMainWindow::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    auto* target = qobject_cast<QWidget*>(watched);
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    if (target == nullptr || target->window() != this || modifiers != Qt::NoModifier) {
        return QMainWindow::eventFilter(watched, event);
    }
    const KeyCommand command =
        commandForKey(client_.shown(cardsDir_.toStdString()), key->key(), lowestBid());
    if (command.kind == KeyCommand::Kind::Unused) return QMainWindow::eventFilter(watched, event);
    if (!key->isAutoRepeat()) carryOut(command);  // a held key acts once
    return true;
}

void NetworkTableWindow::carryOut(const KeyCommand& command) {
    using Kind = KeyCommand::Kind;
    switch (command.kind) {
        case Kind::Unused:
        case Kind::Nothing: return;
        case Kind::ShowLastTrick: showLastTrick(true); return;  // for as long as L is held
        case Kind::SelectBid: client_.chooseBid(command.value); break;
        case Kind::SelectTrump: client_.chooseTrump(command.value); break;
        case Kind::Ok: send(client_.okClicked(command.value)); break;
        case Kind::PlayCard: send(client_.playSlot(command.value)); break;
        case Kind::StartGame: send(client_.startClicked()); break;
        case Kind::Hint: showHint(); return;
    }
    refresh();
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
    if (!lostWhy_.isEmpty()) s.GameDisplay = lostWhy_.toStdString();
    followTricks(s);
    view_.showCards(s);
    ViewExtras extras;
    extras.seatToAct = client_.placeToAct();
    extras.personToPlay = client_.personToPlay();
    for (int k = 0; k < kHandSize; ++k) {
        extras.playable[std::size_t(k)] = client_.mayPlay(handSlot(kPlayers, k));
    }
    extras.teamsSwapped = client_.seat() % 2 == 1;
    for (int place = 1; place <= kPlayers && client_.seat() != 0; ++place) {
        const int seat = net::seatAt(place, client_.seat());
        extras.passed[std::size_t(place - 1)] = client_.passed()[std::size_t(seat - 1)];
    }
    if (!client_.lastError().empty() && !client_.closed()) {
        extras.notice = QString::fromStdString(client_.lastError());
    }
    if (!extras.personToPlay || client_.answered()) hint_ = {};  // for the turn it was asked in
    extras.hint = hint_;
    if (lastTrickShown_) {
        const std::size_t winner = std::size_t(net::seatAt(lastTrick_.winner, client_.seat()));
        const std::string& name = client_.names()[winner];
        extras.notice = QString::fromStdString(name) + QStringLiteral(" took the last trick");
    }
    if (client_.keptByComputer() && extras.notice.isEmpty()) {
        extras.notice = QStringLiteral("A computer plays your seat until this hand ends");
    }
    view_.showTable(s, extras);
    if (lastTrickShown_) last_trick::show(lastTrick_, cardsDir_, furniture_, pictures_);
    furniture_.reviewButton->hide();
    enablePanels();
    nameSeatsAloud();
}

void NetworkTableWindow::enablePanels() {
    const int lowest = lowestBid();  // the bids the table takes: above the high bid, or Pass
    const TableFurniture& f = furniture_;
    const bool live = !client_.closed() && !lost_;
    f.ok[0]->setEnabled(live);
    f.ok[1]->setEnabled(live);
    f.ok[2]->setEnabled(live && client_.mayDeal());
    f.startButton->setEnabled(live);
    for (QAbstractButton* option : f.bidGroup->buttons())
        option->setEnabled(
            live && client_.bidAllowed(f.bidGroup->id(option)) &&
            (f.bidGroup->id(option) == kPassOption || f.bidGroup->id(option) >= lowest));
    for (QRadioButton* option : f.suitOptions) option->setEnabled(live);
}

// What a screen reader says of the plates, the bids and the cards names the seats as the
// texts do ("Bo bid 3", "Computer (West)'s card: Ace of hearts"), not by the place they are
// drawn at.
void NetworkTableWindow::nameSeatsAloud() {
    if (client_.seat() == 0) return;
    net::SeatNames byPlace;
    for (int place = 1; place <= kPlayers; ++place) {
        byPlace[std::size_t(place)] =
            client_.names()[std::size_t(net::seatAt(place, client_.seat()))];
    }
    std::vector<QWidget*> spoken(furniture_.playerPlates.begin(), furniture_.playerPlates.end());
    spoken.insert(spoken.end(), furniture_.bids.begin(), furniture_.bids.end());
    spoken.insert(spoken.end(), furniture_.cardSlots.begin(), furniture_.cardSlots.end());
    for (QWidget* widget : spoken) {
        const std::string said = widget->accessibleName().toStdString();
        const std::string named = net::withSeatNames(said, byPlace);
        if (named != said) widget->setAccessibleName(QString::fromStdString(named));
    }
}

// The last complete trick, as this window drew it: a trick whose four cards were on the table
// becomes the last once they are cleared, taken by the seat that won it.
void NetworkTableWindow::followTricks(const TableState& shown) {
    Flow::LastTrick drawn;
    int cards = 0;
    for (int place = 1; place <= kPlayers; ++place) {
        const PictureSlot& card = shown.Image1[trickSlot(place)];
        if (!card.visible) continue;
        drawn.cards[std::size_t(place)] = card.picture;
        ++cards;
    }
    // The table has moved on (a card played or cleared): the trick in play is never hidden.
    if (lastTrickShown_ && drawn != trickOnTable_) lastTrickShown_ = false;
    trickOnTable_ = drawn;
    if (cards == kPlayers) {
        drawn.winner = shown.WinningHand;
        trickInPlay_ = drawn;
    } else if (trickInPlay_.winner != 0) {
        lastTrick_ = std::exchange(trickInPlay_, {});
    }
}

void NetworkTableWindow::showLastTrick(bool shown) {
    if (shown == lastTrickShown_ || (shown && lastTrick_.winner == 0)) return;
    lastTrickShown_ = shown;
    refresh();
}

namespace {

// The table window for what the dialog holds, not yet shown.
NetworkTableWindow* joiningWindow(const JoinTableDialog& dialog,
                                  const NetworkTableSetting& setting) {
    net::ClientPlan plan;
    plan.name = dialog.name().toStdString();
    plan.code = dialog.code().toStdString();
    net::ConnectionOptions connection;
    // Encrypted unless the host is on the local network and shows no fingerprint.
    const bool plain = dialog.fingerprint().isEmpty() && net::onLocalNetwork(dialog.address());
    QUrl url;
    url.setScheme(plain ? QStringLiteral("ws") : QStringLiteral("wss"));
    url.setHost(dialog.address());
    url.setPort(dialog.port());
    connection.url = url;
    connection.fingerprint = dialog.fingerprint();
    auto* window = new NetworkTableWindow(std::move(plan), connection, setting.cardsDir,
                                          setting.scale, setting.configDir);
    window->keepSeatsIn(setting.seatsDir);
    return window;
}

}  // namespace

void joinFromDialog(JoinTableDialog& dialog, const NetworkTableSetting& setting) {
    auto* trying = new QPointer<NetworkTableWindow>;
    QObject::connect(&dialog, &QObject::destroyed, [trying] {
        if (*trying && !(*trying)->isVisible()) delete trying->data();
        delete trying;
    });
    QObject::connect(&dialog, &JoinTableDialog::joinAsked, &dialog, [&dialog, setting, trying] {
        keepTableEntries(setting.configDir, dialog.typed());
        if (*trying) (*trying)->deleteLater();
        NetworkTableWindow* window = joiningWindow(dialog, setting);
        *trying = window;
        dialog.showTrying();
        const auto refused = [&dialog, window](const QString& why) {
            QObject::disconnect(window, nullptr, &dialog, nullptr);
            window->deleteLater();
            dialog.showRefusal(why);
        };
        QObject::connect(window, &NetworkTableWindow::connectionLost, &dialog, refused);
        QObject::connect(window, &NetworkTableWindow::tableChanged, &dialog,
                         [&dialog, window, refused] {
                             if (window->client().closed()) {
                                 refused(QString::fromStdString(window->client().closedWhy()));
                             } else if (window->client().seat() != 0) {
                                 QObject::disconnect(window, nullptr, &dialog, nullptr);
                                 window->show();
                                 dialog.accept();
                             }
                         });
        window->open();
    });
}

}  // namespace varnel
