#pragma once

#include <QMainWindow>
#include <QPointer>
#include <memory>

#include "ui/card_pictures.h"
#include "ui/last_trick_view.h"
#include "ui/passes_seen.h"
#include "ui/placements.h"
#include "ui/shown_hint.h"
#include "ui/table_furniture.h"
#include "ui/table_view.h"
#include "ui/trick_motion.h"

class QAction;
class QEvent;

namespace varnel {

class CardDirectory;
class GameKeeper;
class GameRecord;
class HandReviewWindow;
class NetworkPart;
class StatisticsWindow;
class QtHost;
class RulesWindow;
class Table;
class WindowMenus;
struct KeyCommand;

// The card table, "5 POINT VARNEL": a front end of the table. It builds the furniture and the
// menus, passes every click, key and menu command to the table, and has the view draw the
// table state after each; it holds no game facts of its own. Its part in the game's life (the
// start, the game kept, a new game, the statistics) is in window_game.cpp.
class MainWindow final : public QMainWindow {
    Q_OBJECT
public:
    MainWindow(Table& table, QtHost& host, CardDirectory& directory);
    ~MainWindow() override;

    // Keeps the game in progress in `directory` (from the next start() on): it comes back
    // after the window closes, a crash or a power cut; and records every hand and game there
    // for File > Statistics. With `keepGame` false (another copy of the game keeps it) only the
    // hands are recorded, and the start says that the game is not kept.
    void keepGameIn(const QString& directory, bool keepGame = true);
    // Another copy of the game was started: this window comes to the front.
    void comeToFront();
    // Opens the record now, unless it is open. The program calls it once its first picture is
    // on the screen; until then (or without it) the record opens when a hand is scored or the
    // statistics are asked for.
    void openRecord();
    // The statistics window once opened (File > Statistics), else null.
    StatisticsWindow* statisticsWindow() const { return statistics_; }

    // Program start: finds the card pictures, gives the table its first values and puts
    // the card back on the hand slots; then takes up the game kept, if any.
    void start();

    // Redraws everything from the table state.
    void refresh();

    // Draws the whole table `scale` times its size (1.0: as laid out).
    void setScale(double scale);
    // The scale to start with: the one kept in the settings when it fits the screen, else the
    // largest that fits.
    void chooseStartScale();
    const Placements& placements() const { return layout_; }

    // For the tests: the widgets a person clicks.
    CardSlot* slot(int n) const { return furniture_.slot(n); }
    QPushButton* startButton() const { return furniture_.startButton; }
    QPushButton* okButton(int which) const { return furniture_.ok[std::size_t(which)]; }
    QRadioButton* bidOption(int option) const {
        return furniture_.bidOptions[std::size_t(option - 2)];
    }
    QRadioButton* suitOption(int suit) const {
        return furniture_.suitOptions[std::size_t(suit - 1)];
    }
    QRadioButton* backChoice(int choice) const {
        return furniture_.backChoices[std::size_t(choice - 1)];
    }
    QPushButton* changeButton() const { return furniture_.changeButton; }
    QPushButton* locationButton() const { return furniture_.locationButton; }
    QLineEdit* locationText() const { return furniture_.locationText; }
    QGroupBox* cardBackPanel() const { return furniture_.cardBackPanel; }
    QLabel* aboutText() const { return furniture_.aboutText; }
    QFrame* tableArea() const { return furniture_.tableArea; }
    QLabel* messageLine() const { return furniture_.messageLine; }
    AnnouncementStrip* announcement() const { return furniture_.announcement; }
    QAction* action(const QString& name) const;
    // The rules and overview window once asked for (Rules > Game Rules or Overview), else null.
    RulesWindow* rulesWindow() const { return rules_; }
    // The review of the last hand once asked for (Options > Review the Hand), else null.
    HandReviewWindow* reviewWindow() const { return review_; }
    QPushButton* reviewButton() const { return furniture_.reviewButton; }
    CardPictures& pictures() { return pictures_; }
    const CardMotion& motion() const { return motion_.cards(); }
    // The last trick is on show in the trick places (key L or the mouse button held on the
    // message line, until the table moves on).
    bool lastTrickShown() const { return lastTrickShown_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void connectFurniture();
    void confirmPromptLocation();
    void showWindowMessage(const QString& text);
    bool keyPressed(int key);
    void carryOut(const KeyCommand& command);
    RulesWindow& rulesWindowMade();
    void showHint();
    void showBidHint();
    void preselectBid();
    void playCardAt(int slot);
    void showReview();
    void showLastTrick(bool shown);
    void dismissAnnouncementOn(QObject* watched, const QEvent* event);
    void sayNotKept();
    // A word of the window's own on the message line, until the game puts its next there or
    // deals the next hand.
    void say(const QString& text);
    void setNotice(const QString& text);
    void startTable();
    void askNewGame();
    void newGame();
    void showStatistics();
    void hostTable();
    void joinTable();
    NetworkPart* networkPart();

    Table& table_;
    QtHost& host_;
    CardDirectory& directory_;
    CardPictures pictures_;
    Placements layout_;
    TableFurniture furniture_;
    TableView view_{furniture_, layout_, pictures_};
    TrickMotion motion_;
    WindowMenus* menus_ = nullptr;
    RulesWindow* rules_ = nullptr;
    HandReviewWindow* review_ = nullptr;
    bool lastTrickShown_ = false;      // the last trick is on show in the trick places
    last_trick::Watch lastTrickFrom_;  // the table as it was when the last trick was asked for
    ShownHint hint_;                   // a hint on show, for the turn it was asked in
    int bidHintsAsked_ = 0;            // the expert's bid hints asked: only the last is shown
    QString refusal_;                  // why the card clicked may not be played, for the turn
    PassesSeen passes_;                // who passed in the bidding round on show
    // A word of the window's own on the message line, until the game puts its next there.
    QString notice_;
    std::string noticeOver_;  // the game's message line when the notice came
    int noticeHand_ = 0;      // the hands dealt when it came: the next deal ends it too
    bool notKeptSaid_ = false;
    bool gameNotKeptSaid_ = false;
    bool recordNotKeptSaid_ = false;
    bool keptElsewhere_ = false;  // another copy of the game keeps it
    std::unique_ptr<GameKeeper> keeper_;
    std::unique_ptr<GameRecord> record_;
    StatisticsWindow* statistics_ = nullptr;
    struct Dismissal {
        const QEvent* event = nullptr;
        QPointer<QWidget> widget;  // the last widget the event came to
    } dismissedBy_;                // the key or click that last ended an announcement
};

}  // namespace varnel
