#pragma once

#include <QString>
#include <cstddef>

#include "game/base/table_state.h"

namespace varnel {

class Table;

// Keeps the game in progress in "game.json" of a directory (the user's data directory,
// ~/.local/share/varnel), so that closing the window, a crash or a power cut loses nothing:
// whenever the table has changed (a card dealt, a bid, a panel, trump, the draw, a card played,
// the score; not the prompt's blinking) the hand's journal and the table are written whole or
// not at all. At start the kept
// game comes back; a file that cannot be read is never trusted and never deleted, but moved
// aside. The demo is not kept.
class GameKeeper {
public:
    GameKeeper(Table& table, QString directory);

    // What the start found.
    enum class Found {
        Nothing,    // no kept game, or one that was over
        Resumed,    // the table stands where the game was kept
        MovedAside  // a kept game that could not be read, now game.json.bad-<time>
    };
    // Reads the kept game and plays its hand again on the table. After MovedAside the table
    // is to start afresh.
    Found restore();
    // Writes the game when the table has changed since the last write. False when the file
    // could not be written (it is then as it was).
    bool keepIfChanged();
    // A new game: the kept one goes.
    void forget();

    QString path() const;
    // Where the last file that could not be read was moved.
    const QString& movedTo() const { return movedTo_; }

private:
    void moveAside();
    static TableState worthKeeping(const TableState& state);

    Table& table_;
    QString directory_;
    QString movedTo_;
    TableState kept_;  // the table as last written or taken up
    // The journal's length and beginning when the table was last compared.
    std::size_t keptEvents_ = 0;
    double keptStart_ = -1.0;
};

}  // namespace varnel
