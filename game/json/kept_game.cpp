/*
 * Writes a table's journal of one hand, together with the table as it now stands, as one JSON
 * text, and reads such a text back, checking each field's type and range and refusing with a
 * KeptGameError. A restore reads the text, plays the journal again on the table through
 * Table::replay, and accepts it only when the table it plays to matches the kept "now" table under
 * sameGame. The table is changed only by that replay, and only once reading has succeeded. Its
 * messages are returned as text, with an empty string meaning the game was taken up.
 */
#include "game/json/kept_game.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "game/flow/table.h"
#include "game/json/table_json.h"

namespace varnel {
namespace {

using nlohmann::json;

// The value of the "format" key; readKeptGame refuses a document whose format is missing or
// differs.
constexpr char kFormat[] = "varnel kept game";
// More events than a hand ever has, however long the person thinks: a hand of an hour at
// the person's turn is some 3,600 alarms of the prompt's blinking.
constexpr std::size_t kMostEvents = 1'000'000;

// Every refusal while reading goes through here, so restoreKeptGame can catch the one error type
// and return its message.
[[noreturn]] void refuse(const std::string& what) { throw KeptGameError(what); }

// Writes eight keys, and shownFrom demands exactly eight, so a field added here must be read there
// too. gameWins keeps entries 1 and 2 as a two-element array.
json shownJson(const Shown& shown) {
    return {{"startButton", shown.startButton},
            {"bidPanel", shown.bidPanel},
            {"trumpPanel", shown.trumpPanel},
            {"resultPanel", shown.resultPanel},
            {"gameWins", {shown.gameWins[1], shown.gameWins[2]}},
            {"prompt", shown.prompt},
            {"showAllCardsMark", shown.showAllCardsMark},
            {"gameDemoMark", shown.gameDemoMark}};
}

// A missing key and a value that is not a boolean are refused alike, and the key's name goes into
// the message.
bool boolAt(const json& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end() || !it->is_boolean()) refuse(std::string("shown: ") + key);
    return it->get<bool>();
}

Shown shownFrom(const json& document) {
    // Checking the size refuses extra keys as well as missing ones.
    if (!document.is_object() || document.size() != 8) refuse("shown: not as written");
    Shown shown;
    shown.startButton = boolAt(document, "startButton");
    shown.bidPanel = boolAt(document, "bidPanel");
    shown.trumpPanel = boolAt(document, "trumpPanel");
    shown.resultPanel = boolAt(document, "resultPanel");
    // A missing gameWins throws a json exception, which readKeptGame reports as "not as written".
    const json& wins = document.at("gameWins");
    if (!wins.is_array() || wins.size() != 2 || !wins[0].is_boolean() || !wins[1].is_boolean()) {
        refuse("shown: gameWins");
    }
    shown.gameWins[1] = wins[0].get<bool>();
    shown.gameWins[2] = wins[1].get<bool>();
    shown.prompt = boolAt(document, "prompt");
    shown.showAllCardsMark = boolAt(document, "showAllCardsMark");
    shown.gameDemoMark = boolAt(document, "gameDemoMark");
    return shown;
}

json tableJson(const TableState& state) {
    return {{"state", toJson(state)}, {"shown", shownJson(state.shown)}};
}

// `which` names the place in the messages; a StateFormatError from stateFromJson is turned into a
// KeptGameError with that prefix.
TableState tableFrom(const json& document, const char* which) {
    if (!document.is_object() || !document.contains("state") || !document.contains("shown")) {
        refuse(std::string(which) + ": no table");
    }
    try {
        TableState state = stateFromJson(document.at("state"));
        state.shown = shownFrom(document.at("shown"));
        return state;
    } catch (const StateFormatError& e) {
        refuse(std::string(which) + ": " + e.what());
    }
}

// Written as the array [seed, blocks, next], the order positionFrom reads.
json positionJson(const SeededRandom::Position& at) { return {at.seed, at.blocks, at.next}; }

SeededRandom::Position positionFrom(const json& document) {
    if (!document.is_array() || document.size() != 3 || !document[0].is_number_unsigned() ||
        !document[1].is_number_unsigned() || !document[2].is_number_unsigned()) {
        refuse("a random source's position");
    }
    // Each part must be an unsigned number, so a negative or fractional entry is refused before
    // any range test.
    SeededRandom::Position at{document[0].get<std::uint64_t>(), document[1].get<std::uint64_t>(),
                              document[2].get<std::uint64_t>()};
    // A source makes a block of numbers for every 312 drawn: a game draws far fewer than a
    // hundred thousand blocks' worth.
    if (at.next > MersenneTwister64::kWords || at.blocks > 100'000) {
        refuse("a random source's position out of range");
    }
    return at;
}

// Reads the value as long long before narrowing it, so a number beyond int is refused by the range
// test instead of wrapping: 3,000,000,000 against a high of INT_MAX is refused. Fractions such as
// 2.5 fail the integer test.
int wholeFrom(const json& value, int low, int high, const char* what) {
    if (!value.is_number_integer()) refuse(std::string(what) + ": not a whole number");
    const auto n = value.get<long long>();
    if (n < low || n > high) refuse(std::string(what) + " out of range");
    return static_cast<int>(n);
}

// NaN, the infinities and any magnitude above 1e12 are refused.
double timeFrom(const json& value) {
    if (!value.is_number()) refuse("a time: not a number");
    const double t = value.get<double>();
    if (!std::isfinite(t) || std::abs(t) > 1e12) refuse("a time out of range");
    return t;
}

// The values each kind of event may carry.
bool valueFits(JournalEvent::Kind kind, int v) {
    using Kind = JournalEvent::Kind;
    // Any kind not listed below, such as Alarm or StartGame, must carry 0. For Picture, 28 and 99
    // pass while 29 is refused.
    switch (kind) {
        case Kind::ComputeDone: return v >= 0 && v <= 100'000;
        case Kind::Ok: return v >= 0 && v <= 2;
        case Kind::SelectBid: return v >= 2 && v <= kPassOption;
        case Kind::SelectTrump: return v >= 1 && v <= 4;
        case Kind::Picture: return (v >= 1 && v <= 28) || v == 99;
        case Kind::SelectBack:
        case Kind::ChangeBack: return v >= 1 && v <= 6;
        case Kind::Answer: return v >= 0 && v <= 2;
        case Kind::Players: return v == 0 || v == 1;
        default: return v == 0;
    }
}

}  // namespace

// Seats 1 to 4 are written at array positions 0 to 3, and each event as [kind, value, time].
std::string keptGameText(const Journal& journal, const TableState& now) {
    const HandStart& start = journal.start;
    json seats = json::array();
    json bidding = json::array();
    for (int p = 1; p <= 4; ++p) {
        seats.push_back(start.expertSeats.seat[p]);
        bidding.push_back(start.expertSeats.bids[p]);
    }
    json events = json::array();
    for (const JournalEvent& e : journal.events) {
        events.push_back({static_cast<int>(e.kind), e.value, e.time});
    }
    // An absent expert source is written as JSON null, which the reader takes as no source.
    const json document = {
        {"format", kFormat},
        {"version", kKeptGameVersion},
        {"start",
         {{"table", tableJson(start.state)},
          {"random", positionJson(start.random)},
          {"expertRandom", start.expertRandom ? positionJson(*start.expertRandom) : json()},
          {"expertSeats",
           {{"seats", seats},
            {"bidding", bidding},
            {"samples", start.expertSeats.samples},
            {"bidSamples", start.expertSeats.bidSamples}}},
          {"handNumber", start.handNumber},
          {"time", start.time}}},
        {"events", events},
        {"now", tableJson(now)}};
    // The document is dumped compactly on one line, ending in a newline.
    return document.dump() + "\n";
}

KeptGame readKeptGame(std::string_view text) {
    json document;
    try {
        document = json::parse(text);
    } catch (const json::exception& e) {
        refuse(std::string("not JSON: ") + e.what());
    }
    try {
        // value() falls back to an empty string, so a document without a format is refused as not
        // a kept game rather than throwing.
        if (!document.is_object() || document.value("format", "") != kFormat) {
            refuse("not a kept game");
        }
        // Any version from 1 up to this program's kKeptGameVersion is read; a higher one is
        // refused.
        const int version =
            wholeFrom(document.at("version"), 1, std::numeric_limits<int>::max(), "the version");
        if (version > kKeptGameVersion) refuse("kept by a newer version of the game");

        KeptGame kept;
        const json& start = document.at("start");
        HandStart& hand = kept.journal.start;
        hand.state = tableFrom(start.at("table"), "the hand's start");
        hand.random = positionFrom(start.at("random"));
        if (!start.at("expertRandom").is_null()) {
            hand.expertRandom = positionFrom(start.at("expertRandom"));
        }
        const json& expertSeats = start.at("expertSeats");
        // The target arrays have five entries and are filled from index 1, so index 0 is never
        // written.
        const auto readSeats = [](const json& list, bool(&to)[5]) {
            if (!list.is_array() || list.size() != 4) refuse("the expert's seats");
            for (int p = 1; p <= 4; ++p) {
                const json& seat = list[static_cast<std::size_t>(p - 1)];
                if (!seat.is_boolean()) refuse("the expert's seats");
                to[p] = seat.get<bool>();
            }
        };
        readSeats(expertSeats.at("seats"), hand.expertSeats.seat);
        // A game kept before the expert bid has its seats bid by the rules.
        if (expertSeats.contains("bidding"))
            readSeats(expertSeats.at("bidding"), hand.expertSeats.bids);
        hand.expertSeats.samples =
            wholeFrom(expertSeats.at("samples"), 1, 100'000, "the expert's samples");
        // When bidSamples is absent, the field keeps the value KeptGame gives it.
        if (expertSeats.contains("bidSamples")) {
            hand.expertSeats.bidSamples =
                wholeFrom(expertSeats.at("bidSamples"), 1, 100'000, "the expert's bid samples");
        }
        hand.handNumber = wholeFrom(start.at("handNumber"), 0, std::numeric_limits<int>::max(),
                                    "the hand number");
        hand.time = timeFrom(start.at("time"));

        const json& events = document.at("events");
        // An empty list is refused here, just as Table::replay returns false for a journal with no
        // events.
        if (!events.is_array() || events.empty() || events.size() > kMostEvents) {
            refuse("the events");
        }
        // Starting from the hand's time, no event may come before the start, and equal times are
        // allowed. With a start of 10.0, the events 10.0, 10.4 and then 10.2 are refused at 10.2.
        double last = hand.time;
        kept.journal.events.reserve(events.size());
        for (const json& e : events) {
            if (!e.is_array() || e.size() != 3) refuse("an event: not as written");
            const auto kind = static_cast<JournalEvent::Kind>(wholeFrom(
                e[0], 0, static_cast<int>(JournalEvent::Kind::Players), "an event's kind"));
            // The value is first bounded to ±1,000,000 so it fits an int, and valueFits then
            // applies the kind's own range.
            const int value = wholeFrom(e[1], -1'000'000, 1'000'000, "an event's value");
            if (!valueFits(kind, value)) refuse("an event's value out of range");
            const double time = timeFrom(e[2]);
            if (time < last) refuse("an event before the one it follows");
            last = time;
            kept.journal.events.push_back({kind, value, time});
        }
        kept.now = tableFrom(document.at("now"), "the table kept");
        return kept;
    } catch (const json::exception& e) {
        refuse(std::string("not as written: ") + e.what());
    }
}

// A text that does not read is refused before the table is touched.
std::string restoreKeptGame(Table& table, std::string_view text) {
    KeptGame kept;
    try {
        kept = readKeptGame(text);
    } catch (const KeptGameError& e) {
        return e.what();
    }
    return restoreKeptGame(table, kept);
}

// replay fills `closed` only when the journal ends with a close answered Yes that shut the table
// down. Only in that case is the kept table compared with the table as the close left it, not with
// the table replay leaves behind.
std::string restoreKeptGame(Table& table, const KeptGame& kept) {
    // A game an earlier version kept as a close answered Yes left it is checked against the
    // table as that close left it, and taken up where the question was asked.
    std::optional<TableState> closed;
    if (!table.replay(kept.journal, &closed)) return "its hand does not play back";
    if (!sameGame(closed ? *closed : table.state(), kept.now)) {
        return "its hand plays back to another table";
    }
    return {};
}

// Both states are compared as JSON without CardsDir and Text2, and their shown flags are compared
// separately.
bool sameGame(const TableState& a, const TableState& b) {
    json left = toJson(a);
    json right = toJson(b);
    for (const char* where : {"CardsDir", "Text2"}) {
        left.erase(where);
        right.erase(where);
    }
    return left == right && a.shown == b.shown;
}

}  // namespace varnel
