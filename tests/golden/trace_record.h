#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace varnel::golden {

// What a golden file keeps of a simulator's trace (JSON Lines, one hand from each "deal" line
// to the next): small enough to review, yet a failure names the hand that differs first and
// the lines of it that changed.
struct TraceRecord {
    std::string command;  // the simulator's command line that writes the trace
    // SHA-256 of the whole trace: `sha256sum` of the file the command writes with --trace.
    // Empty when only the first hands were played.
    std::string whole;
    std::vector<std::string> thousands;  // SHA-256 of hands 1-1000, 1001-2000, ... (complete)
    // For each hand, 12 hex digits: the first 4 of the SHA-256 of its lines, then the first
    // of the SHA-256 of each of its parts (kPartNames), so that a change shows where in the
    // hand it happened.
    std::vector<std::string> hands;
};

inline constexpr int kParts = 8;
// The parts of a hand, in order.
inline constexpr const char* kPartNames[kParts] = {"the deal, the bids, trump and the draw",
                                                   "trick 1",
                                                   "trick 2",
                                                   "trick 3",
                                                   "trick 4",
                                                   "trick 5",
                                                   "trick 6",
                                                   "the score"};

// A hand of the trace: its lines and the part each belongs to.
struct TraceHand {
    long firstLine = 0;  // the line of the trace it starts on, from 1
    std::vector<std::string_view> lines;
    std::vector<int> parts;
};

// Splits a trace into its hands (lines before the first deal, if any, go with the first).
std::vector<TraceHand> splitHands(std::string_view trace);

// The record of a trace; `whole` only when `complete` (every hand of the command played).
TraceRecord recordTrace(std::string_view trace, std::string command, bool complete);

// The golden file's text, with comment lines (each starting "# ") above, and its reading
// back; reading returns false for a text that is not one.
std::string writeRecord(const TraceRecord& record, const std::string& comment);
bool readRecord(std::string_view text, TraceRecord& record);

// Compares a trace with its record: "" when they agree as far as the trace goes, else a
// report naming the first hand and part that differ with their lines as they now read.
std::string compareTrace(std::string_view trace, const TraceRecord& now,
                         const TraceRecord& recorded);

}  // namespace varnel::golden
