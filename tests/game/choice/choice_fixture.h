#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "game/base/cards.h"
#include "game/base/random_source.h"
#include "game/choice/choose_card.h"
#include "game/json/table_json.h"
#include "game/rules/suit_split.h"

namespace varnel::testing {

using Cards = std::vector<std::string>;

// A computer seat on turn in the middle of a hand: hearts trump (off-jack 11d), player p
// holding `hand`, the trick so far `trick` (led by the player that many seats before p), no
// trump played yet, the lowest trump played "14", no game points won. `extra` is a JSON
// object merged over that table; two keys of its own: "trump" (a suit letter) names another
// trump suit, "out" lists the trump ranks already played (0 for the off-jack, which marks 11
// as well). The suit split for p has been made.
inline TableState seat(int p, const Cards& hand, const Cards& trick,
                       std::string_view extra = "{}") {
    using nlohmann::json;
    json patch = json::parse(extra);
    const char trump = patch.contains("trump") ? patch["trump"].get<std::string>()[0] : 'h';
    const int trumpIndex = suitIndexOf(trump);
    json trumpPlay = json::array();
    for (int r = 0; r < 16; ++r) trumpPlay.push_back("");
    if (patch.contains("out")) {
        for (int r : patch["out"]) {
            trumpPlay[static_cast<std::size_t>(r)] = std::to_string(r);
            if (r == 0) trumpPlay[11] = "11";
        }
    }
    patch.erase("trump");
    patch.erase("out");

    const int leader = (p - 1 - static_cast<int>(trick.size()) + 8) % 4 + 1;
    json table = {
        {"Option1", trumpIndex},
        {"TrumpSuit", std::string(1, static_cast<char>(trump - 'a' + 'A'))},
        {"TrumpLetter", std::string(1, static_cast<char>(trump - 'a' + 'A'))},
        {"OffJackSuit", std::string(1, partnerSuitLetter(trump))},
        {"TrumpIndex", trumpIndex},
        {"OffJackIndex", partnerSuitIndex(trumpIndex)},
        {"TrumpPlay", trumpPlay},
        {"TrumpPlayed", {{"4", "14"}}},
        {"GameWins", {{"1", "0"}, {"2", "0"}}},
        {"DemoMode", true},
        {"CurrentPlayer", p},
        {"LeadPlayer", leader},
        {"List2", {{std::to_string(p), hand}}},
        {"PlayPile", trick},
    };
    table.merge_patch(patch);
    TableState state = stateFromJson(table);
    splitHandBySuit(state);
    return state;
}

// One decision of the card choice, as the tables below expect it.
struct Expected {
    std::string card;  // "" when nothing is played
    int rule;
};

// A row of a case table: a seat on turn and the card and code its decision gives.
struct Case {
    const char* name;
    int p;
    Cards hand;
    Cards trick;
    const char* extra;
    Expected expected;
};

// Runs each case's decision and checks the card played and the code left in PlayNumber.
inline void expectDecisions(std::initializer_list<Case> cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TableState state = seat(c.p, c.hand, c.trick, c.extra);
        SeededRandom random(1);
        const CardChoice choice = chooseCard(state, random);
        EXPECT_EQ(choice.card, c.expected.card);
        EXPECT_EQ(choice.rule, c.expected.rule);
        EXPECT_EQ(choice.played, !c.expected.card.empty());
    }
}

}  // namespace varnel::testing
