#pragma once

#include <concepts>
#include <string>
#include <string_view>

#include "game/base/short_text.h"

namespace varnel {

// Writes a text of a few characters (a card code, a rule code, a count) over one of the table
// state's strings. Such texts always fit the string's own buffer, and putting them in
// character by character costs less than the general replace that assignment goes through;
// longer texts are assigned as usual.
inline void setText(std::string& out, std::string_view text) {
    if (text.size() > 4) {
        out.assign(text);
        return;
    }
    out.clear();
    for (char c : text) out.push_back(c);
}

// The same for a text held in place.
inline void setText(ShortText& out, std::string_view text) { out.assign(text); }
// From another text held in place: its sixteen bytes copied, without reading its characters.
// (A template, so that a literal still goes through the text overload above.)
template <class Text>
requires std::same_as<Text, ShortText>
void setText(ShortText& out, const Text& text) { out = text; }

}  // namespace varnel
