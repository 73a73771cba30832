/*
 * Hands runProbe the arguments after the program name and the standard streams.
 */
#include <iostream>

#include "tools/probe/probe.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return varnel::runProbe(args, std::cin, std::cout, std::cerr);
}
