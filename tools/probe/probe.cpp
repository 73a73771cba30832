/*
 * Runs one named game-rule operation on a table state read as JSON from the input stream, then
 * prints the state after the operation together with the operation's result. runProbe parses the
 * arguments, looks the operation up in the operations table and checks its argument against the
 * table's range. It then reads and parses the state under a size cap and seeds a SeededRandom from
 * --seed, 1 by default. Every failure, from bad usage to a malformed state or a failed write, ends
 * with a message on the error stream and exit code 2.
 */
#include "tools/probe/probe.h"

#include <cerrno>
#include <cstring>
#include <functional>
#include <iostream>
#include <iterator>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "game/base/cards.h"
#include "game/choice/choose_card.h"
#include "game/json/table_json.h"
#include "game/rules/computer_turn.h"
#include "game/rules/deal.h"
#include "game/rules/discard.h"
#include "game/rules/hand_valuation.h"
#include "game/rules/person_play.h"
#include "game/rules/scoring.h"
#include "game/rules/suit_split.h"
#include "game/rules/trick.h"

namespace varnel {
namespace {

using nlohmann::json;

// Marks mistakes on the command line; runProbe catches these together with every other exception.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Holds references to the caller's state and random source, so an operation changes the very state
// that runProbe prints afterwards.
struct Call {
    TableState& state;
    int arg;  // the operation's argument, already checked against its range
    RandomSource& random;
};

struct Operation {
    // The argument's range; {0, 0} for an operation that takes none.
    int argFirst = 0;
    int argLast = 0;
    const char* argName = "";
    std::function<json(Call&)> run;
};

// Guards the operations that index per-player data by CurrentPlayer, such as PlayNumber in
// ChooseCard.
void requirePlayer(int player, const char* name) {
    if (player < 1 || player > 4) {
        throw UsageError(std::string(name) + " must be a player 1..4, not " +
                         std::to_string(player));
    }
}

// A Deals count of 0 maps to player 4, and any other count is taken as the player number; for
// example, Deals 2 gives player 2.
int dealerPlayer(const TableState& s) { return s.Deals == 0 ? 4 : s.Deals; }

const std::map<std::string, Operation>& operations() {
    // Built once on first use; std::map keeps the names sorted, so --help lists the operations
    // alphabetically.
    static const std::map<std::string, Operation> table{
        {"ValueHand",
         {1, 4, "player",
          [](Call& c) {
              const HandValue v = valueHand(c.state, c.arg, highBid(c.state));
              return json{{"bid", bidText(v.bid)}, {"suit", v.suit}, {"risky", v.risky}};
          }}},
        {"ComputerBid",
         {1, 4, "player",
          [](Call& c) {
              const int high = highBid(c.state);
              const HandValue v = valueHand(c.state, c.arg, high);
              const bool dealer = c.arg == dealerPlayer(c.state);
              const int bid = computerBidDecision(v.bid, high, dealer);
              // The suit is reported as 0 whenever the decision is not a positive bid.
              return json{{"bid", bidText(bid)}, {"suit", bid > 0 ? v.suit : 0}};
          }}},
        {"TrumpLadder",
         {1, 4, "player",
          [](Call& c) {
              return json{{"suit", trumpLadder(c.state, c.arg)}};
          }}},
        {"Discard",
         {0, 0, "",
          [](Call& c) {
              discardHands(c.state);
              return json::object();
          }}},
        {"DrawCards",
         {0, 0, "",
          [](Call& c) {
              drawCards(c.state);
              return json::object();
          }}},
        {"SplitHandBySuit",
         {0, 0, "",
          [](Call& c) {
              requirePlayer(c.state.CurrentPlayer, "CurrentPlayer");
              splitHandBySuit(c.state);
              return json::object();
          }}},
        {"ChooseCard",
         {0, 0, "",
          [](Call& c) {
              requirePlayer(c.state.CurrentPlayer, "CurrentPlayer");
              const CardChoice choice = chooseCard(c.state, c.random);
              return json{{"played", choice.played},
                          {"card", choice.card},
                          {"rule", numberOf(c.state.PlayNumber[c.state.CurrentPlayer])}};
          }}},
        {"PlayTurn",
         {0, 0, "",
          [](Call& c) {
              requirePlayer(c.state.CurrentPlayer, "CurrentPlayer");
              const TurnResult turn = playTurnCard(c.state, c.random, chooseCardByRules);
              return json{
                  {"card", turn.card.str()}, {"rule", turn.rule}, {"fallback", turn.fallback}};
          }}},
        {"PersonMayPlay",
         {19, 24, "hand slot",
          [](Call& c) {
              return json{{"allowed", personMayPlay(c.state, c.arg)}};
          }}},
        {"ResolveTrick",
         {0, 0, "",
          [](Call& c) {
              resolveTrickWithoutPauses(c.state);
              return json{{"winner", c.state.WinningHand}};
          }}},
        {"ScoreHand",
         {0, 0, "",
          [](Call& c) {
              scoreHandWithoutPauses(c.state);
              return json::object();
          }}},
    };
    return table;
}

// The value of the argument `what`: a whole number from `first` to `last`.
int parseNumber(const std::string& text, const std::string& what, int first, int last) {
    std::size_t used = 0;
    long long n = 0;
    try {
        // stoll throws on text holding no number or a value beyond long long, and both cases end
        // up as used 0 and the usage error below. Trailing characters, as in "3x", leave used
        // short of the text's size and are refused too. A value such as "25" for a hand slot fails
        // the 19..24 range.
        n = std::stoll(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used == 0 || used != text.size() || n < first || n > last) {
        throw UsageError(what + " must be a whole number from " + std::to_string(first) + " to " +
                         std::to_string(last) + ", not \"" + text + "\"");
    }
    return static_cast<int>(n);
}

struct Arguments {
    std::string operation;
    std::optional<std::string> arg;
    // The seed used when --seed is not given.
    std::uint64_t seed = 1;
    bool help = false;
};

constexpr char kUsage[] = "usage: varnel-probe OPERATION [ARG] [--seed N] < state.json";

// The usage line and every operation with its argument, for --help.
std::string helpText() {
    std::string text = std::string(kUsage) + "\noperations:\n";
    for (const auto& [name, op] : operations()) {
        text += "  " + name;
        // An operation with an argument shows its name and range, for example "PersonMayPlay hand
        // slot (19..24)".
        if (op.argFirst != 0) {
            text += " " + std::string(op.argName) + " (" + std::to_string(op.argFirst) + ".." +
                    std::to_string(op.argLast) + ")";
        }
        text += "\n";
    }
    return text;
}

// No table state is more than a few kilobytes; a document larger than this is refused
// before it is parsed, so that the reader's memory stays flat whatever it is given.
constexpr std::size_t kMostInputBytes = std::size_t{1} << 20;

// The whole of `in`, or an error once it runs past kMostInputBytes.
std::string readInput(std::istream& in) {
    std::string text;
    char block[16384];
    // read fails on the last, partial block, but gcount still holds its bytes, so the loop appends
    // them and ends on the next read, which returns none. Checking the size after each block keeps
    // at most one block past the limit in memory, and exactly 1 MiB is accepted.
    while (in.read(block, sizeof block) || in.gcount() > 0) {
        text.append(block, static_cast<std::size_t>(in.gcount()));
        if (text.size() > kMostInputBytes) {
            throw StateFormatError("the table state is larger than 1 MB (" +
                                   std::to_string(kMostInputBytes) + " bytes)");
        }
    }
    return text;
}

Arguments parseArguments(const std::vector<std::string>& args) {
    Arguments parsed;
    std::vector<std::string> positional;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--help") {
            parsed.help = true;
        } else if (args[i] == "--seed") {
            if (i + 1 >= args.size()) throw UsageError("--seed needs a number");
            // The seed is capped at the largest int because parseNumber returns an int.
            parsed.seed = static_cast<std::uint64_t>(
                parseNumber(args[++i], "--seed", 0, std::numeric_limits<int>::max()));
        } else if (args[i].starts_with("--")) {
            throw UsageError("unknown option " + args[i]);
        } else {
            positional.push_back(args[i]);
        }
    }
    // Once --help is seen, positional arguments are neither required nor checked; an unknown
    // option has still failed above.
    if (parsed.help) return parsed;
    if (positional.empty()) throw UsageError(kUsage);
    if (positional.size() > 2) throw UsageError("unexpected argument \"" + positional[2] + "\"");
    parsed.operation = positional[0];
    if (positional.size() == 2) parsed.arg = positional[1];
    return parsed;
}

}  // namespace

int runProbe(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
             std::ostream& err) {
    try {
        const Arguments parsed = parseArguments(args);
        if (parsed.help) {
            out << helpText();
            out.flush();
            // A help text that could not be written counts as a failure.
            return out ? 0 : 2;
        }
        const auto found = operations().find(parsed.operation);
        if (found == operations().end()) {
            throw UsageError("unknown operation \"" + parsed.operation + "\"");
        }
        const Operation& op = found->second;
        int arg = 0;
        // An argument given to an operation that takes none is refused, not ignored.
        if (op.argFirst == 0 && parsed.arg) {
            throw UsageError(parsed.operation + " takes no argument");
        }
        if (op.argFirst != 0) {
            if (!parsed.arg) {
                throw UsageError(parsed.operation + " needs a " + op.argName + " argument");
            }
            arg = parseNumber(*parsed.arg, op.argName, op.argFirst, op.argLast);
        }

        // The state is read only after the arguments pass their checks, so a usage error never
        // consumes the input.
        TableState state = parseState(readInput(in));
        SeededRandom random(parsed.seed);
        Call call{state, arg, random};
        json result = op.run(call);
        // Written only once the operation has succeeded, so a failure prints nothing here;
        // a result that did not reach its reader whole (a full disk) is a failure too.
        errno = 0;
        // dump(1) indents each nesting level by one space.
        out << json{{"state", toJson(state)}, {"result", result}}.dump(1) << '\n';
        out.flush();
        if (!out) {
            err << "varnel-probe: cannot write the result: "
                << (errno != 0 ? std::strerror(errno) : "write failed") << '\n';
            return 2;
        }
        return 0;
    } catch (const std::exception& e) {
        err << "varnel-probe: " << e.what() << '\n';
        return 2;
    }
}

}  // namespace varnel
