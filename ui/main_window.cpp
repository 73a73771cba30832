#include "ui/main_window.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>

#include "game/flow/table.h"
#include "game/rules/person_play.h"
#include "ui/announcement_strip.h"
#include "ui/card_directory.h"
#include "ui/card_slot.h"
#include "ui/game_keeper.h"
#include "ui/game_record.h"
#include "ui/game_title.h"
#include "ui/hand_review_window.h"
#include "ui/qt_host.h"
#include "ui/rules_window.h"
#include "ui/spoken.h"
#include "ui/statistics_window.h"
#include "ui/table_keys.h"
#include "ui/table_places.h"
#include "ui/window_menus.h"

namespace varnel {

MainWindow::MainWindow(Table& table, QtHost& host, CardDirectory& directory)
    : table_(table), host_(host), directory_(directory), motion_(host) {
    setWindowTitle(gameTitle());
    layout_.beginBuild();
    auto* client = new QWidget(this);
    client->setFixedSize(layout_.px(layout::kClient).size());
    paint(client, layout::kOlive);
    client->setAccessibleName(QStringLiteral("Table and scores"));
    setCentralWidget(client);
    spoken::installAccessibility();
    furniture_ = furnishTable(layout_, client);
    connectFurniture();
    table_.addObserver(passes_);

    menuBar()->setAccessibleName(QStringLiteral("Menu"));
    menus_ =
        new WindowMenus(menuBar(), table_, motion_.cards(), layout_, directory_.configDirectory());
    connect(menus_, &WindowMenus::tableChanged, this, &MainWindow::refresh);
    connect(menus_, &WindowMenus::hintAsked, this, &MainWindow::showHint);
    connect(menus_, &WindowMenus::reviewAsked, this, &MainWindow::showReview);
    connect(menus_, &WindowMenus::scaleAsked, this, &MainWindow::setScale);
    host_.setAnnounceOnTable(menus_->announceOnTable());
    connect(menus_, &WindowMenus::announceSwitched, &host_, &QtHost::setAnnounceOnTable);
    connect(menus_, &WindowMenus::settingNotKept, this, &MainWindow::sayNotKept);
    connect(menus_, &WindowMenus::newGameAsked, this, &MainWindow::askNewGame);
    connect(menus_, &WindowMenus::statisticsAsked, this, &MainWindow::showStatistics);
    connect(menus_, &WindowMenus::hostAsked, this, &MainWindow::hostTable);
    connect(menus_, &WindowMenus::joinAsked, this, &MainWindow::joinTable);
    connect(&host_, &QtHost::announced, furniture_.announcement, &AnnouncementStrip::announce);
    connect(&host_, &QtHost::announcementEnded, furniture_.announcement,
            &AnnouncementStrip::withdraw);
    connect(menus_, &WindowMenus::rulesAsked, this, [this] { rulesWindowMade().toggleRules(); });
    connect(menus_, &WindowMenus::overviewAsked, this,
            [this] { rulesWindowMade().toggleOverview(); });
    connect(menus_, &WindowMenus::aboutAsked, this, [this] {
        furniture_.aboutText->setVisible(!furniture_.aboutText->isVisible());
        furniture_.aboutText->raise();
    });
    connect(menus_, &WindowMenus::cardBackPanelAsked, this, [this] {
        furniture_.cardBackPanel->show();
        furniture_.cardBackPanel->raise();
        refresh();  // the backs' pictures beside their names
    });
    setScale(1.0);

    layout()->setSizeConstraint(QLayout::SetFixedSize);
    qApp->installEventFilter(this);
    connect(&host_, &QtHost::changed, this, &MainWindow::refresh);
}

MainWindow::~MainWindow() {
    qApp->removeEventFilter(this);
    table_.setObserver(nullptr);  // the record and the passes seen go with the window
}

// Every click on the furniture goes to the table, and the table is drawn again.
void MainWindow::connectFurniture() {
    const TableFurniture& f = furniture_;
    f.tableArea->installEventFilter(this);  // a click on the bare table
    f.aboutText->installEventFilter(this);  // a click on it hides it
    for (CardSlot* s : f.cardSlots) {
        connect(s, &CardSlot::clicked, this, [this](int n) {
            playCardAt(n);
            refresh();
        });
    }
    connect(f.bidGroup, &QButtonGroup::idClicked, this, [this](int id) {
        table_.selectBidOption(id);
        refresh();
    });
    connect(f.suitGroup, &QButtonGroup::idClicked, this, [this](int id) {
        table_.selectTrump(id);
        refresh();
    });
    connect(f.backGroup, &QButtonGroup::idClicked, this,
            [this](int id) { table_.selectCardBack(id); });
    for (int which = 0; which < 3; ++which) {
        connect(f.ok[std::size_t(which)], &QPushButton::clicked, this, [this, which] {
            table_.okClicked(which);
            refresh();
        });
    }
    connect(f.reviewButton, &QPushButton::clicked, this, &MainWindow::showReview);
    connect(f.startButton, &QPushButton::clicked, this, [this] {
        table_.startGameClicked();
        refresh();
    });
    connect(f.changeButton, &QPushButton::clicked, this, [this] {
        furniture_.cardBackPanel->hide();
        table_.changeCardBack(table_.state().CardBackSelect);
        refresh();
    });
    connect(f.locationButton, &QPushButton::clicked, this, &MainWindow::confirmPromptLocation);
    connect(f.locationText, &QLineEdit::returnPressed, this, &MainWindow::confirmPromptLocation);
}

void MainWindow::setScale(double scale) {
    motion_.cards().settle();
    layout_.apply(scale);
    if (rules_) rules_->setScale(scale);
    if (statistics_) statistics_->setScale(scale);
    if (review_) review_->setScale(scale);
    centralWidget()->setFixedSize(layout_.px(layout::kClient).size());
    refresh();  // what the layout does not hold: raised cards, a grown result panel
}

// The rules and overview window, made when first asked for: the start does not wait for it.
RulesWindow& MainWindow::rulesWindowMade() {
    if (rules_ == nullptr) {
        rules_ = new RulesWindow(this);
        rules_->setScale(layout_.scale());
    }
    return *rules_;
}

void MainWindow::chooseStartScale() { menus_->chooseStartScale(*this); }

QAction* MainWindow::action(const QString& name) const { return findChild<QAction*>(name); }

void MainWindow::refresh() {
    preselectBid();
    const TableState& s = table_.state();
    if (keeper_ && !keeper_->keepIfChanged() && !gameNotKeptSaid_) {
        gameNotKeptSaid_ = true;
        setNotice(QString::fromUtf8(kGameNotKept));
    }
    if (record_ && record_->notKept() && !recordNotKeptSaid_) {
        recordNotKeptSaid_ = true;
        setNotice(QString::fromUtf8(kRecordNotKept));
    }
    if (lastTrickShown_ && last_trick::watch(table_) != lastTrickFrom_) {
        lastTrickShown_ = false;  // the table has moved on: the trick in play is never hidden
    }
    const std::array<bool, 28> wasVisible = view_.showCards(s);
    motion_.follow(table_, wasVisible, lastTrickShown_, furniture_, layout_);

    ViewExtras extras;
    extras.seatToAct = table_.seatToAct();
    extras.personToPlay = table_.personToPlay();
    for (int k = 0; k < kHandSize; ++k) {
        const int slot = handSlot(4, k);
        extras.playable[std::size_t(k)] = table_.personMayClick(slot);
        if (extras.personToPlay && extras.refusedWhy.isEmpty()) {
            extras.refusedWhy = QString::fromStdString(personPlayRefusal(s, slot));
        }
    }
    // A hint lasts for the turn it was asked in: a card's for the card turn, a bid's while the
    // bid panel is on show.
    if (hint_.bidOption != 0 ? !s.shown.bidPanel : !extras.personToPlay) hint_ = {};
    if (!extras.personToPlay) refusal_.clear();
    extras.hint = hint_;
    extras.refusal = refusal_;
    extras.passed = passes_.passed();
    if (lastTrickShown_ && table_.lastTrick().winner != 0) extras.lastTrick = &table_.lastTrick();
    extras.picturesPrompt = directory_.promptShown();
    extras.reviewable = table_.decisionRecord().reviewable() && !s.DemoMode;
    if (!notice_.isEmpty() &&
        (s.GameDisplay != noticeOver_ || table_.handsDealt() != noticeHand_)) {
        notice_.clear();
    }
    extras.notice = notice_;
    view_.showTable(s, extras);
    menus_->showMarks(s);
}

void MainWindow::showHint() {
    if (table_.state().shown.bidPanel) {
        showBidHint();
        return;
    }
    ShownHint hint = hintFor(table_);
    if (hint.slot == 0) return;
    hint_ = std::move(hint);
    refresh();
}

// Options > Review the Hand, or the result panel's "Review": the last hand the person played,
// reviewed away from the event loop.
void MainWindow::showReview() {
    if (!table_.decisionRecord().reviewable() || table_.state().DemoMode) return;
    if (review_ == nullptr) review_ = new HandReviewWindow(host_, this);
    review_->setScale(layout_.scale());
    review_->review(table_.decisionRecord());
}

void MainWindow::showLastTrick(bool shown) {
    if (shown == lastTrickShown_) return;
    motion_.cards().settle();
    lastTrickShown_ = shown;
    lastTrickFrom_ = last_trick::watch(table_);
    refresh();
}

// Returns whether the key meant something here.
bool MainWindow::keyPressed(int key) {
    const KeyCommand command = commandForKey(table_.state(), key);
    if (command.kind == KeyCommand::Kind::Unused) return false;
    carryOut(command);
    return true;
}

void MainWindow::carryOut(const KeyCommand& command) {
    using Kind = KeyCommand::Kind;
    switch (command.kind) {
        case Kind::Unused:
        case Kind::Nothing: break;
        case Kind::SelectBid: table_.selectBidOption(command.value); break;
        case Kind::SelectTrump: table_.selectTrump(command.value); break;
        case Kind::Ok: table_.okClicked(command.value); break;
        case Kind::PlayCard: playCardAt(command.value); break;
        case Kind::StartGame: table_.startGameClicked(); break;
        case Kind::Hint: showHint(); break;
        case Kind::ShowLastTrick: showLastTrick(true); break;  // for as long as the key is held
    }
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    dismissAnnouncementOn(watched, event);
    QLabel* messageLine = furniture_.messageLine;
    QLineEdit* locationText = furniture_.locationText;
    if (event->type() == QEvent::MouseButtonPress) {
        if (watched == furniture_.tableArea) {
            table_.tableAreaClicked();
            refresh();
            return true;
        }
        if (watched == furniture_.aboutText) {
            furniture_.aboutText->hide();
            return true;
        }
        if (watched == messageLine) {
            showLastTrick(true);  // for as long as the button is held
            return true;
        }
    }
    if (event->type() == QEvent::MouseButtonRelease && watched == messageLine) {
        showLastTrick(false);
        return true;
    }
    if (event->type() == QEvent::KeyRelease) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_L && !key->isAutoRepeat() && lastTrickShown_) {
            showLastTrick(false);
            return true;
        }
    }
    // The table's keys work wherever the focus is in this window, except while a location
    // is being typed into the prompt on show.
    if (event->type() == QEvent::KeyPress && !host_.openMessage()) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool typing =
            locationText->isVisible() && (watched == locationText || locationText->hasFocus());
        auto* target = qobject_cast<QWidget*>(watched);
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
        if (!typing && target && target->window() == this && modifiers == Qt::NoModifier) {
            if (key->isAutoRepeat()) return true;  // a held key acts once
            // Enter on the focused "Review" reviews the hand, where the table's Enter would
            // deal the next one and so end the hand to be reviewed.
            const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
            if (enter && target == furniture_.reviewButton) {
                showReview();
                return true;
            }
            if (keyPressed(key->key())) {
                refresh();
                return true;
            }
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// A key pressed or a click anywhere ends an announcement on show, and then does what it
// does: nothing waits for the announcement to go. A key or click that its widget leaves to its
// parent comes by again for the parent: it ended one announcement already, not the next.
void MainWindow::dismissAnnouncementOn(QObject* watched, const QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress:
            if (static_cast<const QKeyEvent*>(event)->isAutoRepeat()) return;  // a key held
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: break;
        default: return;
    }
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget == nullptr) return;
    const bool passedUp = event == dismissedBy_.event && dismissedBy_.widget &&
                          dismissedBy_.widget != widget &&
                          widget->isAncestorOf(dismissedBy_.widget);
    if (passedUp) {
        dismissedBy_.widget = widget;
        return;
    }
    if (!host_.announcing()) return;
    dismissedBy_ = {event, widget};
    host_.dismissAnnouncement();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (host_.shuttingDown()) {
        if (rules_) rules_->close();
        if (statistics_) statistics_->close();
        if (review_) review_->close();
        event->accept();
        return;
    }
    event->ignore();
    host_.dismissAnnouncement();
    table_.closeBoxClicked();
}

}  // namespace varnel
