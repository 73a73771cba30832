/*
 * Builds the window's menu bar and routes each menu command either to the table or out as a
 * signal. The constructor forwards ViewMenus' signals as its own, then builds the menus in order:
 * File, Options, View, Game Rules, About. Commands that change the table emit tableChanged
 * afterwards so the window redraws. The check marks are later set again by showMarks, which finds
 * actions by the object names given when they were created. The scale and announce calls at the
 * end pass straight to ViewMenus.
 */
#include "ui/window_menus.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>

#include "game/flow/table.h"
#include "ui/card_motion.h"
#include "ui/view_menus.h"
#include "ui/view_scale.h"

namespace varnel {
namespace {

// The object name is what showMarks passes to findChild, so any name it looks up must stay unique
// within the bar.
QAction* addAction(QMenu* menu, const QString& caption, const QString& name) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(name);
    return action;
}

}  // namespace

// configDir_ is declared before own_, so it gets its copy of configDir before the path is moved
// into ViewMenus.
WindowMenus::WindowMenus(QMenuBar* bar, Table& table, CardMotion& motion, const Placements& layout,
                         QString configDir)
    : QObject(bar),
      bar_(bar),
      table_(table),
      motion_(motion),
      configDir_(configDir),
      own_(new ViewMenus(bar, layout, std::move(configDir))) {
    // Signal-to-signal connections let the window listen only to WindowMenus, whichever object a
    // command's menu item belongs to.
    connect(own_, &ViewMenus::hintAsked, this, &WindowMenus::hintAsked);
    connect(own_, &ViewMenus::reviewAsked, this, &WindowMenus::reviewAsked);
    connect(own_, &ViewMenus::scaleAsked, this, &WindowMenus::scaleAsked);
    connect(own_, &ViewMenus::announceSwitched, this, &WindowMenus::announceSwitched);
    connect(own_, &ViewMenus::settingNotKept, this, &WindowMenus::settingNotKept);
    // The order of these calls is the order of the menus on the bar, with the View menu placed
    // between Options and Game Rules.
    buildFileMenu();
    buildOptionsMenu();
    own_->addViewMenu();
    buildRulesMenus();
}

void WindowMenus::buildFileMenu() {
    QMenu* file = bar_->addMenu(QStringLiteral("&File"));
    connect(addAction(file, QStringLiteral("&New Game"), QStringLiteral("newGame")),
            &QAction::triggered, this, &WindowMenus::newGameAsked);
    connect(addAction(file, QStringLiteral("&Statistics"), QStringLiteral("statistics")),
            &QAction::triggered, this, &WindowMenus::statisticsAsked);
    connect(addAction(file, QStringLiteral("&Host a Table…"), QStringLiteral("hostTable")),
            &QAction::triggered, this, &WindowMenus::hostAsked);
    connect(addAction(file, QStringLiteral("&Join a Table…"), QStringLiteral("joinTable")),
            &QAction::triggered, this, &WindowMenus::joinAsked);
    // Redeal and Exit act on the table at once; tableChanged follows so the new state is drawn.
    connect(addAction(file, QStringLiteral("&Redeal"), QStringLiteral("redeal")),
            &QAction::triggered, this, [this] {
                table_.redeal();
                emit tableChanged();
            });
    connect(addAction(file, QStringLiteral("&Exit"), QStringLiteral("exit")), &QAction::triggered,
            this, [this] {
                table_.exitCommand();
                emit tableChanged();
            });
}

void WindowMenus::buildOptionsMenu() {
    QMenu* options = bar_->addMenu(QStringLiteral("&Options"));
    QAction* showAll =
        addAction(options, QStringLiteral("Show &All Cards"), QStringLiteral("showAllCards"));
    // Qt flips the mark itself on a click, but showMarks sets it again from the table's state, so
    // the mark follows the table rather than the click.
    showAll->setCheckable(true);
    connect(showAll, &QAction::triggered, this, [this] {
        table_.showAllCards();
        emit tableChanged();
    });
    QAction* demo = addAction(options, QStringLiteral("Game &Demo"), QStringLiteral("gameDemo"));
    demo->setCheckable(true);
    connect(demo, &QAction::triggered, this, [this] {
        table_.gameDemo();
        emit tableChanged();
    });
    // Hint and Review sit between Game Demo and Animate Cards in the Options menu.
    own_->addHint(options);
    // The last hand's review, once the hand is scored (showMarks enables it).
    own_->addReview(options);
    QAction* animate =
        addAction(options, QStringLiteral("A&nimate Cards"), QStringLiteral("animateCards"));
    animate->setCheckable(true);
    // As the settings keep it, set before the toggle is connected: the setting is read once
    // and not written back.
    motion_.setEnabled(view::savedAnimate(configDir_));
    animate->setChecked(motion_.enabled());
    connect(animate, &QAction::toggled, this, [this](bool on) {
        motion_.setEnabled(on);
        // A failed save still leaves the motion switched for this run; only the setting is lost.
        if (!view::saveAnimate(configDir_, on)) emit settingNotKept();
    });
    own_->addAnnounce(options);
    connect(
        addAction(options, QStringLiteral("Card &Back Design"), QStringLiteral("cardBackDesign")),
        &QAction::triggered, this, &WindowMenus::cardBackPanelAsked);
    // Who plays the computer seats (and player 4 in the demo) for the rest of the run.
    QMenu* players = options->addMenu(QStringLiteral("Computer &Players"));
    players->setObjectName(QStringLiteral("computerPlayers"));
    // An action group is exclusive by default, so checking one player level unchecks the other.
    auto* playersGroup = new QActionGroup(players);
    for (const auto& [name, choice] : {std::pair{"Standard", ComputerPlayers::Standard},
                                       std::pair{"Expert", ComputerPlayers::Expert}}) {
        // For "Expert" this gives the caption "&Expert" and the object name
        // "computerPlayersExpert", the name showMarks looks up.
        QAction* pick = addAction(players, QLatin1Char('&') + QString::fromLatin1(name),
                                  QStringLiteral("computerPlayers") + QString::fromLatin1(name));
        pick->setCheckable(true);
        pick->setChecked(table_.computerPlayers() == choice);
        playersGroup->addAction(pick);
        // Unlike the other table commands, this one emits no tableChanged.
        connect(pick, &QAction::triggered, this,
                [this, choice] { table_.setComputerPlayers(choice); });
    }
}

void WindowMenus::buildRulesMenus() {
    QMenu* rules = bar_->addMenu(QStringLiteral("&Game Rules"));
    connect(addAction(rules, QStringLiteral("&View Game Rules"), QStringLiteral("viewRules")),
            &QAction::triggered, this, &WindowMenus::rulesAsked);
    connect(addAction(rules, QStringLiteral("Game &OverView"), QStringLiteral("overview")),
            &QAction::triggered, this, &WindowMenus::overviewAsked);

    QMenu* about = bar_->addMenu(QStringLiteral("&About"));
    connect(addAction(about, QStringLiteral("&About"), QStringLiteral("about")),
            &QAction::triggered, this, &WindowMenus::aboutAsked);
}

void WindowMenus::showMarks(const TableState& s) {
    // These two marks come from the state's shown flags, not from the table itself.
    bar_->findChild<QAction*>(QStringLiteral("showAllCards"))->setChecked(s.shown.showAllCardsMark);
    bar_->findChild<QAction*>(QStringLiteral("gameDemo"))->setChecked(s.shown.gameDemoMark);
    // The review is offered only when the decision record can be reviewed and the game is not in
    // demo mode.
    own_->setReviewable(table_.decisionRecord().reviewable() && !s.DemoMode);
    // A game taken up at start brings its computer players with it.
    const bool expert = table_.computerPlayers() == ComputerPlayers::Expert;
    bar_->findChild<QAction*>(QStringLiteral("computerPlayersExpert"))->setChecked(expert);
    bar_->findChild<QAction*>(QStringLiteral("computerPlayersStandard"))->setChecked(!expert);
}

// This and the remaining methods hand the call to ViewMenus, which owns the View menu and the
// scale.
bool WindowMenus::announceOnTable() const { return own_->announceOnTable(); }

void WindowMenus::zoomTo(double scale) { own_->zoomTo(scale); }

bool WindowMenus::showScale(double scale) { return own_->showScale(scale); }

void WindowMenus::chooseStartScale(const QWidget& window) { own_->chooseStartScale(window); }

void WindowMenus::offerFittingLevels() { own_->offerFittingLevels(); }

}  // namespace varnel
