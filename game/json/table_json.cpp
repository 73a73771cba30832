#include "game/json/table_json.h"

#include <algorithm>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include "game/base/cards.h"

namespace varnel {
namespace {

using nlohmann::json;

// What the texts of a field may hold. The game reads the numbers of the table state from
// their texts (numberOf), so a field read as numbers has the range of those numbers: the
// 16-bit integers the table state keeps, or a narrower one where the field's meaning gives
// it. Card codes read as numbers too: their rank. A suit field is cut to its first character,
// so it holds one ASCII suit letter or nothing.
struct TextRule {
    enum Kind { Free, Numbers, SuitLetter };
    Kind kind = Free;
    int first = 0;
    int last = 0;
    // Score lines: any number of them, their sum in range instead of a longest list.
    bool summed = false;
};

constexpr int kShortMin = -32768;
constexpr int kShortMax = 32767;
constexpr TextRule kFreeText{TextRule::Free};
constexpr TextRule kShortNumbers{TextRule::Numbers, kShortMin, kShortMax};
constexpr TextRule kSuitLetter{TextRule::SuitLetter};
// No list of the table holds more than a deck's cards; the score lines (one a hand) are
// bounded by their sum instead.
constexpr int kMostListEntries = 52;
// A hand scores -5..5 for each team, but a score sheet is also written as one line holding a
// team's points so far ("10" and "-3" before the last hand of a game), so a line may hold any
// total a game can carry. The running total must stay within 16 bits after one more hand.
constexpr TextRule kScoreLines{TextRule::Numbers, -999, 999, true};
constexpr int kScoreSumMin = kShortMin + 5;
constexpr int kScoreSumMax = kShortMax - 5;

// Calls the visitor once for every key of the document, with the member it stands for and
// the range of its values. Reading and writing share this one list, so the two can never
// disagree.
template <class State, class Visitor>
void visitFields(State& s, Visitor& v) {
    v.list("List1", s.List1, kShortNumbers);
    v.list("AllCards", s.AllCards, kShortNumbers);
    v.list("PlayPile", s.PlayPile, kShortNumbers);
    v.list("TempScore", s.TempScore, kShortNumbers);
    v.list("TrumpPlay", s.TrumpPlay, kShortNumbers);
    v.list("List3", s.List3, kShortNumbers);

    v.family("List2", s.List2, kShortNumbers);
    v.family("List4", s.List4, kShortNumbers);
    v.family("TempPlayerHand", s.TempPlayerHand, kShortNumbers);
    v.family("WinPlays", s.WinPlays, kShortNumbers);
    v.family("Score", s.Score, kScoreLines);
    v.family("ScoreTotal", s.ScoreTotal, kShortNumbers);
    // A won game adds one.
    v.family("GameWon", s.GameWon, TextRule{TextRule::Numbers, 0, kShortMax - 1});

    v.family("Command1", s.Command1, kFreeText);
    v.family("Bids", s.Bids, TextRule{TextRule::Numbers, 0, 5});  // "2".."5", or "" (0)
    v.family("PlayNumber", s.PlayNumber, kShortNumbers);
    v.family("TrumpPlayed", s.TrumpPlayed, kShortNumbers);
    // The game points of a hand's cards: four suits of Ace 4, King 3, Queen 2, Jack 1, Ten 10.
    v.family("GameWins", s.GameWins, TextRule{TextRule::Numbers, 0, 80});
    v.family("GameDetail", s.GameDetail, kFreeText);
    v.family("WinnerView", s.WinnerView, kFreeText);

    v.text("LastWinHand", s.LastWinHand, kShortNumbers);
    v.text("GameDisplay", s.GameDisplay, kFreeText);
    v.text("PlayerFourDisplay", s.PlayerFourDisplay, kFreeText);
    v.text("Text2", s.Text2, kFreeText);
    v.text("Default", s.Default, kFreeText);
    v.text("TrumpSuit", s.TrumpSuit, kSuitLetter);
    v.text("TrumpLetter", s.TrumpLetter, kSuitLetter);
    v.text("OffJackSuit", s.OffJackSuit, kSuitLetter);
    v.text("CardBack", s.CardBack, kFreeText);
    v.text("CardsDir", s.CardsDir, kFreeText);

    // Players and suits are 1..4, with 0 for none yet; Deals stores player 4 as 0.
    v.integer("Deals", s.Deals, 0, 3);
    v.integer("DealerPlayer", s.DealerPlayer, 0, 4);
    v.integer("LastBidder", s.LastBidder, 0, 4);
    v.integer("BidWinner", s.BidWinner, 0, 4);
    v.integer("TrumpIndex", s.TrumpIndex, 0, 4);
    v.integer("OffJackIndex", s.OffJackIndex, 0, 4);
    v.integer("LedSuitIndex", s.LedSuitIndex, 0, 4);
    v.integer("CurrentPlayer", s.CurrentPlayer, 0, 4);
    v.integer("LeadPlayer", s.LeadPlayer, 0, 4);
    v.integer("WinningHand", s.WinningHand, 0, 4);
    // A picture slot 1..28, or 31: the call that begins the person's turn, which every state
    // of that turn keeps.
    v.integer("ClickedSlot", s.ClickedSlot, 0, 31);
    v.integer("GamePts", s.GamePts, 0, 40);  // a trick's game points: four tens at most
    v.integer("DrawnCard", s.DrawnCard, 0, 52);

    v.flag("HandOver", s.HandOver);
    v.flag("TrumpInTrick", s.TrumpInTrick);
    v.flag("OkClicked", s.OkClicked);
    v.flag("ExitRequested", s.ExitRequested);
    v.flag("StopPlay", s.StopPlay);
    v.flag("UnloadPending", s.UnloadPending);
    v.flag("DemoMode", s.DemoMode);

    v.choice("Option1", s.Option1, 1, 4);
    v.choice("Option2", s.Option2, 2, 6);
    v.choice("CardBackSelect", s.CardBackSelect, 1, 6);
    v.flag("Check1", s.Check1);

    v.slots("Image1", s.Image1);
}

json listToJson(const StringList& list) { return json(list.entries()); }

struct Writer {
    json out = json::object();

    void list(const char* key, const StringList& l, TextRule) { out[key] = listToJson(l); }
    template <int F, int L>
    void family(const char* key, const Family<StringList, F, L>& f, TextRule) {
        json o = json::object();
        for (int i = F; i <= L; ++i) o[std::to_string(i)] = listToJson(f[i]);
        out[key] = std::move(o);
    }
    template <class Text, int F, int L>
    void family(const char* key, const Family<Text, F, L>& f, TextRule) {
        json o = json::object();
        for (int i = F; i <= L; ++i) o[std::to_string(i)] = std::string(std::string_view(f[i]));
        out[key] = std::move(o);
    }
    template <class Text>
    void text(const char* key, const Text& t, TextRule) {
        out[key] = std::string(std::string_view(t));
    }
    void integer(const char* key, int i, int, int) { out[key] = i; }
    void flag(const char* key, bool b) { out[key] = b; }
    void choice(const char* key, int c, int, int) { out[key] = c; }
    void slots(const char* key, const Family<PictureSlot, 1, 28>& f) {
        json o = json::object();
        for (int i = 1; i <= 28; ++i) {
            o[std::to_string(i)] = {{"visible", f[i].visible}, {"picture", f[i].picture.str()}};
        }
        out[key] = std::move(o);
    }
};

// The same document as text, written straight from the state as Writer's tree would dump:
// the keys of each object in byte order, no blanks, texts escaped as the library escapes
// them. The server writes a table for each seat at each change, so the tree it saves counts.
class TextWriter {
public:
    void list(const char* key, const StringList& l, TextRule) { add(key, array(l)); }
    template <int F, int L>
    void family(const char* key, const Family<StringList, F, L>& f, TextRule) {
        Members o;
        for (int i = F; i <= L; ++i) o.emplace_back(std::to_string(i), array(f[i]));
        add(key, object(o));
    }
    template <class Text, int F, int L>
    void family(const char* key, const Family<Text, F, L>& f, TextRule) {
        Members o;
        for (int i = F; i <= L; ++i) o.emplace_back(std::to_string(i), quoted(f[i]));
        add(key, object(o));
    }
    template <class Text>
    void text(const char* key, const Text& t, TextRule) {
        add(key, quoted(t));
    }
    void integer(const char* key, int i, int, int) { add(key, std::to_string(i)); }
    void flag(const char* key, bool b) { add(key, b ? "true" : "false"); }
    void choice(const char* key, int c, int, int) { add(key, std::to_string(c)); }
    void slots(const char* key, const Family<PictureSlot, 1, 28>& f) {
        Members o;
        for (int i = 1; i <= 28; ++i) {
            o.emplace_back(std::to_string(i),
                           "{\"picture\":" + quoted(f[i].picture) +
                               ",\"visible\":" + (f[i].visible ? "true" : "false") + "}");
        }
        add(key, object(o));
    }

    std::string text() { return object(members_); }

private:
    using Members = std::vector<std::pair<std::string, std::string>>;

    void add(const char* key, std::string value) { members_.emplace_back(key, std::move(value)); }

    static std::string object(Members& members) {
        std::sort(members.begin(), members.end());
        std::string out = "{";
        for (const auto& [key, value] : members) {
            if (out.size() > 1) out += ',';
            out += quoted(std::string_view(key));
            out += ':';
            out += value;
        }
        return out + "}";
    }

    static std::string array(const StringList& list) {
        std::string out = "[";
        for (const ShortText& entry : list) {
            if (out.size() > 1) out += ',';
            out += quoted(entry);
        }
        return out + "]";
    }

    template <class Text>
    static std::string quoted(const Text& t) {
        const std::string_view text(t);
        // Beyond ASCII the library's own writer decides, invalid UTF-8 included.
        for (const char c : text) {
            if (static_cast<unsigned char>(c) >= 0x80) return json(std::string(text)).dump();
        }
        std::string out = "\"";
        for (const char c : text) {
            switch (c) {
                case '"': out += "\\\""; break;
                case '\\': out += "\\\\"; break;
                case '\b': out += "\\b"; break;
                case '\f': out += "\\f"; break;
                case '\n': out += "\\n"; break;
                case '\r': out += "\\r"; break;
                case '\t': out += "\\t"; break;
                default:
                    if (static_cast<unsigned char>(c) < 0x20) {
                        static constexpr char kHex[] = "0123456789abcdef";
                        out += "\\u00";
                        out += kHex[(c >> 4) & 0xf];
                        out += kHex[c & 0xf];
                    } else {
                        out += c;
                    }
            }
        }
        return out + "\"";
    }

    Members members_;
};

// A text of the document as a message quotes it: in JSON's quotes and escapes, so that a
// newline in a key or a value cannot break the message's one line.
std::string quotedText(std::string_view text) {
    return json(text).dump(-1, ' ', false, json::error_handler_t::replace);
}

[[noreturn]] void fail(const std::string& key, const std::string& what) {
    throw StateFormatError("key " + quotedText(key) + ": " + what);
}

std::string rangeText(int first, int last) {
    return std::to_string(first) + ".." + std::to_string(last);
}

// Checks one text against its rule; `where` names the entry within the field.
void checkText(const std::string& key, const std::string& where, std::string_view text,
               TextRule rule) {
    if (rule.kind == TextRule::Numbers) {
        const int n = numberOf(text);
        if (n < rule.first || n > rule.last) {
            fail(key, where + quotedText(text) + " is outside " + rangeText(rule.first, rule.last));
        }
    } else if (rule.kind == TextRule::SuitLetter) {
        if (!(text.empty() || (text.size() == 1 && suitIndexOf(text[0]) != 0))) {
            fail(key, where + "expected one suit letter (h, d, c, s in either case) or \"\"");
        }
    }
}

StringList readList(const std::string& key, const std::string& where, const json& value,
                    TextRule rule) {
    if (!value.is_array()) fail(key, where + "expected an array of strings");
    if (!rule.summed && value.size() > kMostListEntries) {
        fail(key, where + "a list holds at most " + std::to_string(kMostListEntries) + " entries");
    }
    StringList list;
    int sum = 0;
    for (const json& entry : value) {
        if (!entry.is_string()) fail(key, where + "expected an array of strings");
        const auto& text = entry.get_ref<const std::string&>();
        if (text.size() > ShortText::kCapacity) {
            fail(key, where + "a list entry holds at most " + std::to_string(ShortText::kCapacity) +
                          " characters");
        }
        checkText(key, where, text, rule);
        if (rule.summed) {
            sum +=
                numberOf(text);  // in range: each line is -999..999 and the sum is checked at once
            if (sum < kScoreSumMin || sum > kScoreSumMax) {
                fail(key, where + "the lines' sum leaves " + rangeText(kScoreSumMin, kScoreSumMax));
            }
        }
        list.append(text);
    }
    return list;
}

int readIndex(const std::string& key, const std::string& index, int first, int last) {
    std::size_t used = 0;
    int i = 0;
    try {
        i = std::stoi(index, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used == 0 || used != index.size() || i < first || i > last) {
        fail(key, "index " + quotedText(index) + " is not one of " + rangeText(first, last));
    }
    return i;
}

// The integer of a JSON value when it is one in first..last. A number with a fraction or
// beyond 64 bits is none, and a large one is compared as it is, never converted first:
// 2^64 - 1 must not read as -1.
std::optional<int> integerWithin(const json& value, int first, int last) {
    if (!value.is_number_integer()) return std::nullopt;
    if (value.is_number_unsigned()) {
        const auto n = value.get<std::uint64_t>();
        if (n > static_cast<std::uint64_t>(kShortMax)) return std::nullopt;
        const int i = static_cast<int>(n);
        return i >= first && i <= last ? std::optional<int>(i) : std::nullopt;
    }
    const auto n = value.get<std::int64_t>();
    return n >= first && n <= last ? std::optional<int>(static_cast<int>(n)) : std::nullopt;
}

// The value's own text after a message, for a number ("not 32768").
std::string notText(const json& value) { return value.is_number() ? ", not " + value.dump() : ""; }

int readInteger(const std::string& key, const json& value, int first, int last) {
    const std::optional<int> n = integerWithin(value, first, last);
    if (!n) fail(key, "expected an integer " + rangeText(first, last) + notText(value));
    return *n;
}

// Stores a text of the document read into a field; a field held in place refuses a text
// longer than it holds.
void store(const std::string&, const std::string&, const std::string& text, std::string& field) {
    field = text;
}
void store(const std::string& key, const std::string& where, const std::string& text,
           ShortText& field) {
    if (text.size() > ShortText::kCapacity) {
        fail(key, where + "a text of this field holds at most " +
                      std::to_string(ShortText::kCapacity) + " characters");
    }
    field.assign(text);
}

struct Reader {
    const json& in;
    std::set<std::string> known;

    const json* find(const char* key) {
        known.insert(key);
        auto it = in.find(key);
        return it == in.end() ? nullptr : &*it;
    }
    template <class Each>
    void forIndices(const char* key, const json& value, int first, int last, Each each) {
        if (!value.is_object()) fail(key, "expected an object keyed by index");
        for (auto it = value.begin(); it != value.end(); ++it) {
            each(readIndex(key, it.key(), first, last), it.value());
        }
    }

    void list(const char* key, StringList& l, TextRule rule) {
        if (const json* v = find(key)) l = readList(key, "", *v, rule);
    }
    template <int F, int L>
    void family(const char* key, Family<StringList, F, L>& f, TextRule rule) {
        if (const json* v = find(key)) {
            forIndices(key, *v, F, L, [&](int i, const json& e) {
                f[i] = readList(key, "index " + std::to_string(i) + ": ", e, rule);
            });
        }
    }
    template <class Text, int F, int L>
    void family(const char* key, Family<Text, F, L>& f, TextRule rule) {
        if (const json* v = find(key)) {
            forIndices(key, *v, F, L, [&](int i, const json& e) {
                if (!e.is_string()) fail(key, "expected strings");
                const std::string where = "index " + std::to_string(i) + ": ";
                const auto& text = e.get_ref<const std::string&>();
                checkText(key, where, text, rule);
                store(key, where, text, f[i]);
            });
        }
    }
    template <class Text>
    void text(const char* key, Text& t, TextRule rule) {
        if (const json* v = find(key)) {
            if (!v->is_string()) fail(key, "expected a string");
            const auto& text = v->get_ref<const std::string&>();
            checkText(key, "", text, rule);
            store(key, "", text, t);
        }
    }
    void integer(const char* key, int& i, int first, int last) {
        if (const json* v = find(key)) i = readInteger(key, *v, first, last);
    }
    void flag(const char* key, bool& b) {
        if (const json* v = find(key)) {
            if (!v->is_boolean()) fail(key, "expected true or false");
            b = v->get<bool>();
        }
    }
    void choice(const char* key, int& c, int first, int last) {
        if (const json* v = find(key)) {
            const std::optional<int> n = integerWithin(*v, 0, last);
            if (!n || (*n != 0 && *n < first)) {
                fail(key, "expected 0 (none) or " + rangeText(first, last) + notText(*v));
            }
            c = *n;
        }
    }
    void slots(const char* key, Family<PictureSlot, 1, 28>& f) {
        if (const json* v = find(key)) {
            forIndices(key, *v, 1, 28, [&](int i, const json& e) {
                if (!e.is_object()) fail(key, "expected {\"visible\": bool, \"picture\": string}");
                for (auto it = e.begin(); it != e.end(); ++it) {
                    if (it.key() == "visible" && it.value().is_boolean()) {
                        f[i].visible = it.value().get<bool>();
                    } else if (it.key() == "picture" && it.value().is_string()) {
                        store(key, "slot " + std::to_string(i) + ": ",
                              it.value().get_ref<const std::string&>(), f[i].picture);
                    } else {
                        fail(key, "slot " + std::to_string(i) + ": unexpected " +
                                      quotedText(it.key()) +
                                      " (expected visible: bool, picture: string)");
                    }
                }
            });
        }
    }
};

// What the value of one key must be, for a message about a number the parser could not hold.
struct Describer {
    std::string key;
    std::string expected;

    void matched(const char* k, const std::string& what) {
        if (key == k) expected = what;
    }
    static std::string numbers(TextRule rule) {
        return rule.kind == TextRule::Numbers
                   ? " reading as numbers " + rangeText(rule.first, rule.last)
                   : "";
    }
    void list(const char* k, const StringList&, TextRule r) {
        matched(k, "expected an array of strings" + numbers(r));
    }
    template <class Family>
    void family(const char* k, const Family&, TextRule r) {
        matched(k, "expected an object of strings or arrays of strings" + numbers(r));
    }
    template <class Text>
    void text(const char* k, const Text&, TextRule r) {
        matched(k, "expected a string" + numbers(r));
    }
    void integer(const char* k, int, int first, int last) {
        matched(k, "expected an integer " + rangeText(first, last));
    }
    void flag(const char* k, bool) { matched(k, "expected true or false"); }
    void choice(const char* k, int, int first, int last) {
        matched(k, "expected 0 (none) or " + rangeText(first, last));
    }
    void slots(const char* k, const Family<PictureSlot, 1, 28>&) {
        matched(k, "expected {\"visible\": bool, \"picture\": string}");
    }
};

std::string expectationOf(const std::string& key) {
    const TableState state;
    Describer describer{key, "unknown key"};
    visitFields(state, describer);
    return describer.expected;
}

}  // namespace

nlohmann::json toJson(const TableState& state) {
    Writer writer;
    visitFields(state, writer);
    return std::move(writer.out);  // a member is copied unless moved out
}

std::string toJsonText(const TableState& state) {
    TextWriter writer;
    visitFields(state, writer);
    return writer.text();
}

TableState stateFromJson(const nlohmann::json& document) {
    if (!document.is_object()) throw StateFormatError("the table state must be a JSON object");
    TableState state;
    Reader reader{document, {}};
    visitFields(state, reader);
    for (auto it = document.begin(); it != document.end(); ++it) {
        if (!reader.known.contains(it.key())) {
            throw StateFormatError("unknown key " + quotedText(it.key()));
        }
    }
    return state;
}

TableState parseState(std::string_view text) {
    // The key of the state being read, for a number the parser itself cannot hold (1e400).
    std::string key;
    const json::parser_callback_t track = [&key](int depth, json::parse_event_t event,
                                                 json& parsed) {
        if (event == json::parse_event_t::key && depth == 1) key = parsed.get<std::string>();
        return true;
    };
    json document;
    try {
        document = json::parse(text, track);
    } catch (const json::out_of_range& e) {
        if (key.empty()) throw StateFormatError(std::string("bad JSON: ") + e.what());
        // The library's message without its "[json.exception...] " prefix: "number overflow
        // parsing '1e400'".
        const std::string what = e.what();
        fail(key, what.substr(what.find(' ') + 1) + "; " + expectationOf(key));
    } catch (const json::exception& e) {
        throw StateFormatError(std::string("bad JSON: ") + e.what());
    }
    return stateFromJson(document);
}

}  // namespace varnel
