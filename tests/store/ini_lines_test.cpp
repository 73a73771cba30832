#include "store/ini_lines.h"

#include <gtest/gtest.h>

namespace varnel::store::ini {
namespace {

TEST(IniLines, ReadsAKeyOfItsSectionOnly) {
    const std::string text = "[view]\nscale=1.5\nanimateCards = false\r\n[options]\nscale=9\n";
    EXPECT_EQ(value(text, "view/scale"), "1.5");
    EXPECT_EQ(value(text, "view/animateCards"), "false");
    EXPECT_EQ(value(text, "options/scale"), "9");
    EXPECT_EQ(value(text, "options/announceOnTable"), "");
    EXPECT_EQ(value("", "view/scale"), "");
    EXPECT_EQ(value("scale=2\n", "view/scale"), "");  // a key before any section is General's
}

// Setting a value keeps every other line; the key goes where it stands, else at the end of
// its section, else in a new section at the end.
TEST(IniLines, SetsAValueKeepingEveryOtherLine) {
    const struct {
        const char* before;
        const char* key;
        const char* value;
        const char* after;
    } cases[] = {
        {"", "view/scale", "2", "[view]\nscale=2\n"},
        {"[view]\nscale=1\n", "view/scale", "2", "[view]\nscale=2\n"},
        {"[view]\nscale=1\n[options]\nx=y\n", "view/animateCards", "true",
         "[view]\nscale=1\nanimateCards=true\n[options]\nx=y\n"},
        {"[view]\nscale=1\n", "options/announceOnTable", "true",
         "[view]\nscale=1\n\n[options]\nannounceOnTable=true\n"},
        {"; a comment\n[view]\n\nscale=1\n\n", "view/scale", "0.75",
         "; a comment\n[view]\n\nscale=0.75\n\n"},
        {"[view]\nscale=1", "view/scale", "2", "[view]\nscale=2\n"},  // no last newline
    };
    for (const auto& c : cases) {
        EXPECT_EQ(withValue(c.before, c.key, c.value), c.after) << c.before << " + " << c.key;
        EXPECT_EQ(value(withValue(c.before, c.key, c.value), c.key), c.value);
    }
}

}  // namespace
}  // namespace varnel::store::ini
