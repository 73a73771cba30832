// The window's part in the game's life: its start (the pictures, the first values, the game
// kept from the last run), a new game, the record and its window, the tables over the network,
// and the window's own words on the message line and in its boxes.
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>

#include "game/flow/table.h"
#include "ui/card_directory.h"
#include "ui/game_keeper.h"
#include "ui/game_record.h"
#include "ui/game_title.h"
#include "ui/main_window.h"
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
