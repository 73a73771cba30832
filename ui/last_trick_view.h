#pragma once

#include <QString>
#include <array>

#include "game/flow/flow.h"

namespace varnel {

class CardPictures;
class Table;
struct TableFurniture;

// The last complete trick, on show while the person asks for it (key L or the mouse button
// held on the message line): its cards in the trick places over the table as it is, and its
// winner on the message line. The table's own drawing returns when it is no longer asked for,
// and the moment the table moves on, so that the trick in play is never hidden.
namespace last_trick {

// What the view watches: when any of it changes, the table has moved on (a card played, a
// trick cleared or completed, a new deal, a message box) and the view ends.
struct Watch {
    std::array<bool, 28> shown{};  // each slot's visibility, slot n at [n - 1]
    Flow::LastTrick last;
    bool message = false;

    friend bool operator==(const Watch&, const Watch&) = default;
};
Watch watch(const Table& table);

// Draws `last`'s cards in the trick places, above everything else in the table area; touches
// the four trick slots only.
void show(const Flow::LastTrick& last, const QString& cardsDir, const TableFurniture& furniture,
          CardPictures& pictures);

// The message line while the last trick is on show: "Player 2 took the last trick".
QString line(const Flow::LastTrick& last);

}  // namespace last_trick
}  // namespace varnel
