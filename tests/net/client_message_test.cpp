/*
 * Tests readClientMessage, which turns one text frame from a client into a ReadMessage that either
 * holds one alternative of the message variant (Hello, CreateTable, JoinTable, MakeBid, NameTrump,
 * PlayCard, StartTable, DealNext) or refuses it with a non-empty reason. The first test reads one
 * valid frame of each kind and checks its fields through std::get. The second feeds malformed,
 * out-of-range, oversized and deeply nested input and expects a refusal every time.
 */
#include "net/client_message.h"

#include <gtest/gtest.h>

#include <string>

namespace varnel::net {
namespace {

TEST(ClientMessage, ReadsEachMessageOfTheProtocol) {
    {
        // ASSERT rather than EXPECT, so a refusal stops the block before std::get would throw on a
        // message that holds nothing.
        const ReadMessage m = readClientMessage(R"({"type":"hello","protocol":1,"name":"Ana"})");
        ASSERT_TRUE(m.ok()) << m.refusal();
        EXPECT_EQ(std::get<Hello>(m.message()).protocol, 1);
        EXPECT_EQ(std::get<Hello>(m.message()).name, "Ana");
    }
    {
        const ReadMessage m = readClientMessage(
            R"({"type":"create","name":"Friday","seats":["person","expert","person","standard"]})");
        ASSERT_TRUE(m.ok()) << m.refusal();
        const auto& seats = std::get<CreateTable>(m.message()).seats;
        EXPECT_EQ(seats, (std::vector<SeatKind>{SeatKind::Person, SeatKind::Expert,
                                                SeatKind::Person, SeatKind::Standard}));
    }
    {
        const ReadMessage m =
            readClientMessage(R"({"type":"join","code":"HKTRMPWA","token":"x9"})");
        ASSERT_TRUE(m.ok()) << m.refusal();
        EXPECT_EQ(std::get<JoinTable>(m.message()).token, "x9");
    }
    // A bid of 0 is read, while the refusal cases below reject 1, 9 and -2. So 0 and 5 pass but 1
    // does not, which means the accepted bids are not a plain range starting at 0.
    EXPECT_EQ(std::get<MakeBid>(readClientMessage(R"({"type":"bid","bid":0})").message()).bid, 0);
    // The keys come in the other order here, so the reader finds "type" by name and not by
    // position.
    EXPECT_EQ(std::get<MakeBid>(readClientMessage(R"({"bid":5,"type":"bid"})").message()).bid, 5);
    // Suit 4 is read, and suit 0 is refused below.
    EXPECT_EQ(std::get<NameTrump>(readClientMessage(R"({"type":"trump","suit":4})").message()).suit,
              4);
    // Cards are rank text followed by one suit letter. "10h" is read, while "1h", "15s", "02s" and
    // "12x" are refused below.
    EXPECT_EQ(
        std::get<PlayCard>(readClientMessage(R"({"type":"play","card":"10h"})").message()).card,
        "10h");
    EXPECT_TRUE(
        std::holds_alternative<StartTable>(readClientMessage(R"({"type":"start"})").message()));
    EXPECT_TRUE(
        std::holds_alternative<DealNext>(readClientMessage(R"({"type":"deal"})").message()));
}

// Whatever a client sends, the reader refuses it with a reason or reads it; it never throws.
TEST(ClientMessage, RefusesWhatIsNotAMessage) {
    // A name of 5000 characters inside an otherwise valid hello must be refused for its length
    // alone.
    const std::string big =
        R"({"type":"hello","protocol":1,"name":")" + std::string(5000, 'a') + R"("})";
    // Two thousand nested arrays test that the reader refuses deep nesting instead of recursing
    // without limit.
    const std::string deep = std::string(2000, '[') + std::string(2000, ']');
    // Cases include fields the message does not take ("seat" on a bid, "now" on start), values of
    // the wrong JSON type, seat lists of the wrong length or with unknown kinds, and non-text
    // bytes in strings.
    const char* const cases[] = {
        "",
        "nonsense",
        "[1,2]",
        R"({"type":7})",
        R"({"kind":"bid","bid":2})",
        R"({"type":"fold"})",
        R"({"type":"bid","bid":9})",
        R"({"type":"bid","bid":1})",
        R"({"type":"bid","bid":-2})",
        R"({"type":"bid","bid":2.5})",
        R"({"type":"bid","bid":"2"})",
        R"({"type":"bid","bid":2,"seat":3})",
        R"({"type":"bid"})",
        R"({"type":"trump","suit":0})",
        R"({"type":"play","card":"1h"})",
        R"({"type":"play","card":"15s"})",
        R"({"type":"play","card":"02s"})",
        R"({"type":"play","card":"12x"})",
        R"({"type":"play","card":12})",
        R"({"type":"hello","protocol":1,"name":""})",
        R"({"type":"hello","protocol":1,"name":"a\u0007b"})",
        R"({"type":"create","name":"t","seats":["standard","expert","standard","standard"]})",
        R"({"type":"create","name":"t","seats":["person","person","person"]})",
        R"({"type":"create","name":"t","seats":["person","robot","person","person"]})",
        R"({"type":"join","code":"AB CD"})",
        R"({"type":"join","code":"ABCD","token":"../.."})",
        R"({"type":"start","now":true})",
        "{\"type\":\"hello\",\"protocol\":1,\"name\":\"\xff\xfe\"}",
        "{\"type\":\"play\",\"card\":\"12\xc3\"}",
    };
    for (const char* text : cases) {
        const ReadMessage m = readClientMessage(text);
        ASSERT_FALSE(m.ok()) << text;
        EXPECT_FALSE(m.refusal().empty()) << text;
    }
    EXPECT_FALSE(readClientMessage(big).ok());
    EXPECT_FALSE(readClientMessage(deep).ok());
    // One mebibyte of opening braces, 1 << 20 = 1048576 bytes, combining a large size with deep
    // nesting.
    EXPECT_FALSE(readClientMessage(std::string(1 << 20, '{')).ok());
}

}  // namespace
}  // namespace varnel::net
