/*
 * Turns the argument lists of the server and the bot into their commands, or into one line saying
 * what was wrong. Both parsers first split the arguments into a name-to-value map with flagsOf,
 * then read and range-check each value; the server may add settings from a configuration file,
 * where a setting given as a flag wins. Each check throws the local Failure, which the parser
 * catches and returns as the failure text, so the first problem found is the one reported.
 */
#include "net/command_lines.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <sstream>
#include <utility>

#include "net/join_code.h"

namespace varnel::net {

const char* const kServerUsage =
    "usage: varnel-server [--config FILE] [--bind ADDR] [--port P] [--max-tables N]\n"
    "                     [--cert FILE --key FILE] [--speed K] [--code-prefix LETTERS]\n"
    "                     [--workers N]\n"
    "  --code-prefix LETTERS  the join codes start with one of these letters (of "
    "ACDEFGHJKMNPQRTVWXY),\n"
    "                         for several servers behind a proxy that routes by the code";
const char* const kBotUsage =
    "usage: varnel-bot --server URL (--new-table [--people N] | --join CODE) [--hands H]\n"
    "                  [--play standard|expert] [--name NAME] [--fingerprint HEX]";

namespace {

// Thrown by the checks below and caught only in the two parse functions, which return its text.
struct Failure {
    std::string why;
};

int wholeIn(const std::string& name, const std::string& text, int least, int most) {
    int value = 0;
    // from_chars must consume the whole text and takes no '+', space or fraction: "80" passes, "80
    // " and "8e1" fail, and a number too large for int fails as out of range.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < least || value > most)
        throw Failure{"--" + name + " needs a whole number from " + std::to_string(least) + " to " +
                      std::to_string(most) + ", not \"" + text + "\""};
    return value;
}

double speedOf(const std::string& text) {
    std::istringstream in(text);
    double value = 0;
    // eof requires the whole text to be read: "2x" fails, "0.5" passes, and "0" and "1e7" are out
    // of range.
    if (!(in >> value) || !in.eof() || !(value > 0) || value > 1e6)
        throw Failure{"--speed needs a number above 0 and at most 1000000, not \"" + text + "\""};
    return value;
}

std::string trimmed(const std::string& text) {
    // Carriage returns are trimmed too, so lines of a file with CRLF endings read like plain ones;
    // a blank line gives an empty string.
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// The flags of a command line as name → value, each at most once; `bare` names take no value.
std::map<std::string, std::string> flagsOf(const std::vector<std::string>& args,
                                           const std::vector<std::string>& valued,
                                           const std::vector<std::string>& bare) {
    std::map<std::string, std::string> flags;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg.rfind("--", 0) != 0) throw Failure{"unexpected argument \"" + arg + "\""};
        const std::string name = arg.substr(2);
        const bool takesValue = std::find(valued.begin(), valued.end(), name) != valued.end();
        const bool isBare = std::find(bare.begin(), bare.end(), name) != bare.end();
        if (!takesValue && !isBare) throw Failure{"unknown option " + arg};
        // A repeated flag is refused rather than the last one winning.
        if (flags.count(name) != 0) throw Failure{arg + " given twice"};
        if (isBare) {
            flags[name] = "";
            continue;
        }
        if (i + 1 >= args.size()) throw Failure{arg + " needs a value"};
        // The next argument is the value whatever it looks like: in "--bind --port", "--port"
        // becomes the bind address.
        flags[name] = args[++i];
    }
    return flags;
}

// The first letters of the server's join codes: letters of the join alphabet, in either case.
std::string codeLettersOf(const std::string& text) {
    const Failure failure{"--code-prefix needs letters of " + std::string(kJoinLetters) +
                          ", not \"" + text + "\""};
    std::string letters;
    for (const char c : text) {
        // Only ASCII lowercase is raised; each letter must then be in kJoinLetters, and a letter
        // given twice, in either case, is kept once at its first place.
        const char upper = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
        if (kJoinLetters.find(upper) == std::string_view::npos) throw failure;
        if (letters.find(upper) == std::string::npos) letters.push_back(upper);
    }
    // An empty prefix is refused, so the result holds at least one letter.
    if (letters.empty()) throw failure;
    return letters;
}

// The settings a configuration file may hold; "config" is not among them, so a file cannot name
// another file.
const std::vector<std::string> kServerSettings = {"bind", "port",  "max-tables",  "cert",
                                                  "key",  "speed", "code-prefix", "workers"};

}  // namespace

Parsed<ServerCommand> parseServerCommand(
    const std::vector<std::string>& args,
    const std::function<std::optional<std::string>(const std::string&)>& readFile) {
    try {
        std::vector<std::string> valued = kServerSettings;
        valued.push_back("config");
        std::map<std::string, std::string> flags = flagsOf(args, valued, {"help"});
        ServerCommand command;
        // --help returns at once with every other value unread, though unknown or repeated flags
        // have already been refused.
        if (flags.count("help") != 0) {
            command.help = true;
            return {command};
        }
        if (const auto config = flags.find("config"); config != flags.end()) {
            const std::optional<std::string> text = readFile(config->second);
            if (!text) throw Failure{"cannot read the configuration file " + config->second};
            std::istringstream lines(*text);
            std::string line;
            for (int number = 1; std::getline(lines, line); ++number) {
                // A '#' anywhere starts a comment, so no value read from the file can hold one.
                line = trimmed(line.substr(0, line.find('#')));
                if (line.empty()) continue;
                const auto equals = line.find('=');
                const std::string name = trimmed(line.substr(0, equals));
                // A line needs an '=' and one of the settings: "port 8080" fails, naming the file
                // and the line number.
                if (equals == std::string::npos ||
                    std::find(kServerSettings.begin(), kServerSettings.end(), name) ==
                        kServerSettings.end())
                    throw Failure{config->second + ":" + std::to_string(number) +
                                  ": not a setting of the server: \"" + line + "\""};
                // emplace keeps an existing entry, so a flag beats the file and, within the file,
                // the first line for a setting beats later ones.
                flags.emplace(name, trimmed(line.substr(equals + 1)));  // a flag wins
            }
        }
        // Values from flags and from the file are checked alike, in the map's name order; "config"
        // and "help" match no branch.
        for (const auto& [name, value] : flags) {
            if (name == "bind") command.bind = value;
            if (name == "port") command.port = wholeIn(name, value, 0, 65535);
            if (name == "max-tables") command.mostTables = wholeIn(name, value, 1, 1'000'000);
            if (name == "cert") command.certificate = value;
            if (name == "key") command.key = value;
            if (name == "speed") command.speed = speedOf(value);
            if (name == "code-prefix") command.codeLetters = codeLettersOf(value);
            if (name == "workers") command.workers = wholeIn(name, value, 0, 256);
        }
        // Both files or neither: a certificate without its key, or a key without its certificate,
        // is refused.
        if (command.certificate.empty() != command.key.empty())
            throw Failure{"--cert and --key go together"};
        return {command};
    } catch (const Failure& failure) {
        return {failure.why};
    }
}

Parsed<BotCommand> parseBotCommand(const std::vector<std::string>& args) {
    try {
        const std::map<std::string, std::string> flags =
            flagsOf(args, {"server", "join", "people", "hands", "play", "name", "fingerprint"},
                    {"new-table", "help"});
        BotCommand command;
        if (flags.count("help") != 0) {
            command.help = true;
            return {command};
        }
        const auto value = [&](const std::string& name) {
            const auto it = flags.find(name);
            return it == flags.end() ? std::string() : it->second;
        };
        command.server = value("server");
        if (command.server.empty()) throw Failure{"--server URL is needed"};
        command.bot.newTable = flags.count("new-table") != 0;
        command.bot.code = value("join");
        // Equal sides mean both were given or neither was, and either case is refused.
        if (command.bot.newTable == (flags.count("join") > 0))
            throw Failure{"either --new-table or --join CODE is needed"};
        if (flags.count("people") != 0) {
            // People only shape a new table, so with --join this option is refused.
            if (!command.bot.newTable) throw Failure{"--people goes with --new-table"};
            command.bot.people = wholeIn("people", value("people"), 1, 4);
        }
        if (flags.count("hands") != 0)
            command.bot.hands = wholeIn("hands", value("hands"), 1, 1'000'000);
        if (flags.count("play") != 0) {
            // Any other value is refused; without --play the bot keeps its default, the numbered
            // rules.
            if (value("play") != "standard" && value("play") != "expert")
                throw Failure{"--play is standard or expert, not \"" + value("play") + "\""};
            command.bot.expert = value("play") == "expert";
        }
        if (flags.count("name") != 0) command.bot.name = value("name");
        command.fingerprint = value("fingerprint");
        return {command};
    } catch (const Failure& failure) {
        return {failure.why};
    }
}

}  // namespace varnel::net
