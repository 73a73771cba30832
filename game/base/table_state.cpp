#include "game/base/table_state.h"

#include "game/base/cards.h"

namespace varnel {

TableState::TableState() {
    for (int p = 1; p <= kPlayers; ++p) Command1[p] = "Player " + std::to_string(p);
    // At program start the hand slots show the built-in back; the trick slots are hidden.
    for (int slot = 1; slot <= 24; ++slot) Image1[slot].visible = true;
    personSeat[4] = true;
}

int dealerByCaption(const TableState& state) {
    for (int p = 1; p <= kPlayers; ++p) {
        if (state.Command1[p] == "DEALER") return p;
    }
    return 0;
}

char trumpLetterOf(const TableState& state) {
    return state.TrumpLetter.empty() ? '\0' : lowerLetter(state.TrumpLetter.front());
}

}  // namespace varnel
