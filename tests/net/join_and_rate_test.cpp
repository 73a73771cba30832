/*
 * Checks that join codes drawn from a seeded source are sound and read back from what a person
 * types, and that the message limiter allows a burst before refusing.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/base/random_source.h"
#include "net/join_code.h"
#include "net/message_rate.h"

namespace varnel::net {
namespace {

TEST(JoinCode, NewCodesAreEightLettersOfTheAlphabetAndRarelyMeet) {
    SeededRandom random(3);
    const auto draw = [&random](int n) { return randomWhole(random, n) - 1; };
    std::set<std::string> codes;
    for (int i = 0; i < 2000; ++i) {
        const std::string code = newJoinCode(draw);
        ASSERT_EQ(code.size(), 8u);
        // A fresh code passes through the reader unchanged, so it is already upper case with no
        // separator.
        ASSERT_EQ(typedJoinCode(code), code);
        codes.insert(code);
    }
    // With seed 3, none of the 2000 codes repeats.
    EXPECT_EQ(codes.size(), 2000u);
    // Every letter of the alphabet turns up, and only those.
    std::set<char> letters;
    for (const std::string& code : codes) letters.insert(code.begin(), code.end());
    EXPECT_EQ(letters.size(), kJoinLetters.size());
}

TEST(JoinCode, ReadsWhatAPersonTypes) {
    EXPECT_EQ(typedJoinCode("hktr-mpwa"), "HKTRMPWA");
    EXPECT_EQ(typedJoinCode(" HKTR MPWA "), "HKTRMPWA");
    for (const char* typed :
         {"", "HKTRMPW", "HKTRMPWAA", "HKTRMPW0", "HKTRMPWI", "HKTR_MPWA", "HKTRMPW\xc3\xa9"}) {
        // Wrong lengths, '0', 'I', an underscore and bytes outside ASCII are each refused.
        EXPECT_EQ(typedJoinCode(typed), std::nullopt) << typed;
    }
}

TEST(MessageRate, AllowsABurstThenTwentyASecond) {
    MessageRate rate;
    for (int i = 0; i < 40; ++i) ASSERT_TRUE(rate.arrive(0.0)) << i;
    EXPECT_FALSE(rate.arrive(0.0));
    EXPECT_TRUE(rate.tooMany());

    // A steady twenty a second is never too many.
    MessageRate steady;
    // Message i arrives at i/20 s, so the 2000 span 99.95 s at exactly twenty a second.
    for (int i = 0; i < 2000; ++i) ASSERT_TRUE(steady.arrive(i / 20.0)) << i;
    EXPECT_FALSE(steady.tooMany());
}

}  // namespace
}  // namespace varnel::net
