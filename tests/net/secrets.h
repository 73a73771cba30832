#pragma once

#include <set>
#include <string>
#include <string_view>

#include "game/base/table_state.h"

namespace varnel::net::testing {

// The cards other seats hold that `seat` has not seen: every card of another seat's hand list
// not yet played. A person's played card stays in its hand list: it is then on the table or
// in a trick won. After the hand the lists hold the score's worksheet, not cards.
inline std::set<std::string> hiddenFrom(const TableState& s, int seat) {
    std::set<std::string> played;
    for (const ShortText& card : s.PlayPile) played.emplace(card.view());
    for (int team = 1; team <= 2; ++team) {
        for (const ShortText& card : s.WinPlays[team]) played.emplace(card.view());
    }
    std::set<std::string> hidden;
    for (int other = 1; other <= 4; ++other) {
        if (other == seat) continue;
        for (const ShortText& card : s.List2[other]) {
            const std::string code(card.view());
            if (code.empty() || played.count(code) != 0 ||
                std::string_view("hdcs").find(code.back()) == std::string_view::npos) {
                continue;
            }
            hidden.insert(code);
        }
    }
    return hidden;
}

}  // namespace varnel::net::testing
