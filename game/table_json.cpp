/*
 * Converts a TableState to and from a JSON object that has one key per member. Both directions
 * walk the same visitFields list. Writer builds the object. Reader looks up each key, checks its
 * type and range, and records every key it asked for, so that stateFromJson can reject any other
 * key afterwards. A key missing from the document leaves that member as a default-constructed
 * TableState holds it. Any malformed value throws StateFormatError, and the message names the key.
 */
#include "table_json.h"

#include <nlohmann/json.hpp>
#include <set>

namespace varnel {
namespace {

using nlohmann::json;

// Calls the visitor once for every key of the document, with the member it stands for.
// Reading and writing share this one list, so the two can never disagree.
template <class State, class Visitor>
void visitFields(State& s, Visitor& v) {
    v.list("List1", s.List1);
    v.list("AllCards", s.AllCards);
    v.list("PlayPile", s.PlayPile);
    v.list("TempScore", s.TempScore);
    v.list("TrumpPlay", s.TrumpPlay);
    v.list("List3", s.List3);

    // A family becomes an object keyed by index, from the family's first to its last index. The
    // overload picked by the member's element type decides whether each value is an array of
    // strings or a single string.
    v.family("List2", s.List2);
    v.family("List4", s.List4);
    v.family("TempPlayerHand", s.TempPlayerHand);
    v.family("WinPlays", s.WinPlays);
    v.family("Score", s.Score);
    v.family("ScoreTotal", s.ScoreTotal);
    v.family("GameWon", s.GameWon);

    v.family("Command1", s.Command1);
    v.family("Bids", s.Bids);
    v.family("PlayNumber", s.PlayNumber);
    v.family("TrumpPlayed", s.TrumpPlayed);
    v.family("GameWins", s.GameWins);
    v.family("GameDetail", s.GameDetail);
    v.family("WinnerView", s.WinnerView);

    v.text("LastWinHand", s.LastWinHand);
    v.text("GameDisplay", s.GameDisplay);
    v.text("PlayerFourDisplay", s.PlayerFourDisplay);
    v.text("Text2", s.Text2);
    v.text("Default", s.Default);
    v.text("TrumpSuit", s.TrumpSuit);
    v.text("TrumpLetter", s.TrumpLetter);
    v.text("OffJackSuit", s.OffJackSuit);
    v.text("CardBack", s.CardBack);
    v.text("CardsDir", s.CardsDir);

    v.integer("Deals", s.Deals);
    v.integer("DealerPlayer", s.DealerPlayer);
    v.integer("LastBidder", s.LastBidder);
    v.integer("BidWinner", s.BidWinner);
    v.integer("TrumpIndex", s.TrumpIndex);
    v.integer("OffJackIndex", s.OffJackIndex);
    v.integer("LedSuitIndex", s.LedSuitIndex);
    v.integer("CurrentPlayer", s.CurrentPlayer);
    v.integer("LeadPlayer", s.LeadPlayer);
    v.integer("WinningHand", s.WinningHand);
    v.integer("ClickedSlot", s.ClickedSlot);
    v.integer("GamePts", s.GamePts);
    v.integer("DrawnCard", s.DrawnCard);

    v.flag("HandOver", s.HandOver);
    v.flag("TrumpInTrick", s.TrumpInTrick);
    v.flag("OkClicked", s.OkClicked);
    v.flag("ExitRequested", s.ExitRequested);
    v.flag("StopPlay", s.StopPlay);
    v.flag("UnloadPending", s.UnloadPending);
    v.flag("DemoMode", s.DemoMode);

    // The last two numbers are the accepted range, and Reader also takes 0 as none. For Option2, 0
    // and 2 through 6 load, while 1 or 7 fails.
    v.choice("Option1", s.Option1, 1, 4);
    v.choice("Option2", s.Option2, 2, 6);
    v.choice("CardBackSelect", s.CardBackSelect, 1, 6);
    v.flag("Check1", s.Check1);

    // Each of the 28 slots becomes an object holding its visible flag and its picture string.
    v.slots("Image1", s.Image1);
}

json listToJson(const StringList& list) { return json(list.entries()); }

struct Writer {
    json out = json::object();

    void list(const char* key, const StringList& l) { out[key] = listToJson(l); }
    template <int F, int L>
    void family(const char* key, const Family<StringList, F, L>& f) {
        json o = json::object();
        // JSON object keys must be strings, so each index is written in decimal. With F=1 and L=4,
        // the keys are "1" through "4".
        for (int i = F; i <= L; ++i) o[std::to_string(i)] = listToJson(f[i]);
        out[key] = o;
    }
    template <int F, int L>
    void family(const char* key, const Family<std::string, F, L>& f) {
        json o = json::object();
        for (int i = F; i <= L; ++i) o[std::to_string(i)] = f[i];
        out[key] = o;
    }
    void text(const char* key, const std::string& t) { out[key] = t; }
    void integer(const char* key, int i) { out[key] = i; }
    void flag(const char* key, bool b) { out[key] = b; }
    // The bounds are ignored here: only Reader enforces them, so a value out of range is written
    // out as it stands.
    void choice(const char* key, int c, int, int) { out[key] = c; }
    void slots(const char* key, const Family<PictureSlot, 1, 28>& f) {
        json o = json::object();
        for (int i = 1; i <= 28; ++i) {
            o[std::to_string(i)] = {{"visible", f[i].visible}, {"picture", f[i].picture}};
        }
        out[key] = o;
    }
};

// Marked noreturn, so each check can call it as its last step with no return after.
[[noreturn]] void fail(const std::string& key, const std::string& what) {
    throw StateFormatError("key \"" + key + "\": " + what);
}

StringList readList(const std::string& key, const json& value) {
    if (!value.is_array()) fail(key, "expected an array of strings");
    StringList list;
    for (const json& entry : value) {
        if (!entry.is_string()) fail(key, "expected an array of strings");
        const auto& text = entry.get_ref<const std::string&>();
        // An entry longer than the capacity is refused rather than cut short, so loading never
        // silently shortens text. The limit is counted in the bytes of the std::string.
        if (text.size() > ShortText::kCapacity) {
            fail(key, "a list entry holds at most " + std::to_string(ShortText::kCapacity) +
                          " characters");
        }
        list.append(text);
    }
    return list;
}

int readIndex(const std::string& key, const std::string& index, int first, int last) {
    std::size_t used = 0;
    int i = 0;
    try {
        // used receives how many characters stoi consumed. A trailing remainder such as "2x"
        // leaves used at 1 against a size of 2, and the check below rejects it.
        i = std::stoi(index, &used);
    } catch (const std::exception&) {
        // stoi throws for text that is not a number and for numbers beyond int. Zeroing used sends
        // both cases into the same failure message.
        used = 0;
    }
    if (used == 0 || used != index.size() || i < first || i > last) {
        fail(key, "index \"" + index + "\" is not one of " + std::to_string(first) + ".." +
                      std::to_string(last));
    }
    return i;
}

int readInteger(const std::string& key, const json& value) {
    // A float such as 3.0 is not an integer to nlohmann, so it is rejected even though its value
    // is whole.
    if (!value.is_number_integer()) fail(key, "expected an integer");
    // The value is read as long long before the range check, so a value such as 40000 is caught
    // and reported instead of being narrowed.
    const auto n = value.get<long long>();
    // Integers of the table state are 16-bit signed.
    if (n < -32768 || n > 32767) fail(key, "integer out of range -32768..32767");
    return static_cast<int>(n);
}

struct Reader {
    const json& in;
    std::set<std::string> known;

    const json* find(const char* key) {
        // The key goes into known before the lookup, so known ends up holding every visited key
        // whether or not the document has it.
        known.insert(key);
        auto it = in.find(key);
        return it == in.end() ? nullptr : &*it;
    }
    template <class Each>
    void forIndices(const char* key, const json& value, int first, int last, Each each) {
        if (!value.is_object()) fail(key, "expected an object keyed by index");
        // Only the indices present are visited. An index that is left out keeps the element it
        // already had in the fresh state.
        for (auto it = value.begin(); it != value.end(); ++it) {
            each(readIndex(key, it.key(), first, last), it.value());
        }
    }

    void list(const char* key, StringList& l) {
        if (const json* v = find(key)) l = readList(key, *v);
    }
    template <int F, int L>
    void family(const char* key, Family<StringList, F, L>& f) {
        if (const json* v = find(key)) {
            forIndices(key, *v, F, L, [&](int i, const json& e) { f[i] = readList(key, e); });
        }
    }
    template <int F, int L>
    void family(const char* key, Family<std::string, F, L>& f) {
        if (const json* v = find(key)) {
            forIndices(key, *v, F, L, [&](int i, const json& e) {
                if (!e.is_string()) fail(key, "expected strings");
                f[i] = e.get<std::string>();
            });
        }
    }
    void text(const char* key, std::string& t) {
        if (const json* v = find(key)) {
            if (!v->is_string()) fail(key, "expected a string");
            t = v->get<std::string>();
        }
    }
    void integer(const char* key, int& i) {
        if (const json* v = find(key)) i = readInteger(key, *v);
    }
    void flag(const char* key, bool& b) {
        if (const json* v = find(key)) {
            if (!v->is_boolean()) fail(key, "expected true or false");
            b = v->get<bool>();
        }
    }
    void choice(const char* key, int& c, int first, int last) {
        if (const json* v = find(key)) {
            const int n = readInteger(key, *v);
            // Zero is accepted ahead of the range test, since it stands for no choice.
            if (n != 0 && (n < first || n > last)) {
                fail(key,
                     "expected 0 (none) or " + std::to_string(first) + ".." + std::to_string(last));
            }
            c = n;
        }
    }
    void slots(const char* key, Family<PictureSlot, 1, 28>& f) {
        if (const json* v = find(key)) {
            forIndices(key, *v, 1, 28, [&](int i, const json& e) {
                if (!e.is_object()) fail(key, "expected {\"visible\": bool, \"picture\": string}");
                // A slot may give visible, picture, both or neither, and a field it leaves out
                // keeps its default. Any other key, or a field of the wrong type, fails the whole
                // load.
                for (auto it = e.begin(); it != e.end(); ++it) {
                    if (it.key() == "visible" && it.value().is_boolean()) {
                        f[i].visible = it.value().get<bool>();
                    } else if (it.key() == "picture" && it.value().is_string()) {
                        f[i].picture = it.value().get<std::string>();
                    } else {
                        fail(key, "slot " + std::to_string(i) + ": unexpected \"" + it.key() +
                                      "\" (expected visible: bool, picture: string)");
                    }
                }
            });
        }
    }
};

}  // namespace

nlohmann::json toJson(const TableState& state) {
    Writer writer;
    visitFields(state, writer);
    // Keys come out in nlohmann's default object order, not in the visiting order above.
    return writer.out;
}

TableState stateFromJson(const nlohmann::json& document) {
    // Checked before visiting, because Reader's find and the key loop below assume an object.
    if (!document.is_object()) throw StateFormatError("the table state must be a JSON object");
    TableState state;
    Reader reader{document, {}};
    visitFields(state, reader);
    // This loop must follow visitFields, because known is filled only while visiting. A misspelt
    // key therefore fails the load instead of being silently dropped.
    for (auto it = document.begin(); it != document.end(); ++it) {
        if (!reader.known.contains(it.key())) {
            throw StateFormatError("unknown key \"" + it.key() + "\"");
        }
    }
    return state;
}

TableState parseState(std::string_view text) {
    json document;
    try {
        // Only syntax errors are turned into StateFormatError here. The structural checks happen
        // afterwards, in stateFromJson.
        document = json::parse(text);
    } catch (const json::parse_error& e) {
        throw StateFormatError(std::string("bad JSON: ") + e.what());
    }
    return stateFromJson(document);
}

}  // namespace varnel
