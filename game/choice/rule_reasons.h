#pragma once

#include <string_view>

#include "game/base/table_state.h"

namespace varnel {

// Why the card choice plays a card, in words a player understands: one sentence for every
// rule code, true of the situation in which the rule mostly fires. "" for a code the card
// choice never writes. Every sentence is short enough for the message line's one line.
std::string_view reasonFor(int ruleCode);

// The same for one decision at the table, where the situation is known: `before` is the
// table as `seat` chose from it (the seat's hand list holding just the cards it still holds,
// the trick without its card), `card` the card its rule `ruleCode` chose. Many rules fire in
// situations that need different words (a low trump goes to the partner's trick to save it,
// or under an opponent's trump it cannot beat), so the sentence is chosen from what the card
// does in the trick: whom the trick belongs to, whether the card takes it, which point cards
// are at stake. "" for a code the card choice never writes. Changes nothing.
std::string_view reasonFor(int ruleCode, const TableState& before, int seat, std::string_view card);

}  // namespace varnel
