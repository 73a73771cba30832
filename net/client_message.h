#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace varnel::net {

// The protocol this program speaks; a client's first message names the one it speaks, and a
// table refuses another.
inline constexpr int kProtocolVersion = 2;
// The longest message a client may send: every message of the protocol fits many times over.
inline constexpr std::size_t kMostMessageBytes = 4096;

// Who sits in a seat of a new table: a person, or a computer player of either kind.
enum class SeatKind { Person, Standard, Expert };
// A seat kind as the messages name it: "person", "standard", "expert".
const char* seatKindName(SeatKind kind);

// The messages a client sends, each checked whole before the table sees it.
struct Hello {  // the first message: the protocol spoken and the person's name
    int protocol = 0;
    std::string name;
};
struct CreateTable {  // host a table: the seats 1..4 in order
    std::string name;
    std::vector<SeatKind> seats;
};
struct JoinTable {  // take a seat: the join code, and the seat token to take a seat back
    std::string code;
    std::string token;
};
struct StartTable {};  // the host starts, computers in the seats still empty
struct MakeBid {       // 0 for a pass, else 2..5
    int bid = 0;
};
struct NameTrump {  // the suit index 1..4
    int suit = 0;
};
struct PlayCard {  // the card code, as "12s"
    std::string card;
};
struct DealNext {};    // the result panel's "Deal"
struct CloseTable {};  // the host closes the table: everyone at it is told and let go

using ClientMessage = std::variant<Hello, CreateTable, JoinTable, StartTable, MakeBid, NameTrump,
                                   PlayCard, DealNext, CloseTable>;

// A message read, or why it was refused (the text of the error reply).
struct ReadMessage {
    std::variant<ClientMessage, std::string> result;
    bool ok() const { return result.index() == 0; }
    const ClientMessage& message() const { return std::get<0>(result); }
    const std::string& refusal() const { return std::get<1>(result); }
};

// Reads one message as a client sent it: a JSON object of at most kMostMessageBytes in UTF-8,
// its "type" one of "hello", "create", "join", "start", "bid", "trump", "play", "deal", "close",
// with exactly the fields of that type, each of its type and range. Anything else is refused with
// a line saying why; nothing a client sends can make it throw.
ReadMessage readClientMessage(std::string_view text);

}  // namespace varnel::net
