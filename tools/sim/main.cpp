// varnel-sim [--seed N] [--hands K] [--trace FILE] [--team1 ROLE] [--team2 ROLE]
//            [--samples N] [--check], ROLE one of standard, expert, expert-bidding and
//            expert-cards: demo hands with every pause
// elided (--help prints the usage). Exit code 0 when every hand was complete (and, with --check,
// kept the rules), 1 when not, 2 after one line on stderr for a bad argument or a failed write.
#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include <iostream>
#include <limits>
#include <map>
#include <optional>
#include <string>

#include "tools/sim/simulation.h"

namespace {

constexpr char kUsage[] =
    "usage: varnel-sim [--seed N] [--hands K] [--trace FILE]"
    " [--team1 standard|expert|expert-bidding|expert-cards]"
    " [--team2 standard|expert|expert-bidding|expert-cards] [--samples N] [--check]";

// A bad argument or a failed write: the one line that says so, for main to print.
struct Failure {
    std::string line;
};

// The value of `option`: decimal digits only (no sign, no blanks), from `first` to `last`.
unsigned long long wholeNumber(const std::string& option, const std::string& text,
                               unsigned long long first, unsigned long long last) {
    unsigned long long value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end || value < first || value > last) {
        throw Failure{option + " must be a whole number from " + std::to_string(first) + " to " +
                      std::to_string(last) + ", not \"" + text + "\""};
    }
    return value;
}

// What the last failed system call said, or a plain word when it left no reason.
std::string systemReason(int error) { return error != 0 ? std::strerror(error) : "write failed"; }

}  // namespace

int main(int argc, char** argv) {
    varnel::SimulationOptions options;
    std::ofstream traceFile;
    std::optional<std::string> tracePath;
    try {
        for (int i = 1; i < argc; ++i) {
            const std::string arg = argv[i];
            const auto value = [&]() -> std::string {
                if (i + 1 >= argc) throw Failure{arg + " needs a value"};
                return argv[++i];
            };
            if (arg == "--seed") {
                options.seed =
                    wholeNumber(arg, value(), 0, std::numeric_limits<std::uint64_t>::max());
            } else if (arg == "--hands") {
                // Zero hands is a run of nothing: an empty trace and a report of no hands.
                options.hands = static_cast<long>(
                    wholeNumber(arg, value(), 0, std::numeric_limits<long>::max()));
            } else if (arg == "--samples") {
                // The expert decides on the deals it samples: at least one.
                options.samples = static_cast<int>(wholeNumber(arg, value(), 1, 1'000'000));
            } else if (arg == "--team1" || arg == "--team2") {
                const std::string side = value();
                const std::map<std::string, varnel::ExpertRole> roles = {
                    {"standard", varnel::ExpertRole::None},
                    {"expert", varnel::ExpertRole::All},
                    {"expert-bidding", varnel::ExpertRole::Bidding},
                    {"expert-cards", varnel::ExpertRole::Cards}};
                const auto role = roles.find(side);
                if (role == roles.end()) {
                    throw Failure{arg +
                                  " must be \"standard\", \"expert\", \"expert-bidding\" or "
                                  "\"expert-cards\", not \"" +
                                  side + "\""};
                }
                (arg == "--team1" ? options.expertTeam1 : options.expertTeam2) = role->second;
            } else if (arg == "--trace") {
                if (tracePath) throw Failure{"--trace given twice"};
                tracePath = value();
            } else if (arg == "--check") {
                options.check = true;
            } else if (arg == "--help") {
                std::cout << kUsage << "\n";
                return 0;
            } else {
                throw Failure{"unknown argument \"" + arg + "\"; " + kUsage};
            }
        }
        // The trace is opened (and so emptied) only once every argument has been found good:
        // a run refused for a bad argument leaves an earlier trace of that name as it was.
        if (tracePath) {
            errno = 0;
            traceFile.open(*tracePath);
            if (!traceFile) {
                throw Failure{"cannot write the trace \"" + *tracePath +
                              "\": " + systemReason(errno)};
            }
            options.trace = &traceFile;
        }

        errno = 0;
        const varnel::SimulationReport report = varnel::simulate(options);
        // A trace that could not be written whole is a failed run, whatever the hands did:
        // the stream is checked once more after the last bytes have gone out on closing.
        if (options.trace != nullptr) {
            if (traceFile) traceFile.close();
            if (!traceFile) {
                throw Failure{"cannot write the trace \"" + *tracePath +
                              "\": " + systemReason(errno)};
            }
        }
        varnel::printReport(report, std::cout);
        errno = 0;
        std::cout.flush();
        if (!std::cout) throw Failure{"cannot write the report: " + systemReason(errno)};
        if (!report.violation.empty()) {
            std::cerr << "varnel-sim: seed " << options.seed << ", hand " << report.violationHand
                      << ": " << report.violation << "\n";
            return 1;
        }
        return report.incompleteHands == 0 && report.hands == options.hands ? 0 : 1;
    } catch (const Failure& failure) {
        std::cerr << "varnel-sim: " << failure.line << "\n";
        return 2;
    }
}
