/*
 * Turns a JSON Lines trace into a compact golden record and compares a fresh trace with one.
 * splitHands cuts the text into hands and tags each line with one of kParts parts, handEntry
 * hashes a hand into a 12-character entry, and recordTrace gathers those entries with a digest per
 * 1000 hands and, for a complete run, of the whole text. writeRecord and readRecord turn a record
 * into text and back. compareTrace walks both records and re-splits the trace only when it must
 * quote the lines of the first differing hand. The lines of a TraceHand are views into the trace,
 * so the trace text must outlive them.
 */
#include "tests/golden/trace_record.h"

#include <algorithm>
#include <sstream>

#include "tests/golden/sha256.h"

namespace varnel::golden {
namespace {

// A plain substring search for "ev":"<event>" with no JSON parsing: a line matches wherever that
// exact text appears, and only with no blanks around the colon.
bool isEvent(std::string_view line, std::string_view event) {
    const std::string key = "\"ev\":\"" + std::string(event) + "\"";
    return line.find(key) != std::string_view::npos;
}

// Each line is followed by '\n', so the text reads as in the trace; a negative part takes every
// line, and a part with no lines gives "".
std::string joined(const TraceHand& hand, int part) {
    std::string text;
    for (std::size_t i = 0; i < hand.lines.size(); ++i) {
        if (part >= 0 && hand.parts[i] != part) continue;
        text += hand.lines[i];
        text += '\n';
    }
    return text;
}

// Four hex digits for the whole hand, then one per part, so 4 + kParts = 12 characters; a part
// with no lines still adds the first digit of the hash of empty text.
std::string handEntry(const TraceHand& hand) {
    std::string entry = Sha256::of(joined(hand, -1)).substr(0, 4);
    for (int part = 0; part < kParts; ++part) entry += Sha256::of(joined(hand, part))[0];
    return entry;
}

}  // namespace

std::vector<TraceHand> splitHands(std::string_view trace) {
    std::vector<TraceHand> hands;
    long lineNumber = 0;
    int tricks = 0;
    bool drawn = false;
    while (!trace.empty()) {
        // A last line without '\n' has end == npos and is taken whole; a trace ending in '\n'
        // yields no empty line after it.
        const std::size_t end = trace.find('\n');
        const std::string_view line = trace.substr(0, end);
        trace.remove_prefix(end == std::string_view::npos ? trace.size() : end + 1);
        ++lineNumber;
        // Lines before the first deal open the first hand, and the check on lines keeps a deal on
        // the first line from opening a second, empty hand.
        if (hands.empty() || isEvent(line, "deal")) {
            if (hands.empty() || !hands.back().lines.empty()) hands.emplace_back();
            hands.back().firstLine = lineNumber;
            tricks = 0;
            drawn = false;
        }
        int part;
        // Score lines go to the last part wherever in the hand they come.
        if (isEvent(line, "score")) {
            part = kParts - 1;
        } else if (!drawn) {
            // The draw line itself is still part 0, as drawn is set only after the part is chosen;
            // a hand with no draw line keeps every non-score line in part 0.
            part = 0;
            drawn = isEvent(line, "draw");
        } else {
            // A trick line ends its own part: with tricks = 0 the lines after the draw and the
            // first trick line go to part 1, the next lines to part 2; from the seventh trick on,
            // min keeps them in part 6.
            part = 1 + std::min(tricks, 5);
            if (isEvent(line, "trick")) ++tricks;
        }
        hands.back().lines.push_back(line);
        hands.back().parts.push_back(part);
    }
    return hands;
}

TraceRecord recordTrace(std::string_view trace, std::string command, bool complete) {
    TraceRecord record;
    record.command = std::move(command);
    // Left empty for an incomplete run, which compareTrace takes as leave to stop short of the
    // recorded hands.
    if (complete) record.whole = Sha256::of(trace);
    const std::vector<TraceHand> hands = splitHands(trace);
    Sha256 block;
    for (std::size_t h = 0; h < hands.size(); ++h) {
        record.hands.push_back(handEntry(hands[h]));
        block.add(joined(hands[h], -1));
        // One digest per full block of 1000 hands: 2500 hands give two, and the last 500 are
        // covered only by their own entries.
        if ((h + 1) % 1000 == 0) {
            record.thousands.push_back(block.hex());
            block = Sha256();
        }
    }
    return record;
}

std::string writeRecord(const TraceRecord& record, const std::string& comment) {
    std::ostringstream out;
    std::istringstream lines(comment);
    // getline splits the comment at '\n' and an empty comment writes no line; the "# " prefix
    // makes readRecord skip each one.
    for (std::string line; std::getline(lines, line);) out << "# " << line << "\n";
    out << "command " << record.command << "\n";
    // An empty whole writes "trace " with nothing after it, which reads back as empty.
    out << "trace " << record.whole << "\n";
    for (std::size_t k = 0; k < record.thousands.size(); ++k) {
        out << "thousand " << k + 1 << " " << record.thousands[k] << "\n";
    }
    constexpr std::size_t kPerLine = 10;
    // Ten entries per line, each line led by the 1-based number of its first hand: 23 hands give
    // lines "hands 1", "hands 11" and "hands 21", the last with 3 entries.
    for (std::size_t h = 0; h < record.hands.size(); h += kPerLine) {
        out << "hands " << h + 1;
        for (std::size_t i = h; i < std::min(h + kPerLine, record.hands.size()); ++i) {
            out << " " << record.hands[i];
        }
        out << "\n";
    }
    return out.str();
}

bool readRecord(std::string_view text, TraceRecord& record) {
    // Cleared first, so a false return may leave a partly filled record.
    record = {};
    std::istringstream lines{std::string(text)};
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::string kind;
        words >> kind;
        if (kind == "command") {
            // The command is the rest of the line after leading blanks, so it may hold spaces.
            std::getline(words >> std::ws, record.command);
        } else if (kind == "trace") {
            words >> record.whole;
        } else if (kind == "thousand") {
            std::size_t k = 0;
            std::string digest;
            // Blocks must come numbered 1, 2, 3 in order; a gap, a repeat or a missing digest
            // rejects the text.
            if (!(words >> k >> digest) || k != record.thousands.size() + 1) return false;
            record.thousands.push_back(digest);
        } else if (kind == "hands") {
            std::size_t first = 0;
            if (!(words >> first) || first != record.hands.size() + 1) return false;
            for (std::string entry; words >> entry;) {
                // Each entry must be exactly 4 + kParts characters; its characters are not checked
                // to be hex.
                if (entry.size() != 4 + kParts) return false;
                record.hands.push_back(entry);
            }
        } else {
            // An unknown keyword rejects the whole text.
            return false;
        }
    }
    // A text with no command line or no hand entries is not taken as a record.
    return !record.command.empty() && !record.hands.empty();
}

std::string compareTrace(std::string_view trace, const TraceRecord& now,
                         const TraceRecord& recorded) {
    std::ostringstream out;
    const std::size_t played = now.hands.size();
    for (std::size_t h = 0; h < played && h < recorded.hands.size(); ++h) {
        const std::string& was = recorded.hands[h];
        const std::string& is = now.hands[h];
        if (was == is) continue;
        // Split only once a difference is found; hands[h] relies on trace being the text that now
        // was made from, so both count the same hands.
        const std::vector<TraceHand> hands = splitHands(trace);
        const TraceHand& hand = hands[h];
        int part = -1;
        // Takes the first part whose digit differs; when only the four whole-hand digits differ,
        // part stays -1 and every line of the hand is printed.
        for (int p = 0; p < kParts && part < 0; ++p) {
            if (was[static_cast<std::size_t>(4 + p)] != is[static_cast<std::size_t>(4 + p)]) {
                part = p;
            }
        }
        out << "The first hand that differs is hand " << h + 1 << " (recorded " << was << ", now "
            << is << ")";
        if (part < 0) {
            out << "; the digits of its parts agree, so any line of it may differ. It now "
                   "reads:\n";
        } else {
            // The number of lines in that part chooses between the singular and the plural
            // wording.
            const auto lines = std::count(hand.parts.begin(), hand.parts.end(), part);
            out << "; its first part that differs is " << kPartNames[part]
                << (lines == 1 ? ", this line, as it now reads:\n"
                               : ", where the first line that differs is one of these, as they "
                                 "now read:\n");
        }
        for (std::size_t i = 0; i < hand.lines.size(); ++i) {
            if (part >= 0 && hand.parts[i] != part) continue;
            out << "  hand line " << i + 1 << " (trace line "
                << hand.firstLine + static_cast<long>(i) << "): " << hand.lines[i] << "\n";
        }
        return out.str();
    }
    // Reached only when every common entry agrees, so a differing block means different texts gave
    // the same short entries.
    for (std::size_t k = 0; k < now.thousands.size() && k < recorded.thousands.size(); ++k) {
        if (now.thousands[k] != recorded.thousands[k]) {
            out << "Hands " << k * 1000 + 1 << " to " << (k + 1) * 1000
                << " differ, though the digits of each hand agree (a rare collision).\n";
            return out.str();
        }
    }
    // Fewer hands than recorded counts only for a complete run, as a run of the first hands stops
    // short by design; more hands than recorded is always reported, and the whole digests are
    // compared only when counts agree and the run is complete.
    if (played < recorded.hands.size() && !now.whole.empty()) {
        out << "The trace holds " << played << " hands, the record " << recorded.hands.size()
            << ".\n";
    } else if (played > recorded.hands.size()) {
        out << "The trace holds " << played << " hands, the record only " << recorded.hands.size()
            << ".\n";
    } else if (!now.whole.empty() && now.whole != recorded.whole) {
        out << "The whole trace's SHA-256 is " << now.whole << ", recorded " << recorded.whole
            << ", though every hand agrees.\n";
    }
    // Empty when nothing above found a difference.
    return out.str();
}

}  // namespace varnel::golden
