#pragma once

#include <string>

#include "net/bot_seat.h"

namespace varnel::net::testing {

// A bot that opens a table whose first `people` seats wait for people, and one that joins.
inline BotOptions hostingBot(const std::string& name, int hands, int people = 4) {
    BotOptions options;
    options.newTable = true;
    options.name = name;
    options.hands = hands;
    options.people = people;
    return options;
}
inline BotOptions joiningBot(const std::string& name, const std::string& code, int hands) {
    BotOptions options;
    options.code = code;
    options.name = name;
    options.hands = hands;
    return options;
}

}  // namespace varnel::net::testing
