#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace varnel {

// varnel-probe: runs one operation of the game on a table state read from `in` and writes
// {"state": ..., "result": ...} to `out`. Returns the exit code: 0, or 2 after one line on
// `err` for bad JSON, an unknown key, a wrong type, an unknown operation or a bad argument.
int runProbe(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
             std::ostream& err);

}  // namespace varnel
