// The kept game read as the program's start reads it: any file either is refused with a
// reason, leaving the table to start afresh, or is taken up whole, the table then the same
// game at the same point as the file says (checked by the restore itself), and that table
// plays on.
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string_view>

#include "game/base/random_source.h"
#include "game/flow/headless_host.h"
#include "game/flow/table.h"
#include "game/json/kept_game.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace varnel;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    HeadlessHost host;
    Table table(host, std::make_unique<SeededRandom>(1));
    host.attach(table);
    table.keepJournal();
    table.programStart();
    const std::string why = restoreKeptGame(table, text);
    if (!why.empty()) {
        table.reset();  // as the start does after a refusal
        table.programStart();
        return 0;
    }
    if (table.journal() == nullptr) {
        std::cerr << "fuzz_kept_game: a game taken up keeps no journal\n";
        std::abort();
    }
    // The game taken up goes on: a minute of its time, every message answered.
    for (int k = 0; k < 200 && !host.shutDownRequested; ++k) {
        if (host.open) host.answer(host.open->buttons == Buttons::YesNo ? Answer::No : Answer::Ok);
        host.advance(0.3);
    }
    return 0;
}
