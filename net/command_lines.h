#pragma once

#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "net/bot_seat.h"

namespace varnel::net {

inline constexpr int kDefaultPort = 47011;

// What varnel-server was told, by its flags and its configuration file.
struct ServerCommand {
    std::string bind = "127.0.0.1";
    int port = kDefaultPort;
    int mostTables = 100;
    std::string certificate;  // both or neither: wss:// with them
    std::string key;
    double speed = 1;
    std::string codeLetters;  // the letters its join codes start with, "" for any
    // The threads the computer players' decisions run on; none: the machine's cores; 0: on
    // the event loop.
    std::optional<int> workers;
    bool help = false;
};

// What varnel-bot was told.
struct BotCommand {
    std::string server;  // the server's URL
    std::string fingerprint;
    BotOptions bot;
    bool help = false;
};

// A command line read, or why it cannot be (a line for standard error).
template <class Command>
struct Parsed {
    std::variant<Command, std::string> result;
    bool ok() const { return result.index() == 0; }
    const Command& command() const { return std::get<0>(result); }
    const std::string& error() const { return std::get<1>(result); }
};

// varnel-server [--config FILE] [--bind ADDR] [--port P] [--max-tables N]
//               [--cert FILE --key FILE] [--speed K] [--code-prefix LETTERS] [--workers N]
// The file holds lines "name = value" with the flags' names without their dashes ("port =
// 47011"); "#" starts a comment. A flag on the command line wins over the file's line.
// `readFile(path)` gives a file's text, or nothing when it cannot be read.
Parsed<ServerCommand> parseServerCommand(
    const std::vector<std::string>& args,
    const std::function<std::optional<std::string>(const std::string&)>& readFile);

// varnel-bot --server URL (--new-table [--people N] | --join CODE) [--hands H]
//            [--play standard|expert] [--name NAME] [--fingerprint HEX]
Parsed<BotCommand> parseBotCommand(const std::vector<std::string>& args);

extern const char* const kServerUsage;
extern const char* const kBotUsage;

}  // namespace varnel::net
