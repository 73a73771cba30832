/*
 * Reads and rewrites single values in settings text line by line, with no parsed model kept. Both
 * value and withValue split the text with linesOf, follow the current section through "[name]"
 * lines, and start in "General" for keys before any header. They find a key's line with keyLine.
 */
#include "store/ini_lines.h"

#include <vector>

namespace varnel::store::ini {
namespace {

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    // A trailing '\r' is dropped too, so lines of a file with CRLF endings compare like the
    // others.
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) {
        s.remove_suffix(1);
    }
    return s;
}

std::vector<std::string_view> linesOf(std::string_view text) {
    std::vector<std::string_view> lines;
    // A final newline adds no empty last line, and empty text gives no lines at all.
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        lines.push_back(text.substr(0, end));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

// The section a "[name]" line opens, or nothing for another line.
bool sectionLine(std::string_view line, std::string_view& name) {
    line = trimmed(line);
    if (line.size() < 2 || line.front() != '[' || line.back() != ']') return false;
    // Blanks inside the brackets are trimmed, so "[ General ]" opens "General".
    name = trimmed(line.substr(1, line.size() - 2));
    return true;
}

// The name of a "name=value" line and its value.
bool keyLine(std::string_view line, std::string_view& name, std::string_view& value) {
    // The split is at the first '=', so a value may itself contain '='. A line with an empty name
    // is not a key line.
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) return false;
    name = trimmed(line.substr(0, equals));
    value = trimmed(line.substr(equals + 1));
    return !name.empty();
}

struct Key {
    std::string_view section, name;
};
Key split(std::string_view key) {
    const std::size_t slash = key.find('/');
    // A key with no slash is in "General"; otherwise the section is everything before the first
    // slash.
    if (slash == std::string_view::npos) return {"General", key};
    return {key.substr(0, slash), key.substr(slash + 1)};
}

}  // namespace

std::string value(std::string_view text, std::string_view key) {
    const Key wanted = split(key);
    std::string_view section = "General";
    for (std::string_view line : linesOf(text)) {
        std::string_view name, found;
        if (sectionLine(line, name)) {
            section = name;
        } else if (section == wanted.section && keyLine(line, name, found) && name == wanted.name) {
            // The first matching line wins when a key appears more than once.
            return std::string(found);
        }
    }
    return {};
}

std::string withValue(std::string_view text, std::string_view key, std::string_view value) {
    const Key wanted = split(key);
    const std::vector<std::string_view> lines = linesOf(text);
    // Where the key's line stands, and the line its section ends with (its header or its last
    // key line).
    constexpr std::size_t kNone = std::string_view::npos;
    std::size_t at = kNone;
    std::size_t sectionEnd = kNone;
    std::string_view section = "General";
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string_view name, found;
        if (sectionLine(lines[i], name)) {
            section = name;
            // Keys appear under every header of the wanted section, so a section given twice ends
            // at its last occurrence.
            if (section == wanted.section) sectionEnd = i;
        } else if (section == wanted.section && keyLine(lines[i], name, found)) {
            sectionEnd = i;
            // Only the first line of the key is replaced; later duplicates are kept.
            if (name == wanted.name && at == kNone) at = i;
        }
    }
    const std::string entry = std::string(wanted.name) + "=" + std::string(value) + "\n";
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Each kept line is written back with a newline, so a last line that had none gains one,
        // and any '\r' on a line stays.
        out += i == at ? entry : std::string(lines[i]) + "\n";
        // A new key goes right after the section's last key line, ahead of any blank lines that
        // follow it.
        if (at == kNone && i == sectionEnd) out += entry;
    }
    if (at == kNone && sectionEnd == kNone) {
        // A blank line before the new section, as between the others.
        const bool blankBefore = out.size() >= 2 && out.compare(out.size() - 2, 2, "\n\n") == 0;
        // Text that already ends in an empty line gets no second one, and empty text gets none.
        if (!out.empty() && !blankBefore) out += '\n';
        out += "[" + std::string(wanted.section) + "]\n" + entry;
    }
    return out;
}

}  // namespace varnel::store::ini
