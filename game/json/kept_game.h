#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "game/base/table_state.h"
#include "game/flow/journal.h"

namespace varnel {

// The game in progress as the program keeps it between runs: the journal of its hand and the
// table as it stood when kept, in JSON, with a format version. The table states are written
// in the table state's JSON form (the probe's), with what the table had on show beside them.
inline constexpr int kKeptGameVersion = 1;

// A kept game that cannot be read: not JSON, another format, a newer version, a value out of
// range. The message says what.
class KeptGameError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct KeptGame {
    Journal journal;
    TableState now;  // the table when it was kept: the journal played again must give it
};

std::string keptGameText(const Journal& journal, const TableState& now);
// Reads a kept game; throws KeptGameError for anything but a well-formed one of this version.
KeptGame readKeptGame(std::string_view text);

class Table;

// Reads a kept game and plays its hand again on `table`, as the program does at start: gives
// what is wrong with it, or "" once the table stands where the game was kept (the same game
// at the same point, checked). After a refusal the table is to start afresh.
std::string restoreKeptGame(Table& table, std::string_view text);
// The same for a kept game already read.
std::string restoreKeptGame(Table& table, const KeptGame& kept);

// Whether two tables are the same game at the same point: the table state's JSON forms and
// what they have on show, leaving out where the card pictures are (each run finds its own).
bool sameGame(const TableState& a, const TableState& b);

}  // namespace varnel
