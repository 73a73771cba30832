/*
 * Keeps one small JSON file per table, holding its server, join code and seat token. keepSeatToken
 * writes the file and then prunes the directory, so the count and age limits hold after every
 * keep. keptSeatToken reads a file back, and forgetSeatToken deletes it. A file's token is
 * believed only when the file parses, names the same server and code, and holds 1 to 64 ASCII
 * letters and digits.
 */
#include "net/kept_seats.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <system_error>
#include <utility>
#include <vector>

#include "store/whole_file.h"

namespace varnel::net {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr std::size_t kMostFileBytes = 1024;
constexpr std::string_view kPrefix = "seat-";
constexpr std::string_view kSuffix = ".json";

// The file of a table: its server and code in letters a file name may hold anywhere.
std::string fileOf(const std::string& directory, const std::string& server,
                   const std::string& code) {
    std::string name(kPrefix);
    // Every other character becomes '_', so server "host:47011" with code "ACDEFGHJ" gives
    // seat-host_47011-ACDEFGHJ.json.
    for (const char c : server + "-" + code) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '.' || c == '-';
        name += plain ? c : '_';
    }
    return (fs::path(directory) / (name + std::string(kSuffix))).string();
}

bool goodToken(const std::string& token) {
    // Checked before writing and again after reading, so no other token enters or leaves a file.
    return !token.empty() && token.size() <= 64 &&
           std::all_of(token.begin(), token.end(), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
           });
}

// Lets the kept seats beyond the limits go, the oldest first.
void prune(const std::string& directory) {
    std::error_code error;
    std::vector<std::pair<fs::file_time_type, fs::path>> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(directory, error)) {
        const std::string name = entry.path().filename().string();
        // Only files named as fileOf names them are counted or removed.
        if (!name.starts_with(kPrefix) || !name.ends_with(kSuffix)) continue;
        const fs::file_time_type written = entry.last_write_time(error);
        if (!error) files.emplace_back(written, entry.path());
    }
    // Newest first, so positions from kMostKeptSeats on are the oldest.
    std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a > b; });
    const fs::file_time_type oldest =
        fs::file_time_type::clock::now() - std::chrono::hours(24 * kKeptSeatDays);
    for (std::size_t i = 0; i < files.size(); ++i) {
        // A file goes when it is not among the 32 newest, or when it was last written more than
        // kKeptSeatDays days ago.
        if (i >= kMostKeptSeats || files[i].first < oldest) fs::remove(files[i].second, error);
    }
}

}  // namespace

std::string keptSeatToken(const std::string& directory, const std::string& server,
                          const std::string& code) {
    const store::ReadFile file =
        store::readRegular(fileOf(directory, server, code), kMostFileBytes);
    if (file.found != store::Found::Read) return {};
    // Parsed without exceptions: bad text gives a value that is not an object, and so "".
    const json kept = json::parse(file.bytes, nullptr, false);
    // Different servers and codes can map to the same file name, so the stored pair must match the
    // one asked for.
    if (!kept.is_object() || kept.value("server", "") != server || kept.value("code", "") != code)
        return {};
    const std::string token = kept.value("token", "");
    return goodToken(token) ? token : std::string();
}

std::string keepSeatToken(const std::string& directory, const std::string& server,
                          const std::string& code, const std::string& token) {
    if (!goodToken(token)) return "Not a seat token";
    std::error_code error;
    fs::create_directories(directory, error);
    if (error) return error.message();
    const std::string text = json{{"server", server}, {"code", code}, {"token", token}}.dump();
    std::string why = store::writeWhole(fileOf(directory, server, code), text);
    // The file just written is the newest, so pruning never removes it. The write's result is what
    // is returned.
    prune(directory);
    return why;
}

void forgetSeatToken(const std::string& directory, const std::string& server,
                     const std::string& code) {
    std::error_code error;
    fs::remove(fileOf(directory, server, code), error);
}

}  // namespace varnel::net
