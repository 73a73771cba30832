// The table state reader and every probe operation on what it reads. The first byte picks
// the operation and its argument, the rest is the JSON document on the probe's input.
//
// Beyond "no crash, no sanitizer report":
// - a state the reader accepts is written back by toJson and read again unchanged;
// - the probe answers with exit code 0 and a JSON document whose state holds only 16-bit
//   numbers and is read back or refused with a message, or with exit code 2, nothing on
//   stdout and one line on stderr that comes from the probe itself (not a library's message
//   that names no field).
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "game/base/cards.h"
#include "game/json/table_json.h"
#include "tools/probe/probe.h"

namespace {

struct Pick {
    const char* operation;
    int argFirst;  // 0: the operation takes no argument
    int argCount;
};

constexpr Pick kOperations[] = {
    {"ValueHand", 1, 4},      {"ComputerBid", 1, 4},     {"TrumpLadder", 1, 4}, {"Discard", 0, 0},
    {"DrawCards", 0, 0},      {"SplitHandBySuit", 0, 0}, {"ChooseCard", 0, 0},  {"PlayTurn", 0, 0},
    {"PersonMayPlay", 19, 6}, {"ResolveTrick", 0, 0},    {"ScoreHand", 0, 0},
};
constexpr int kOperationCount = static_cast<int>(std::size(kOperations));

[[noreturn]] void failWith(const std::string& what, std::string_view input) {
    std::cerr << "fuzz_probe: " << what << "\ninput: " << input << '\n';
    std::abort();
}

void checkReadBack(std::string_view text) {
    varnel::TableState state;
    try {
        state = varnel::parseState(text);
    } catch (const varnel::StateFormatError&) {
        return;  // refused with a message naming the key: fine
    }
    const std::string written = varnel::toJson(state).dump();
    if (!(varnel::parseState(written) == state)) failWith("state changed on the way back", text);
}

// Every number of the answer's state, integers and numbers read from texts, is a 16-bit
// integer: the operations never work on values outside that range.
void checkShortNumbers(const nlohmann::json& state, std::string_view input) {
    const auto check = [&](const std::string& key, int n) {
        if (n < -32768 || n > 32767) {
            failWith("the answer's " + key + " holds " + std::to_string(n), input);
        }
    };
    constexpr const char* kNumberTexts[] = {"Bids", "PlayNumber", "TrumpPlayed", "GameWins"};
    for (auto it = state.begin(); it != state.end(); ++it) {
        const std::string& key = it.key();
        const nlohmann::json& value = it.value();
        const bool numberTexts = std::find(std::begin(kNumberTexts), std::end(kNumberTexts), key) !=
                                 std::end(kNumberTexts);
        if (value.is_number_integer()) check(key, value.get<int>());
        if (key == "LastWinHand") check(key, varnel::numberOf(value.get<std::string>()));
        const auto checkList = [&](const nlohmann::json& list) {
            for (const auto& entry : list) check(key, varnel::numberOf(entry.get<std::string>()));
        };
        if (value.is_array()) checkList(value);
        if (!value.is_object() || key == "Image1") continue;
        for (const auto& member : value) {
            if (member.is_array()) checkList(member);
            if (member.is_string() && numberTexts) {
                check(key, varnel::numberOf(member.get<std::string>()));
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const int pick = data[0];
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    checkReadBack(text);

    const Pick& op = kOperations[pick % kOperationCount];
    std::vector<std::string> args{op.operation};
    if (op.argFirst != 0)
        args.push_back(std::to_string(op.argFirst + (pick / kOperationCount) % op.argCount));

    std::istringstream in{std::string(text)};
    std::ostringstream out, err;
    const int code = varnel::runProbe(args, in, out, err);
    const std::string message = err.str();
    if (code == 0) {
        if (!message.empty()) failWith("exit 0 with a message: " + message, text);
        const auto document = nlohmann::json::parse(out.str(), nullptr, false);
        if (document.is_discarded() || !document.contains("state")) {
            failWith("exit 0 without a readable answer", text);
        }
        checkShortNumbers(document["state"], text);
        try {
            (void)varnel::stateFromJson(document["state"]);
        } catch (const varnel::StateFormatError&) {
            // An operation on an odd state may leave one the reader refuses, with a message.
        } catch (const std::exception& e) {
            failWith(std::string("the answer's state does not read back: ") + e.what(), text);
        }
    } else {
        if (code != 2) failWith("exit code " + std::to_string(code), text);
        if (!out.str().empty()) failWith("output on failure", text);
        if (message.find('\n') != message.size() - 1) failWith("not one line: " + message, text);
        // A message of the JSON library or of a family's index check names no field.
        if (message.starts_with("varnel-probe: [json.exception") ||
            message.starts_with("varnel-probe: index ")) {
            failWith("a message that names no field: " + message, text);
        }
    }
    return 0;
}
