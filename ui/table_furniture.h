#pragma once

#include <QColor>
#include <array>

class QButtonGroup;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QWidget;

namespace varnel {

class AnnouncementStrip;
class GameEndBand;
class CardSlot;
class Placements;

// The table's furniture: every widget of the window's client area, built once and placed in
// `Placements`. The struct only points at them; the window owns them through Qt's parents.
// Nothing here is connected: the window wires the clicks to the table, and the view draws the
// table state on them.
struct TableFurniture {
    std::array<CardSlot*, 28> cardSlots{};  // slot n at [n - 1]: hands 1..24, the trick 25..28
    std::array<QListWidget*, 2> scoreLines{}, totals{}, gamesWon{};
    std::array<QLabel*, 2> gamePoints{}, bidderAndTrump{}, resultLines{};
    std::array<QLabel*, 4> bids{};
    std::array<QPushButton*, 4> playerPlates{};
    std::array<QLabel*, 4> teamLabels{};  // "Team 1" / "Team 2" beside each plate
    QLabel* messageLine = nullptr;
    QLabel* prompt = nullptr;
    QLabel* aboutText = nullptr;
    QPushButton* startButton = nullptr;
    QFrame* tableArea = nullptr;
    QFrame* bidPanel = nullptr;
    QFrame* trumpPanel = nullptr;
    QFrame* resultPanel = nullptr;
    QGroupBox* cardBackPanel = nullptr;
    std::array<QRadioButton*, 5> bidOptions{};  // "Bid 2" .. "Bid 5", "Pass"
    std::array<QRadioButton*, 4> suitOptions{};
    std::array<QRadioButton*, 6> backChoices{};
    QButtonGroup* bidGroup = nullptr;     // ids 2..5 and kPassOption
    QButtonGroup* suitGroup = nullptr;    // ids 1..4
    QButtonGroup* backGroup = nullptr;    // ids 1..6
    std::array<QPushButton*, 3> ok{};     // the bid dialog's and the trump dialog's "Ok", "Deal"
    QPushButton* reviewButton = nullptr;  // the result panel's "Review", beside "Deal"
    QPushButton* locationButton = nullptr;
    QLineEdit* locationText = nullptr;
    QPushButton* changeButton = nullptr;
    QLabel* gameEndLine = nullptr;
    GameEndBand* gameEndBand = nullptr;         // the end of a game on the table, with gameEndLine
    AnnouncementStrip* announcement = nullptr;  // the messages announced on the table

    CardSlot* slot(int n) const { return cardSlots[static_cast<std::size_t>(n - 1)]; }
};

// Builds the furniture into `client`, each widget at its place in `layout`, the panels hidden.
TableFurniture furnishTable(Placements& layout, QWidget* client);

// Fills `widget`'s background (and its buttons' and entries') with `background`, its text
// drawn in `text`.
void paint(QWidget* widget, const QColor& background, const QColor& text = Qt::black);

}  // namespace varnel
