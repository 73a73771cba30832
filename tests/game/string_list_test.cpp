#include "string_list.h"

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

}  // namespace
}  // namespace varnel
