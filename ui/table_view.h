#pragma once

#include <QtGlobal>
#include <array>

class QLabel;

#include "game/base/table_state.h"
#include "game/flow/flow.h"
#include "ui/shown_hint.h"

namespace varnel {

class CardPictures;
class Placements;
struct TableFurniture;

// What the window shows beyond the table state.
struct ViewExtras {
    int seatToAct = 0;          // its name plate lit; 0: nobody's
    bool personToPlay = false;  // the person's playable cards stand raised
    // Hand slots 19..24 (at [slot - 19]) whose card a click would play now.
    std::array<bool, 6> playable{};
    ShownHint hint;  // raised highest, its reason on the message line
    // Why the person's card just clicked may not be played, on the message line while the turn
    // lasts.
    QString refusal;
    QString refusedWhy;  // why the cards that may not be played are refused, for a screen reader
    std::array<bool, 4> passed{};  // seat p passed in the round on show (at [p - 1]): "Pass"
    const Flow::LastTrick* lastTrick = nullptr;  // on show in the trick places when set
    bool picturesPrompt = false;                 // the prompt for the card pictures' location
    bool reviewable = false;  // the hand scored may be reviewed: the result panel's "Review"
    QString notice;           // the window's own word on the message line, until the game's next
    // The seats drawn at places 1 and 3 are of Team 2 (a table turned for a seat of Team 1).
    bool teamsSwapped = false;
};

// The view: draws the table state and the extras on the furniture, and nothing else. It
// changes a widget only where what it shows differs, so a redraw of an unchanged table is
// cheap and raises no signals.
class TableView {
public:
    TableView(TableFurniture& furniture, Placements& layout, CardPictures& pictures)
        : f_(furniture), layout_(layout), pictures_(pictures) {}

    // The 28 card slots, each with its picture and shown or hidden as the table state has it.
    // Returns each slot's visibility before (slot n at [n - 1]), for the motion.
    std::array<bool, 28> showCards(const TableState& state);
    // Everything else: the scores, the bids, the name plates, the panels and their choices,
    // the raised cards, the tips, the message line and the spoken names.
    void showTable(const TableState& state, const ViewExtras& extras);

private:
    void showTurn(const ViewExtras& extras);
    void showTrickCards(const TableState& state);
    void showGameEnd(const TableState& state);
    void showMessage(const QString& text);
    void setFittedText(QLabel* label, const QString& text);
    void showPicturesPrompt(bool shown);
    void showBackPictures(const QString& cardsDir);

    TableFurniture& f_;
    Placements& layout_;
    CardPictures& pictures_;
    std::array<qint64, 6> backPictures_{};  // the pictures on show beside the back choices
};

}  // namespace varnel
