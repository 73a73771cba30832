/*
 * Checks the person's follow-suit rules with hearts as trump and the off-jack 11d counted as a
 * trump. personFollowing builds each table; personMayPlay and personPlayRefusal are then checked
 * slot by slot, and markPersonTrumpVoid is checked for what it appends to List4[4]. The hand sits
 * in List2[4], and only the visible slots from 19 upward count as cards still held.
 */
#include "game/rules/person_play.h"

#include <gtest/gtest.h>

namespace varnel {
namespace {

// Hearts trump (off-jack 11d); the person holds `hand` (all still in hand) and `led` was led.
TableState personFollowing(StringList hand, const std::string& led) {
    TableState s;
    s.TrumpSuit = "H";
    s.OffJackSuit = "d";
    s.List2[4] = std::move(hand);
    // Only the first count() slots are shown. For example, with three cards slots 19 to 21 are
    // visible and 22 to 24 are hidden.
    for (int slot = 19; slot <= 24; ++slot) s.Image1[slot].visible = slot - 19 < s.List2[4].count();
    // An empty led card leaves PlayPile empty, which is the case where the person leads.
    if (!led.empty()) s.PlayPile = {led};
    return s;
}

TEST(PersonMayPlay, FollowSuitOrTrump) {
    struct Case {
        const char* name;
        const char* led;
        StringList hand;
        // Letters follow hand order, so the k-th letter is checked at slot 19 + k.
        const char* allowed;  // one letter per card: y allowed, n refused
    };
    const Case cases[] = {
        {"plain suit led, holding it", "5s", {"7s", "11d", "4h", "3c"}, "yyyn"},
        {"plain suit led, void in it", "5s", {"7c", "11d", "4h", "3c"}, "yyyy"},
        {"no trump all hand, holding the led suit", "5s", {"7s", "3c", "9d", "2c"}, "ynnn"},
        {"trump led, holding trump", "5h", {"7h", "3c", "9d", "2s"}, "ynnn"},
        {"trump led, only the off-jack", "5h", {"11d", "3c", "9d", "2s"}, "ynnn"},
        {"trump led, no trump", "5h", {"7s", "3c", "9d", "2s"}, "yyyy"},
        {"off-jack led, holding trump", "11d", {"3c", "5h", "9d", "2s"}, "nynn"},
        {"off-jack led, no trump", "11d", {"3c", "9d", "2s"}, "yyy"},
        {"off-jack's suit led, holding only the off-jack of it", "5d", {"11d", "3c"}, "yy"},
        {"off-jack's suit led, holding a diamond", "5d", {"11d", "7d", "3c"}, "yyn"},
        {"off-jack's suit led, diamond after a club", "5d", {"3c", "7d", "4h"}, "nyy"},
        {"person leads", "", {"3c", "7d", "4h"}, "yyy"},
    };
    for (const Case& c : cases) {
        const TableState s = personFollowing(c.hand, c.led);
        std::string got;
        // Only slots that hold a card are checked, so the length of got always matches the length
        // of allowed.
        for (int k = 0; k < s.List2[4].count(); ++k) got += personMayPlay(s, 19 + k) ? 'y' : 'n';
        EXPECT_EQ(got, c.allowed) << c.name;
    }
}

// A refused card says why, naming the suit led; the off-jack counts as a trump, never as
// its printed suit, whether led or held.
TEST(PersonPlayRefusal, NamesTheSuitLedOrTrump) {
    struct Case {
        const char* name;
        const char* led;
        StringList hand;
        int slot;
        const char* reason;
    };
    const Case cases[] = {
        {"spade led, a club clicked",
         "5s",
         {"7s", "11d", "4h", "3c"},
         22,
         "Follow spades, or play a trump"},
        {"no trump held", "5s", {"7s", "3c", "9d", "2c"}, 20, "Follow spades"},
        {"trump led, a club clicked",
         "5h",
         {"7h", "3c", "9d", "2s"},
         20,
         "A trump was led: play a trump"},
        {"off-jack led", "11d", {"3c", "5h", "9d", "2s"}, 21, "A trump was led: play a trump"},
        {"off-jack held: trump, not a diamond",
         "5h",
         {"11d", "3c"},
         20,
         "A trump was led: play a trump"},
        {"diamond led, off-jack and a diamond held",
         "5d",
         {"11d", "7d", "3c"},
         21,
         "Follow diamonds, or play a trump"},
        {"allowed card", "5s", {"7s", "3c"}, 19, ""},
        {"void in the suit led", "5s", {"7c", "3c"}, 20, ""},
        {"off-jack only of the led suit", "5d", {"11d", "3c"}, 20, ""},
        {"person leads", "", {"3c", "7d"}, 20, ""},
        {"empty slot", "5s", {"7s", "3c"}, 21, ""},
    };
    for (const Case& c : cases) {
        const TableState s = personFollowing(c.hand, c.led);
        EXPECT_EQ(personPlayRefusal(s, c.slot), c.reason) << c.name;
        // The reason is empty exactly when the card may be played or the slot is past the hand.
        // For example, slot 21 with two cards held gives an empty reason even though the card is
        // refused.
        EXPECT_EQ(personPlayRefusal(s, c.slot).empty(),
                  personMayPlay(s, c.slot) || c.slot - 19 >= s.List2[4].count())
            << c.name;
    }
}

TEST(PersonMayPlay, PlayedCardsNoLongerCount) {
    TableState s = personFollowing({"7s", "3c", "4h"}, "5s");
    // Hiding slot 19 removes the 7s from the hand, so no spade is held and the 3c at slot 20
    // becomes playable.
    s.Image1[19].visible = false;  // the 7s was played in an earlier trick
    EXPECT_FALSE(personMayPlay(s, 19));
    EXPECT_TRUE(personMayPlay(s, 20));  // no spade left in hand
    // Slots 18 and 25 lie just outside the person's range of 19 to 24, so both are refused.
    EXPECT_FALSE(personMayPlay(s, 18));
    EXPECT_FALSE(personMayPlay(s, 25));
}

TEST(PersonTrumpVoid, TwoOutMarksOnceWhenNoTrumpAllHand) {
    TableState s = personFollowing({"7s", "3c", "9d"}, "5h");
    // The two preset entries show that marking appends to List4[4] and does not replace it. The
    // second call adds nothing more.
    s.List4[4] = {"0", "0"};
    markPersonTrumpVoid(s);
    EXPECT_EQ(s.List4[4], StringList({"0", "0", "Out", "Out"}));
    markPersonTrumpVoid(s);
    EXPECT_EQ(s.List4[4].count(), 4);

    // The 11d is held, so no trump void is found and nothing is appended.
    TableState t = personFollowing({"7s", "3c", "11d"}, "5h");
    markPersonTrumpVoid(t);
    EXPECT_TRUE(t.List4[4].empty());  // the off-jack is a trump
}

}  // namespace
}  // namespace varnel
