// The table server's reader of what a client sends, against what it promises:
//
// - it never throws or crashes, whatever the bytes;
// - a message read holds only values in range: a bid of 0 or 2..5, a suit 1..4, a card code
//   the game reads back as a rank 2..14 and a suit letter, names of 1 to 64 bytes, four seats;
// - the reply to a refusal is a line of text that goes into a JSON reply as it is.
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "game/base/cards.h"
#include "net/client_message.h"

namespace {

using namespace varnel::net;

[[noreturn]] void failWith(const std::string& what) {
    std::cerr << "fuzz_net_message: " << what << "\n";
    std::abort();
}

void check(const ClientMessage& message) {
    std::visit(
        [](const auto& m) {
            using M = std::decay_t<decltype(m)>;
            if constexpr (std::is_same_v<M, MakeBid>) {
                if (m.bid != 0 && (m.bid < 2 || m.bid > 5)) failWith("a bid out of range");
            } else if constexpr (std::is_same_v<M, NameTrump>) {
                if (m.suit < 1 || m.suit > 4) failWith("a suit out of range");
            } else if constexpr (std::is_same_v<M, PlayCard>) {
                const int rank = varnel::rankOf(m.card);
                const char suit = varnel::suitOf(m.card);
                if (rank < 2 || rank > 14 ||
                    std::string_view("hdcs").find(suit) == std::string_view::npos) {
                    failWith("a card the game cannot read: " + m.card);
                }
            } else if constexpr (std::is_same_v<M, Hello>) {
                if (m.name.empty() || m.name.size() > 64) failWith("a name out of range");
            } else if constexpr (std::is_same_v<M, CreateTable>) {
                if (m.seats.size() != 4 || m.name.empty() || m.name.size() > 64) {
                    failWith("a table out of range");
                }
            }
        },
        message);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const ReadMessage read = readClientMessage(text);
    if (read.ok()) {
        check(read.message());
    } else {
        if (read.refusal().empty()) failWith("a refusal without a reason");
        (void)nlohmann::json({{"error", read.refusal()}}).dump();
    }
    return 0;
}
