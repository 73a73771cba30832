#pragma once

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

namespace varnel::golden {

// The folder of the golden files in the source tree (tests/golden), given by the build.
inline std::string goldenPath(std::string_view relative) {
    return std::string(VARNEL_GOLDEN_DIR) + "/" + std::string(relative);
}

// Whether this run writes the golden files anew instead of comparing with them: the
// environment variable VARNEL_RENEW_GOLDEN set to anything but "" or "0".
inline bool renewing() {
    const char* value = std::getenv("VARNEL_RENEW_GOLDEN");
    return value != nullptr && *value != '\0' && std::string_view(value) != "0";
}

// How to renew, for the failure messages.
inline constexpr char kRenewCommand[] =
    "./scripts/renew-golden.sh (the golden tests of build/ run with VARNEL_RENEW_GOLDEN=1, as "
    "in `VARNEL_RENEW_GOLDEN=1 ctest --preset default -R Golden`, write the files under "
    "tests/golden/ anew: review and commit them)";

// The file's text, or "" when it cannot be read.
inline std::string readGolden(std::string_view relative) {
    std::ifstream in(goldenPath(relative), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Writes the file whole; false when it could not.
inline bool writeGolden(std::string_view relative, const std::string& text) {
    std::ofstream out(goldenPath(relative), std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    return static_cast<bool>(out);
}

}  // namespace varnel::golden
