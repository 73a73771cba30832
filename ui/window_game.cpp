// The window's part in the game's life: its start (the pictures, the first values, the game
// kept from the last run), a new game, the record and its window, the tables over the network,
// and the window's own words on the message line and in its boxes.
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <memory>

#include "game/base/random_source.h"
#include "game/expert/expert_bid.h"
#include "game/flow/table.h"
#include "game/rules/hand_valuation.h"
#include "game/rules/hint.h"
#include "game/rules/person_play.h"
#include "ui/card_directory.h"
#include "ui/game_keeper.h"
#include "ui/game_record.h"
#include "ui/game_title.h"
#include "ui/main_window.h"
#include "ui/qt_host.h"
#include "ui/question_box.h"
#include "ui/statistics_window.h"
#include "ui/trick_motion.h"
#include "ui/window_parts.h"

namespace varnel {

void MainWindow::keepGameIn(const QString& directory, bool keepGame) {
    if (keepGame) keeper_ = std::make_unique<GameKeeper>(table_, directory);
    keptElsewhere_ = !keepGame;
    table_.keepJournal();
    record_ = std::make_unique<GameRecord>(table_, directory);
    table_.addObserver(*record_);
}

void MainWindow::openRecord() {
    if (!record_) return;
    record_->openNow();
    refresh();  // a record that cannot be written now is said on the message line
}

void MainWindow::start() {
    if (table_.state().ExitRequested) return;
    directory_.openTest();
    startTable();
    if (!directory_.cardBackExists(QStringLiteral("b"))) {
        directory_.showPrompt();
        table_.setPictureDirectory(directory_.cardsDir().toStdString(),
                                   directory_.text2().toStdString());
        showWindowMessage(QString::fromUtf8(kDirectoryNotFound));
    }
    furniture_.locationText->setText(directory_.text2());
    if (directory_.locationNotKept()) sayNotKept();
    if (keeper_) {
        switch (keeper_->restore()) {
            case GameKeeper::Found::Resumed:
                // The game's pictures are where this run found them.
                table_.setPictureDirectory(directory_.cardsDir().toStdString(),
                                           directory_.text2().toStdString());
                break;
            case GameKeeper::Found::MovedAside:
                table_.reset();
                startTable();
                say(QString::fromUtf8(kKeptGameUnreadable));
                break;
            case GameKeeper::Found::Nothing: break;
        }
    }
    if (keptElsewhere_) say(QString::fromUtf8(kKeptElsewhere));
    refresh();
}

void MainWindow::comeToFront() {
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    show();
    raise();
    activateWindow();
    QApplication::alert(this);  // where the desktop keeps the focus where it is
}

// The table's first values: where its pictures are, the first dealer, the card backs.
void MainWindow::startTable() {
    table_.setPictureDirectory(directory_.cardsDir().toStdString(),
                               directory_.text2().toStdString());
    table_.programStart();
    if (directory_.cardBackExists(QStringLiteral("b"))) table_.showCardBacks();
}

// File > New Game: asked first while a game is under way.
void MainWindow::askNewGame() {
    if (table_.state().shown.startButton && !table_.handRunning()) {
        newGame();
        return;
    }
    askYesNo(this, gameTitle(), QString::fromUtf8(kNewGameQuestion), [this] { newGame(); });
}

// File > Statistics: the record's window, read afresh each time it is asked for. The window is
// a part of its own, loaded the first time.
void MainWindow::showStatistics() {
    if (!record_) return;
    if (statistics_ == nullptr) {
        QString error;
        StatisticsPart* part = parts::statistics(error);
        if (part == nullptr) {
            showWindowMessage(QStringLiteral("The statistics cannot be shown: %1").arg(error));
            return;
        }
        statistics_ = part->window(*record_, this);
    }
    statistics_->setScale(layout_.scale());
    statistics_->refresh();
    statistics_->show();
    statistics_->raise();
}

// File > "Host a Table…" and "Join a Table…": the tables over the network are a part of their
// own, loaded the first time either is asked for.
void MainWindow::hostTable() {
    if (NetworkPart* part = networkPart()) {
        part->hostTable(this,
                        {directory_.cardsDir(), layout_.scale(), directory_.configDirectory(), {}});
    }
}

void MainWindow::joinTable() {
    if (NetworkPart* part = networkPart()) {
        part->joinTable(this,
                        {directory_.cardsDir(), layout_.scale(), directory_.configDirectory(), {}});
    }
}

NetworkPart* MainWindow::networkPart() {
    QString error;
    NetworkPart* part = parts::network(error);
    if (part == nullptr) {
        showWindowMessage(
            QStringLiteral("Tables over the network cannot be opened: %1").arg(error));
    }
    return part;
}

void MainWindow::newGame() {
    if (keeper_) keeper_->forget();
    motion_.cards().settle();
    hint_ = {};
    passes_.forget();
    lastTrickShown_ = false;
    table_.reset();
    startTable();
    refresh();
}

void MainWindow::confirmPromptLocation() {
    const bool proper = directory_.confirm(furniture_.locationText->text());
    table_.setPictureDirectory(directory_.cardsDir().toStdString(),
                               directory_.text2().toStdString());
    furniture_.locationText->setText(directory_.text2());
    if (!proper) showWindowMessage(QString::fromUtf8(kNotProperFile));
    if (directory_.locationNotKept()) sayNotKept();
    refresh();
}

// The bid panel opens with the bid the hand is worth chosen: the game chooses a bid above the
// high bid itself; a hand worth no more than the high bid has the pass chosen here.
void MainWindow::preselectBid() {
    const TableState& s = table_.state();
    if (!s.shown.bidPanel || s.Option2 != 0 || s.DemoMode || table_.messageOpen() ||
        table_.replaying()) {
        return;
    }
    const BidHint hint = bidHintForPerson(s);
    if (hint.option != 0) table_.selectBidOption(hint.option);
}

// H at the bid panel: the bid hinted is chosen and its reason shown. With expert computer
// players the expert weighs the bid away from the event loop and its choice comes when done.
void MainWindow::showBidHint() {
    const TableState& s = table_.state();
    if (s.DemoMode) return;
    const int asked = ++bidHintsAsked_;
    const auto show = [this](ShownHint hint) {
        if (hint.bidOption == 0 || !table_.state().shown.bidPanel) return;
        table_.selectBidOption(hint.bidOption);
        hint_ = std::move(hint);
        refresh();
    };
    const auto& decisions = table_.decisionRecord().decisions;
    const bool expertHints = table_.computerPlayers() == ComputerPlayers::Expert;
    if (!expertHints || decisions.empty() || decisions.back().kind != expert::DecisionKind::Bid) {
        show(bidHintFor(table_));
        return;
    }
    const expert::PersonsDecision& bid = decisions.back();
    const int dealer = s.Deals == 0 ? 4 : s.Deals;
    const bool dealerFacingNoBid = dealer == 4 && highBid(s) == 0;
    auto advice = std::make_shared<expert::BidAdvice>();
    const auto work = [advice, view = expert::biddingViewOf(bid.before, 4, bid.bids)] {
        SeededRandom sampling(1);  // a hint asked twice gives the same bid
        *advice = expert::adviseBid(view, sampling);
    };
    const auto done = [window = QPointer<MainWindow>(this), asked, advice, dealerFacingNoBid,
                       show] {
        if (window && window->bidHintsAsked_ == asked) {
            show(expertBidHint(*advice, dealerFacingNoBid));
        }
    };
    if (!host_.compute(work, done)) done();
}

// A card clicked or keyed: played when it may be, else the message line says why not.
void MainWindow::playCardAt(int slot) {
    const std::string refusal = table_.personToPlay() && !table_.messageOpen()
                                    ? personPlayRefusal(table_.state(), slot)
                                    : std::string();
    table_.pictureClicked(slot);
    if (!refusal.empty()) refusal_ = QString::fromStdString(refusal);
}

void MainWindow::showWindowMessage(const QString& text) {
    auto* box = new QMessageBox(QMessageBox::NoIcon, gameTitle(), text, QMessageBox::Ok, this);
    box->setWindowModality(Qt::WindowModal);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

// A setting that could not be written holds for this run; the person is told once a run.
void MainWindow::sayNotKept() {
    if (notKeptSaid_) return;
    notKeptSaid_ = true;
    say(QString::fromUtf8(kSettingsNotKept));
}

void MainWindow::say(const QString& text) {
    setNotice(text);
    refresh();
}

void MainWindow::setNotice(const QString& text) {
    notice_ = text;
    noticeOver_ = table_.state().GameDisplay;
    noticeHand_ = table_.handsDealt();
}

}  // namespace varnel
