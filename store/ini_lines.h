#pragma once

#include <string>
#include <string_view>

// The settings file's text: "[section]" lines, each followed by its "name=value" lines. A key
// is "section/name". Reading and changing one value keeps every other line as it stands.
namespace varnel::store::ini {

// The value of `key`, blanks around it trimmed; empty when the key is not there.
std::string value(std::string_view text, std::string_view key);

// `text` with `key` set to `value`: its line replaced where the key stands, else added at the
// end of its section, else a new section at the end.
std::string withValue(std::string_view text, std::string_view key, std::string_view value);

}  // namespace varnel::store::ini
