/*
 * Snapshots what the table shows, so a last-trick view can end once the table moves on; draws that
 * trick's cards into the four trick slots and words its winner for the message line.
 */
#include "ui/last_trick_view.h"

#include "game/base/cards.h"
#include "game/flow/table.h"
#include "ui/card_pictures.h"
#include "ui/card_slot.h"
#include "ui/table_furniture.h"

namespace varnel::last_trick {

Watch watch(const Table& table) {
    Watch w;
    for (int n = 1; n <= 28; ++n) {
        // Image1 counts slots from 1, so slot n is stored at shown[n - 1].
        w.shown[static_cast<std::size_t>(n - 1)] = table.state().Image1[n].visible;
    }
    w.last = table.lastTrick();
    w.message = table.messageOpen();
    return w;
}

void show(const Flow::LastTrick& last, const QString& cardsDir, const TableFurniture& f,
          CardPictures& pictures) {
    for (int p = 1; p <= kPlayers; ++p) {
        const QString name = QString::fromStdString(last.cards[static_cast<std::size_t>(p)].str());
        CardSlot* place = f.slot(trickSlot(p));
        place->show(name, pictures.picture(cardsDir, name));
        // An empty card name hides its slot.
        place->setVisible(!name.isEmpty());
        place->raise();
    }
}

QString line(const Flow::LastTrick& last) {
    return QStringLiteral("Player %1 took the last trick").arg(last.winner);
}

}  // namespace varnel::last_trick
