#pragma once

#include "game/base/table_state.h"

namespace varnel {

// What a key of the table asks for. The window carries it out; this holds no widget.
struct KeyCommand {
    enum class Kind {
        Unused,         // not a key of the table here: it goes on to the focused widget
        Nothing,        // a key of the table that has nothing to do now
        SelectBid,      // value: 2..5 or kPassOption
        SelectTrump,    // value: the suit, 1..4
        Ok,             // value: 0 the bid dialog's, 1 the trump dialog's, 2 "Deal"
        PlayCard,       // value: the hand slot, 19..24
        StartGame,      // "Start Game"
        Hint,           // the hint for the person's turn
        ShowLastTrick,  // the last trick, for as long as the key is held
    };
    Kind kind = Kind::Unused;
    int value = 0;

    friend bool operator==(const KeyCommand&, const KeyCommand&) = default;
};

// The keys of the table (`key` a Qt::Key), so that a person who never touches the mouse can
// play whole games:
//   bid dialog:   2 3 4 5 and P choose "Bid 2" .. "Pass", arrows move the choice, Enter is Ok
//   trump dialog: H D C S choose the suit, arrows move the choice, Enter is Ok
//   otherwise:    1 to 6 play the first to sixth card still held, H asks for the hint, L shows
//                 the last trick, Enter presses "Deal" or "Start Game"
// At a table where a bid must be above the high bid, `lowestBid` is the lowest bid the dialog
// offers: the keys of lower bids do nothing and the arrows pass over them.
KeyCommand commandForKey(const TableState& state, int key, int lowestBid = 2);

}  // namespace varnel
