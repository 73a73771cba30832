#include "game/base/string_list.h"

#include <gtest/gtest.h>

namespace varnel {
namespace {

TEST(StringList, ReadingAtOrPastTheEndYieldsEmpty) {
    StringList list;
    EXPECT_EQ(list.at(0), "");
    list.append("Out");
    list.append("3");
    EXPECT_EQ(list.at(1), "3");
    EXPECT_EQ(list.at(2), "");  // "entry 2 is not Out" holds for a two-entry list
    EXPECT_EQ(list.at(-1), "");
}

TEST(StringList, OverwritingAtTheCountAppends) {
    StringList total;
    total.set(0, "7");
    EXPECT_EQ(total, StringList({"7"}));
    total.set(0, "9");
    EXPECT_EQ(total, StringList({"9"}));
    total.set(5, "x");  // beyond the count: no change
    EXPECT_EQ(total.count(), 1);
}

TEST(StringList, RemoveMovesLaterEntriesUpAndIgnoresBadIndex) {
    StringList list{"a", "b", "c"};
    list.removeAt(0);
    EXPECT_EQ(list, StringList({"b", "c"}));
    list.removeAt(7);
    EXPECT_EQ(list, StringList({"b", "c"}));
    list.clear();
    EXPECT_TRUE(list.empty());
}

TEST(StringList, EntriesHoldUpToFifteenCharacters) {
    StringList list;
    list.append("Off-Jack");
    list.append("123456789012345");
    EXPECT_EQ(list.at(1), "123456789012345");
    EXPECT_EQ(list.at(0), std::string("Off-Jack"));
    EXPECT_FALSE(list.at(0) == "Off-J");  // equal only with the same length
    list.set(0, "J");
    EXPECT_EQ(list, StringList({"J", "123456789012345"}));  // nothing left of the longer text
    EXPECT_THROW(list.append("1234567890123456"), std::length_error);
}

// A short text is put together and cut a word at a time: every length from empty to full
// reads back as written, loses exactly its last character, and differs from a text that
// differs in any one character.
TEST(StringList, ShortTextsOfEveryLength) {
    const std::string_view source = "14h9c2sOff-JxyzQ";
    for (std::size_t n = 0; n <= ShortText::kCapacity; ++n) {
        const std::string_view text = source.substr(0, n);
        const ShortText t(text);
        EXPECT_EQ(t.view(), text) << n;
        EXPECT_TRUE(t == text) << n;
        EXPECT_EQ(t, ShortText(std::string(text))) << n;
        if (n > 0) {
            EXPECT_EQ(t.withoutLast(), ShortText(text.substr(0, n - 1))) << n;
            EXPECT_EQ(t.withoutLast().view(), text.substr(0, n - 1)) << n;
        }
        for (std::size_t k = 0; k < n; ++k) {
            std::string other(text);
            other[k] = '#';
            EXPECT_FALSE(t == ShortText(other)) << n << " at " << k;
            EXPECT_FALSE(t == std::string_view(other)) << n << " at " << k;
        }
    }
}

}  // namespace
}  // namespace varnel
