/*
 * Checks each text a client sends and turns it into one typed ClientMessage, or into the line of
 * an error reply. readClientMessage caps the size, parses the JSON without exceptions and
 * dispatches on "type" to a reader that checks the exact set of fields and each one's type and
 * range. The small checks (names, words, integers, card codes) only look at a value; it is copied
 * into the message after every check has passed.
 */
#include "net/client_message.h"

#include <algorithm>
#include <initializer_list>
#include <nlohmann/json.hpp>

namespace varnel::net {
namespace {

using nlohmann::json;

// Limits count bytes of UTF-8, not characters: a 64-byte name may hold far fewer letters.
constexpr std::size_t kMostNameBytes = 64;
constexpr std::size_t kMostTokenBytes = 64;

// A refusal in one line.
ReadMessage refused(std::string why) { return {std::move(why)}; }

// Whether the object has exactly these keys besides "type".
bool hasExactly(const json& o, std::initializer_list<const char*> keys) {
    // Keys of a parsed object are unique and the caller has already found "type", so the right
    // size with every key present means no other field: {"type":"bid","bid":3} has size 2 for one
    // key.
    if (o.size() != keys.size() + 1) return false;
    return std::all_of(keys.begin(), keys.end(), [&o](const char* key) { return o.contains(key); });
}

// A person's or a table's name: 1 to 64 bytes of text (valid UTF-8, as the reader checked),
// no control characters.
bool goodName(const json& v) {
    if (!v.is_string()) return false;
    const auto& text = v.get_ref<const std::string&>();
    if (text.empty() || text.size() > kMostNameBytes) return false;
    // Single bytes are tested: every byte of a multi-byte UTF-8 character is 0x80 or above and
    // passes, while tab, newline and DEL do not.
    return std::none_of(text.begin(), text.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7f;
    });
}

// A word is ASCII letters and digits only, at most `most` bytes, and empty only when mayBeEmpty is
// set.
bool goodWord(const json& v, std::size_t most, bool mayBeEmpty) {
    if (!v.is_string()) return false;
    const auto& text = v.get_ref<const std::string&>();
    if (text.size() > most || (text.empty() && !mayBeEmpty)) return false;
    return std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    });
}

// Bounds are inclusive and out is written only when the value fits; a float such as 3.0 is
// refused, not rounded.
bool integerIn(const json& v, int first, int last, int& out) {
    if (!v.is_number_integer()) return false;
    const auto n = v.get<long long>();
    if (n < first || n > last) return false;
    out = static_cast<int>(n);
    return true;
}

// A card code: rank 2..14 and a suit letter h, d, c or s.
bool goodCard(const json& v) {
    if (!v.is_string()) return false;
    const auto& text = v.get_ref<const std::string&>();
    if (text.size() < 2 || text.size() > 3) return false;
    const char suit = text.back();
    if (suit != 'h' && suit != 'd' && suit != 'c' && suit != 's') return false;
    const std::string rank = text.substr(0, text.size() - 1);
    // A leading zero is refused, so "02h" and "0h" are not other spellings; the rank has at most
    // two digits, so stoi cannot overflow: "12s" gives 12, while "1s" and "15h" fall out of range.
    if (rank.front() == '0' ||
        !std::all_of(rank.begin(), rank.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return false;
    }
    const int r = std::stoi(rank);
    return r >= 2 && r <= 14;
}

ReadMessage readHello(const json& o) {
    Hello hello;
    if (!hasExactly(o, {"protocol", "name"}) ||
        !integerIn(o["protocol"], 0, 1'000'000, hello.protocol) || !goodName(o["name"])) {
        return refused("a hello holds the protocol number and a name of 1 to 64 bytes");
    }
    hello.name = o["name"].get<std::string>();
    return {ClientMessage{hello}};
}

ReadMessage readCreate(const json& o) {
    CreateTable create;
    if (!hasExactly(o, {"name", "seats"}) || !goodName(o["name"]) || !o["seats"].is_array() ||
        o["seats"].size() != 4) {
        return refused("a new table has a name of 1 to 64 bytes and four seats");
    }
    // A json value compared with a string is false for non-strings, so a number or null among the
    // seats is refused like an unknown word.
    for (const json& seat : o["seats"]) {
        if (seat == "person") {
            create.seats.push_back(SeatKind::Person);
        } else if (seat == "standard") {
            create.seats.push_back(SeatKind::Standard);
        } else if (seat == "expert") {
            create.seats.push_back(SeatKind::Expert);
        } else {
            return refused("a seat is \"person\", \"standard\" or \"expert\"");
        }
    }
    if (std::find(create.seats.begin(), create.seats.end(), SeatKind::Person) ==
        create.seats.end()) {
        return refused("a table has at least one person");
    }
    create.name = o["name"].get<std::string>();
    return {ClientMessage{create}};
}

ReadMessage readJoin(const json& o) {
    // Without "token" the seat token stays empty, so an absent token and an empty one read the
    // same.
    const bool withToken = o.contains("token");
    // The code is 1 to 16 letters or digits; the token may be empty and holds up to 64.
    if (!(withToken ? hasExactly(o, {"code", "token"}) : hasExactly(o, {"code"})) ||
        !goodWord(o["code"], 16, false) ||
        (withToken && !goodWord(o["token"], kMostTokenBytes, true))) {
        return refused("a join holds the table's code, and the seat's token to take a seat back");
    }
    JoinTable join;
    join.code = o["code"].get<std::string>();
    if (withToken) join.token = o["token"].get<std::string>();
    return {ClientMessage{join}};
}

}  // namespace

ReadMessage readClientMessage(std::string_view text) {
    // The size is checked before parsing, so an oversized text is never parsed.
    if (text.size() > kMostMessageBytes) {
        return refused("a message holds at most " + std::to_string(kMostMessageBytes) + " bytes");
    }
    // Not a JSON text, or one with a string that is not UTF-8: discarded, without an exception.
    const json o = json::parse(text.begin(), text.end(), nullptr, false);
    if (o.is_discarded()) return refused("a message is one JSON object in UTF-8");
    if (!o.is_object() || !o.contains("type") || !o["type"].is_string()) {
        return refused("a message is a JSON object with a \"type\"");
    }
    const auto& type = o["type"].get_ref<const std::string&>();
    if (type == "hello") return readHello(o);
    if (type == "create") return readCreate(o);
    if (type == "join") return readJoin(o);
    // These three carry no fields: {"type":"start","x":1} is refused.
    if (type == "start" || type == "deal" || type == "close") {
        if (!hasExactly(o, {})) return refused("\"" + type + "\" holds nothing else");
        if (type == "start") return {ClientMessage{StartTable{}}};
        return type == "deal" ? ReadMessage{ClientMessage{DealNext{}}}
                              : ReadMessage{ClientMessage{CloseTable{}}};
    }
    if (type == "bid") {
        MakeBid bid;
        if (!hasExactly(o, {"bid"}) || !integerIn(o["bid"], 0, 5, bid.bid) || bid.bid == 1) {
            return refused("a bid is 0 (a pass) or 2 to 5");
        }
        return {ClientMessage{bid}};
    }
    if (type == "trump") {
        NameTrump trump;
        if (!hasExactly(o, {"suit"}) || !integerIn(o["suit"], 1, 4, trump.suit)) {
            return refused("trump is a suit 1 to 4");
        }
        return {ClientMessage{trump}};
    }
    if (type == "play") {
        if (!hasExactly(o, {"card"}) || !goodCard(o["card"])) {
            return refused("a card is its rank 2 to 14 and a suit letter, as \"12s\"");
        }
        return {ClientMessage{PlayCard{o["card"].get<std::string>()}}};
    }
    return refused(
        "a message's type is one of hello, create, join, start, bid, trump, play, deal, close");
}

const char* seatKindName(SeatKind kind) {
    switch (kind) {
        case SeatKind::Person: return "person";
        case SeatKind::Standard: return "standard";
        case SeatKind::Expert: return "expert";
    }
    // Reached only for a value outside the three enumerators, which then reads as a person.
    return "person";
}

}  // namespace varnel::net
