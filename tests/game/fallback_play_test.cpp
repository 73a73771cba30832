/*
 * Checks the fallback card choice for one seat and what the play leaves behind. When there is a
 * suit to follow, it plays the last matching card in hand order, and the off-jack counts as trump
 * both in the hand and when led. When leading or unable to follow, it plays any card of the hand.
 * The test also checks the play's effects on the pile, the trick picture, the hand list and the
 * hand pictures.
 */
#include "game/rules/fallback_play.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "game/base/cards.h"

namespace varnel {
namespace {

// The trick loop's own play for player 2 (hearts trump, off-jack 11d) after `trick`; all six
// hand pictures of player 2 showing, faces hidden.
TableState seatTwo(StringList hand, StringList trick) {
    TableState s;
    s.TrumpSuit = "H";
    s.OffJackSuit = "d";
    s.List2[2] = std::move(hand);
    s.PlayPile = std::move(trick);
    // All kHandSize hand pictures start visible, so each case can count that exactly one of them
    // is hidden after the play.
    for (int k = 0; k < kHandSize; ++k) s.Image1[handSlot(2, k)].visible = true;
    return s;
}

TEST(FallbackPlay, LastCardOfTheLedSuitElseTheOffJackOnATrumpLead) {
    struct Case {
        const char* name;
        StringList hand;
        StringList trick;
        const char* card;
    };
    // A heart comes before the off-jack on a trump lead: in the second case 11d is held, but 2h,
    // the last heart, is the card played.
    const Case cases[] = {
        {"the last spade in hand order", {"5s", "9c", "7s", "2h"}, {"3s"}, "7s"},
        {"the last heart on a trump lead", {"6h", "11d", "2h", "5c"}, {"4h"}, "2h"},
        {"the off-jack when no heart answers a trump lead", {"5c", "11d", "9s"}, {"4h"}, "11d"},
        {"the off-jack led counts as a trump lead", {"3h", "9h", "5c"}, {"11d"}, "9h"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TableState s = seatTwo(c.hand, c.trick);
        // A fixed seed keeps any random choice repeatable; each case here expects one card, so the
        // seed does not change the answer.
        SeededRandom random(1);
        EXPECT_EQ(playFallbackCard(s, 2, random), c.card);
        EXPECT_EQ(s.PlayPile.entries().back(), c.card);
        EXPECT_EQ(s.Image1[trickSlot(2)].picture, c.card);
        EXPECT_TRUE(s.Image1[trickSlot(2)].visible);
        EXPECT_EQ(s.List2[2].count(), c.hand.count() - 1);
        int showing = 0;
        for (int k = 0; k < kHandSize; ++k) showing += s.Image1[handSlot(2, k)].visible ? 1 : 0;
        EXPECT_EQ(showing, kHandSize - 1);  // one face-down picture goes
    }
}

TEST(FallbackPlay, LeadingOrUnableToFollowPlaysACardOfTheHand) {
    // Both an empty trick (leading) and a 4d lead against a hand with no diamond leave the choice
    // open. So only membership in the hand and the remaining count of 2 are checked.
    for (const StringList& trick : {StringList{}, StringList{"4d"}}) {
        const StringList hand = {"5c", "9s", "14c"};
        TableState s = seatTwo(hand, trick);
        SeededRandom random(7);
        const std::string card = playFallbackCard(s, 2, random);
        EXPECT_NE(std::find(hand.begin(), hand.end(), card), hand.end()) << card;
        EXPECT_EQ(s.List2[2].count(), 2);
    }
    // With no card left the call returns an empty string and adds nothing, so the pile keeps its
    // one card.
    TableState empty = seatTwo({}, {"4d"});
    SeededRandom random(1);
    EXPECT_EQ(playFallbackCard(empty, 2, random), "");
    EXPECT_TRUE(empty.PlayPile.count() == 1);
}

}  // namespace
}  // namespace varnel
