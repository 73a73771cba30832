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

// Names every card slot, score list, bid marker, name plate and line of text of the table for a
// screen reader, and the message line after its text (announced when it changes). A line that
// shows nothing is named for what it would show ("No message", a total of "0"). Touches the
// widgets' accessible names only.
void nameTable(const TableState& state, const TableFurniture& furniture);

// The object name that marks a name plate: a screen reader meets such a push button as a label,
// since pressing it does nothing. Set before the plate is first shown.
inline constexpr char kPlateName[] = "playerPlate";

// Makes screen readers meet the name plates as labels (once per program; before the furniture
// is built, so that no plate is ever offered as a button).
void installAccessibility();

}  // namespace varnel::spoken
