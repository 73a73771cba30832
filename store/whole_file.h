#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The files the game keeps (its settings, the card pictures' location, the game in progress)
// are written whole or not at all, and read only when they are regular files: a crash, a
// power cut or a full disk at any instant leaves either the old file or the new one, and a
// named pipe or a device put in a file's place never holds the game up.
namespace varnel::store {

// Writes `bytes` as the whole of `path`: into a new temporary file beside it, flushed to the
// disk, renamed over `path`, and the directory flushed so that the rename lasts. Any failure
// (a full disk, no right to write, something other than a regular file at `path`) leaves
// `path` as it was, or absent, and removes the temporary file. The temporary files of an
// earlier program killed in the middle of a write go too. Returns what went wrong, or an
// empty text when the file was written.
std::string writeWhole(const std::string& path, std::string_view bytes);

// What reading a kept file found.
enum class Found {
    Read,        // a regular file, read whole
    Absent,      // nothing of that name
    NotRegular,  // a directory, a named pipe, a device: not opened for reading
    TooLarge,    // a regular file larger than the limit: not read
    Unreadable,  // a regular file that could not be read
};
struct ReadFile {
    Found found = Found::Absent;
    std::string bytes;  // the content when Read
};

// Reads the whole of `path` when it is a regular file of at most `limit` bytes. Opens it
// without waiting (a named pipe opened to read would wait for a writer) and looks at what it
// opened before reading a byte.
ReadFile readRegular(const std::string& path, std::size_t limit);

// Moves `path` aside to "<path>.<why>-<yyyymmdd-hhmmss>" (UTC; "-2", "-3", … added when that
// name is taken), whatever it is and without reading it: a kept file the game cannot trust is
// kept, never deleted. Returns the new name, or "" when it could not be moved.
std::string moveAside(const std::string& path, std::string_view why);

// Whether `path` names nothing or a regular file (a link is followed): what a kept file's
// place may hold for the game to read or replace it.
bool regularOrAbsent(const std::string& path);

}  // namespace varnel::store
