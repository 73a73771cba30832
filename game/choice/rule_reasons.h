#pragma once

#include <string_view>

namespace varnel {

// Why the card choice plays a card, in words a player understands: one sentence for every
// rule code (a code of its own where it says more than its family, else its family's).
// "" for a code the card choice never writes.
std::string_view reasonFor(int ruleCode);

}  // namespace varnel
