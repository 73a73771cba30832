#pragma once

#include <QMainWindow>
#include <array>

#include "ui/card_motion.h"
#include "ui/card_pictures.h"
#include "ui/placements.h"

class QAction;
class QButtonGroup;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace varnel {

class CardDirectory;
class CardSlot;
class QtHost;
class RulesWindow;
class Table;

// The card table, "5 POINT VARNEL": a front end of the table. It draws the table state and
// passes every click, key and menu command to the table; it holds no game facts of its own.
class MainWindow final : public QMainWindow {
    Q_OBJECT
public:
    MainWindow(Table& table, QtHost& host, CardDirectory& directory);
    ~MainWindow() override;

    // Program start: finds the card pictures, gives the table its first values and puts
    // the card back on the hand slots.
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
    CardSlot* slot(int n) const { return slots_[static_cast<std::size_t>(n - 1)]; }
    QPushButton* startButton() const { return startButton_; }
    QPushButton* okButton(int which) const;
    QRadioButton* bidOption(int option) const {
        return bidOptions_[static_cast<std::size_t>(option - 2)];
    }
    QRadioButton* suitOption(int suit) const {
        return suitOptions_[static_cast<std::size_t>(suit - 1)];
    }
    QRadioButton* backChoice(int choice) const {
        return backChoices_[static_cast<std::size_t>(choice - 1)];
    }
    QPushButton* changeButton() const { return changeButton_; }
    QPushButton* locationButton() const { return locationButton_; }
    QLineEdit* locationText() const { return locationText_; }
    QGroupBox* cardBackPanel() const { return cardBackPanel_; }
    QLabel* aboutText() const { return aboutText_; }
    QFrame* tableArea() const { return tableArea_; }
    QLabel* messageLine() const { return messageLine_; }
    QAction* action(const QString& name) const;
    RulesWindow* rulesWindow() const { return rules_; }
    CardPictures& pictures() { return pictures_; }
    const CardMotion& motion() const { return motion_; }
    // The last trick is on show in the trick places (key L held, or the message line pressed).
    bool lastTrickShown() const { return lastTrickShown_; }

    // How long a played card travels to the trick, and a finished trick toward its winner,
    // in seconds of the game's time; a gather ends this long before the table clears.
    static constexpr double kTravel = 0.25;
    static constexpr double kGather = 0.3;
    static constexpr double kGatherMargin = 0.05;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildScoreColumn(QWidget* client);
    void buildTableArea(QWidget* client);
    void buildPanels(QWidget* client);
    void buildMenus();
    void buildViewMenu();
    void zoomTo(double scale);
    // Draws the table at `scale` with its level checked in the View menu; whether the scale
    // changed.
    bool showScale(double scale);
    void confirmPromptLocation();
    void showWindowMessage(const QString& text);
    bool keyPressed(int key);
    bool personToPlay() const;
    void showHint();
    void showExpertHint();
    void showMessage(const QString& text);
    QString messageToShow() const;
    void refreshMotion(const std::array<bool, 28>& wasVisible);
    void refreshTurn();
    void refreshTrickTips();
    void refreshGameEnd();
    void refreshSpokenNames();
    void refreshLastTrick();
    void showLastTrick(bool shown);
    int heldCardSlot(int n) const;

    Table& table_;
    QtHost& host_;
    CardDirectory& directory_;
    CardPictures pictures_;
    Placements layout_;
    RulesWindow* rules_ = nullptr;

    std::array<CardSlot*, 28> slots_{};
    std::array<QListWidget*, 2> scoreLines_{}, totals_{}, gamesWon_{};
    std::array<QLabel*, 2> gamePoints_{}, bidderAndTrump_{}, resultLines_{};
    std::array<QLabel*, 4> bids_{};
    std::array<QPushButton*, 4> playerPlates_{};
    QLabel* messageLine_ = nullptr;
    QLabel* prompt_ = nullptr;
    QLabel* aboutText_ = nullptr;
    QPushButton* startButton_ = nullptr;
    QFrame* tableArea_ = nullptr;
    QFrame* bidPanel_ = nullptr;
    QFrame* trumpPanel_ = nullptr;
    QFrame* resultPanel_ = nullptr;
    QGroupBox* cardBackPanel_ = nullptr;
    std::array<QRadioButton*, 5> bidOptions_{};
    std::array<QRadioButton*, 4> suitOptions_{};
    std::array<QRadioButton*, 6> backChoices_{};
    QButtonGroup* bidGroup_ = nullptr;
    QButtonGroup* suitGroup_ = nullptr;
    QButtonGroup* backGroup_ = nullptr;
    std::array<QPushButton*, 3> ok_{};
    QPushButton* changeButton_ = nullptr;
    QPushButton* locationButton_ = nullptr;
    QLineEdit* locationText_ = nullptr;
    QLabel* gameEndLine_ = nullptr;
    CardMotion motion_;
    double gatheredFor_ = 0.0;     // the trick-clearing time a gather was started for
    bool lastTrickShown_ = false;  // the last trick is on show in the trick places
    // A hint on show: the hinted slot and its reason, for the turn it was asked in.
    struct ShownHint {
        int slot = 0;
        QString reason;
    } hint_;
};

}  // namespace varnel
