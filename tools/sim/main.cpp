// varnel-sim [--seed N] [--hands K] [--trace FILE] [--team1 standard|expert]
//            [--team2 standard|expert] [--samples N]: demo hands with every pause elided.
#include <algorithm>
#include <fstream>
#include <iostream>
#include <string>

#include "simulation.h"

namespace {

bool parseWhole(const char* text, long& value) {
    try {
        std::size_t used = 0;
        value = std::stol(text, &used);
        return used == std::string(text).size() && value >= 0;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

int main(int argc, char** argv) {
    varnel::SimulationOptions options;
    std::ofstream traceFile;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        long value = 0;
        if ((arg == "--seed" || arg == "--hands" || arg == "--samples") && i + 1 < argc &&
            parseWhole(argv[i + 1], value)) {
            if (arg == "--seed") options.seed = static_cast<std::uint64_t>(value);
            if (arg == "--hands") options.hands = value;
            if (arg == "--samples") options.samples = static_cast<int>(std::max(value, 1L));
            ++i;
        } else if ((arg == "--team1" || arg == "--team2") && i + 1 < argc &&
                   (std::string(argv[i + 1]) == "expert" ||
                    std::string(argv[i + 1]) == "standard")) {
            const bool expert = std::string(argv[++i]) == "expert";
            (arg == "--team1" ? options.expertTeam1 : options.expertTeam2) = expert;
        } else if (arg == "--trace" && i + 1 < argc) {
            traceFile.open(argv[++i]);
            if (!traceFile) {
                std::cerr << "varnel-sim: cannot write " << argv[i] << "\n";
                return 2;
            }
            options.trace = &traceFile;
        } else {
            std::cerr << "usage: varnel-sim [--seed N] [--hands K] [--trace FILE]"
                         " [--team1 standard|expert] [--team2 standard|expert] [--samples N]\n";
            return 2;
        }
    }
    const varnel::SimulationReport report = varnel::simulate(options);
    varnel::printReport(report, std::cout);
    return report.incompleteHands == 0 && report.hands == options.hands ? 0 : 1;
}
