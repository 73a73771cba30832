#pragma once

#include "game/expert/deal_cards.h"

namespace varnel::expert {

// The set of the card codes of a list ("14h", "10d", ...).
template <class Codes>
CardSet cardSetOf(const Codes& codes) {
    CardSet set = 0;
    for (const auto& code : codes) set |= bitOf(cardOfCode(code));
    return set;
}

}  // namespace varnel::expert
