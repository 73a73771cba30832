#pragma once

#include <QString>

#include "game/flow/flow.h"

namespace varnel {

class CardPictures;
struct TableFurniture;

// The last complete trick, on show while the person asks for it (key L held, or the message
// line pressed): its cards in the trick places over the table as it is, and its winner on the
// message line. The table's own drawing returns when it is no longer asked for.
namespace last_trick {

// Draws `last`'s cards in the trick places, above everything else in the table area.
void show(const Flow::LastTrick& last, const QString& cardsDir, const TableFurniture& furniture,
          CardPictures& pictures);

// The message line while the last trick is on show: "Player 2 took the last trick".
QString line(const Flow::LastTrick& last);

}  // namespace last_trick
}  // namespace varnel
