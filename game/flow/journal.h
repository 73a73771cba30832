#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "game/base/random_source.h"
#include "game/base/table_state.h"
#include "game/expert/computer_players.h"

namespace varnel {

// What happened to the table since its hand began, in order: enough to play the hand again
// to the very point it stands at. A hand is deterministic by its random sources, so the
// table as the hand began, where the sources stood, and everything that came from outside
// the game (the person's inputs, the host's alarms and the computations it finished, each
// at its time on the game's clock) give back the same table, step by step.
struct JournalEvent {
    enum class Kind : std::uint8_t {
        Alarm,         // the host's alarm went off
        ComputeDone,   // the host finished computation number `value` of the hand
        StartGame,     // "Start Game"
        Ok,            // "Ok" of the bid (0) or trump (1) dialog, "Deal" (2)
        SelectBid,     // bid option `value`
        SelectTrump,   // suit `value`
        Picture,       // a click on picture slot `value` (99: the bare table)
        Redeal,        // File > Redeal
        GameDemo,      // Options > Game Demo
        ShowAllCards,  // Options > Show All Cards
        SelectBack,    // card back choice `value`
        ChangeBack,    // "Change" with card back `value`
        Exit,          // File > Exit
        CloseBox,      // the window's close box
        Answer,        // the open message answered: `value` is the Answer
        Players,       // the computer players chosen: `value` is the ComputerPlayers
    };
    Kind kind = Kind::Alarm;
    int value = 0;
    double time = 0.0;  // on the game's clock
    friend bool operator==(const JournalEvent&, const JournalEvent&) = default;
};

// The table as its hand began (before the input that began it), and where its sources stood.
struct HandStart {
    TableState state;
    SeededRandom::Position random;
    std::optional<SeededRandom::Position> expertRandom;  // once the expert has been chosen
    ExpertSeats expertSeats;
    int handNumber = 0;
    double time = 0.0;
};

struct Journal {
    HandStart start;
    std::vector<JournalEvent> events;  // the first is the input that began the hand
};

}  // namespace varnel
