#pragma once

#include <QString>
#include <string_view>

#include "game/base/table_state.h"

namespace varnel {
struct TableFurniture;
}

// What a screen reader says for the table.
namespace varnel::spoken {

// "Ace of hearts", "ten of clubs", "Jack of diamonds"; "" for a text that is no card code.
QString card(std::string_view code);

// Names every card slot and score list of the table for a screen reader, and the message line
// after its text (announced when it changes). Touches the widgets' accessible names only.
void nameTable(const TableState& state, const TableFurniture& furniture);

}  // namespace varnel::spoken
