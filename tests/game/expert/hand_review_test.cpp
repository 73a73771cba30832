// The review of the person's hand: each decision against the expert's with the same
// knowledge, what it cost, and never a card the person did not see.
#include "game/expert/hand_review.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "game/base/cards.h"
#include "game/expert/deal_cards.h"
#include "tests/game/flow/table_fixture.h"

namespace varnel::expert {
namespace {

// The first trick, hearts trump, the person the bidder at 3 with K Q J 10 2 of hearts and
// the 3 of spades drawn (the 9 of clubs thrown away). The partner led the king of spades and
// player 3 trumped it with the ace: whatever the person plays, player 3's team takes the
// trick. The 2 of hearts given to it is the Low point given away; the 3 of spades gives
// nothing, and the 2 stays to be won later under the person's own high trumps.
PersonsDecision lowGivenAway(const char* card) {
    PersonsDecision d;
    d.kind = DecisionKind::Card;
    d.card = card;
    d.trick = 1;
    d.dealt.hand[4] = {"13h", "12h", "11h", "10h", "2h", "9c"};
    TableState& s = d.before;
    s.DealerPlayer = 1;
    s.Deals = 1;
    s.TrumpSuit = "H";
    s.Option1 = 1;
    s.OffJackSuit = "d";
    s.BidWinner = 4;
    s.Bids[4] = "3";
    s.List4[1] = {"0"};
    s.List4[2] = {"0"};
    s.List4[3] = {"1"};
    s.List4[4] = {"5"};
    s.List2[1] = {"4c", "6d", "9s", "8d", "5s", "12c"};
    s.List2[2] = {"7d", "14c", "6s", "3c", "8s"};
    s.List2[3] = {"9d", "10c", "7s", "13c", "2d"};
    s.List2[4] = {"13h", "12h", "11h", "10h", "2h", "3s"};
    s.PlayPile = {"13s", "14h"};
    s.LeadPlayer = 2;
    s.CurrentPlayer = 4;
    s.WinningHand = 3;
    s.LedSuitIndex = 4;
    s.GameWins[1] = "0";
    s.GameWins[2] = "0";
    return d;
}

DecisionRecord recordOf(PersonsDecision d) {
    DecisionRecord record;
    record.tricks.push_back({2, {"13s", "14h", d.card, "5s"}, 3});
    record.decisions.push_back(std::move(d));
    record.scored = true;
    return record;
}

// The play the review is for: the Low two of trump given to a trick the other team takes when
// a card of no value would do costs at least a point, and the review names it; the card of no
// value is the expert's own.
TEST(HandReview, TheLowGivenToTheOtherTeamIsNamedWithItsCost) {
    const ReviewedDecision given = reviewDecision(recordOf(lowGivenAway("2h")), 0);
    ASSERT_TRUE(given.cost.has_value());
    EXPECT_GE(*given.cost, 1.0);
    EXPECT_TRUE(given.costly());
    EXPECT_EQ(given.choice, "2\u2665");
    EXPECT_EQ(given.expertChoice, "3\u2660");
    EXPECT_EQ(given.text.rfind("Trick 1: you played 2\u2665; the expert plays 3\u2660; cost ", 0),
              0u)
        << given.text;
    EXPECT_NE(given.text.find(" points"), std::string::npos) << given.text;

    const ReviewedDecision kept = reviewDecision(recordOf(lowGivenAway("3s")), 0);
    EXPECT_FALSE(kept.costly());
    EXPECT_EQ(kept.text, "Trick 1: you played 3\u2660, as the expert does. Well played");

    // What the table showed: the whole trick, and the person's cards; no other hand.
    ASSERT_EQ(given.seen.size(), 2u);
    EXPECT_EQ(given.seen[0],
              "Player 2 led K\u2660, Player 3 played A\u2665, you 2\u2665, Player 1 5\u2660. "
              "Player 3 took the trick.");
    EXPECT_EQ(given.seen[1], "Your cards: K\u2665 Q\u2665 J\u2665 10\u2665 2\u2665 3\u2660");
}

// The dealer who passes after three passes is held to a bid of 2: the review says so, and
// never that the person passed as the expert does.
TEST(HandReview, TheDealerHeldToTwoIsToldSo) {
    PersonsDecision d;
    d.kind = DecisionKind::Bid;
    d.bid = 0;
    d.bids = {{1, 0}, {2, 0}, {3, 0}};
    d.before.Deals = 0;  // player 4 deals
    d.before.DealerPlayer = 0;
    d.before.List2[4] = {"2c", "4d", "6s", "3c", "5d", "7s"};
    d.dealt.hand[4] = d.before.List2[4];
    DecisionRecord record;
    record.decisions.push_back(d);
    record.scored = true;
    const ReviewedDecision r = reviewDecision(record, 0);
    EXPECT_EQ(r.text.rfind("Bid: with no bid before you, you passed, and as the dealer had to "
                           "take the bid at 2",
                           0),
              0u)
        << r.text;
    EXPECT_EQ(r.text.find("as the expert does"), std::string::npos) << r.text;
}

// The same record gives the same review; another seed samples other deals.
TEST(HandReview, ASeedMakesTheReviewReproducible) {
    const DecisionRecord record = recordOf(lowGivenAway("2h"));
    const ReviewedDecision a = reviewDecision(record, 0, 7);
    const ReviewedDecision b = reviewDecision(record, 0, 7);
    EXPECT_EQ(a.text, b.text);
    EXPECT_EQ(a.cost, b.cost);
}

// The record of a hand of kPersonsHearts played through the table: the person bids `bid` (an
// option of the bid panel) and names `suit` when the bid is won, and plays the first card
// allowed.
DecisionRecord playedHand(int bid, int suit, bool showAllCards = false) {
    testing::TableFixture f(testing::stackedDeck(3, testing::kPersonsHearts));
    if (showAllCards) f.table.showAllCards();
    f.table.startGameClicked();
    f.runUntil([&] { return f.s().shown.bidPanel; });
    f.table.selectBidOption(bid);
    f.table.okClicked(0);
    while (!f.table.inPlay() && f.table.handRunning()) {
        f.acknowledgeMessages();
        f.runUntil([&] { return f.host.open || f.s().shown.trumpPanel || f.table.inPlay(); });
        if (f.s().shown.trumpPanel) {
            f.table.selectTrump(suit);
            f.table.okClicked(1);
        }
    }
    while (!f.s().shown.resultPanel && f.table.handRunning()) {
        f.runUntil([&] { return f.personToPlay() || f.s().shown.resultPanel; });
        if (!f.personToPlay()) break;
        f.playFirstAllowed();
    }
    return f.table.decisionRecord();
}

// The bid and the naming of trump against the expert's, with A K Q J 10 9 of hearts: 4 in
// hearts is the expert's bid (the 5 needs the off-jack, which may not be dealt at all);
// passing gives the hand away, and diamonds (the jack of hearts their only trump) throw it;
// spades are not even weighed.
TEST(HandReview, BidsAndTrumpAgainstTheExperts) {
    const struct {
        int bid, suit;
        std::size_t decision;
        bool costly;
        const char* starts;
    } cases[] = {
        {4, 1, 0, false, "Bid: you bid 4, as the expert does. Well played"},
        {4, 1, 1, false, "Trump: you named Hearts, as the expert does. Well played"},
        {5, 1, 0, true, "Bid: you bid 5; the expert bids 4 (Hearts); cost "},
        {kPassOption, 0, 0, true, "Bid: you passed; the expert bids 4 (Hearts); cost "},
        {4, 2, 1, true, "Trump: you named Diamonds; the expert names Hearts; cost "},
        {4, 4, 1, false,
         "Trump: you named Spades; the expert names Hearts and did not weigh Spades"},
    };
    for (const auto& c : cases) {
        const DecisionRecord record = playedHand(c.bid, c.suit);
        ASSERT_TRUE(record.reviewable());
        const ReviewedDecision r = reviewDecision(record, c.decision);
        EXPECT_EQ(r.costly(), c.costly) << r.text;
        EXPECT_EQ(r.text.rfind(c.starts, 0), 0u) << r.text;
    }
}

// The card names of a line, as whole words.
std::set<std::string> cardNamesIn(const std::string& line) {
    std::set<std::string> names;
    std::istringstream words(line);
    for (std::string word; words >> word;) {
        while (!word.empty() && (word.back() == ',' || word.back() == '.')) word.pop_back();
        for (int card = 0; card < 52; ++card) {
            if (word == cardName(codeOfCard(card))) names.insert(word);
        }
    }
    return names;
}

// A whole hand: a line for each decision in order, and what was seen at each names only the
// person's own cards and the cards played, unless every hand was on show.
TEST(HandReview, AWholeHandInOrderShowingOnlyWhatTheTableShowed) {
    for (const bool shown : {false, true}) {
        const DecisionRecord record = playedHand(4, 1, shown);
        ASSERT_EQ(record.allCardsShown, shown);
        const HandReview review = reviewHand(record);
        EXPECT_EQ(review.contract, "You bid 4 and named Hearts.");
        ASSERT_EQ(review.decisions.size(), 8u);
        EXPECT_EQ(review.decisions[0].kind, DecisionKind::Bid);
        EXPECT_EQ(review.decisions[1].kind, DecisionKind::Trump);

        std::set<std::string> seenAtTheTable;
        for (const std::string& card : record.decisions[0].before.List2[4].entries()) {
            seenAtTheTable.insert(cardName(card));
        }
        std::set<std::string> named;
        for (std::size_t i = 0; i < review.decisions.size(); ++i) {
            const ReviewedDecision& r = review.decisions[i];
            if (i >= 2) {
                EXPECT_EQ(r.trick, static_cast<int>(i) - 1);
                EXPECT_EQ(r.text.rfind("Trick " + std::to_string(r.trick) + ": you played ", 0), 0u)
                    << r.text;
                for (const std::string& card : record.tricks[i - 2].cards) {
                    seenAtTheTable.insert(cardName(card));
                }
                for (const std::string& card : record.decisions[i].before.List2[4].entries()) {
                    seenAtTheTable.insert(cardName(card));  // the cards drawn
                }
            }
            for (const std::string& line : r.seen) {
                const std::set<std::string> inLine = cardNamesIn(line);
                named.insert(inLine.begin(), inLine.end());
            }
        }
        std::set<std::string> unseen;
        std::set_difference(named.begin(), named.end(), seenAtTheTable.begin(),
                            seenAtTheTable.end(), std::inserter(unseen, unseen.end()));
        // The computers' discards never show; on show, their hands as dealt do.
        EXPECT_EQ(unseen.empty(), !shown) << unseen.size() << " cards the table did not show";
    }
}

}  // namespace
}  // namespace varnel::expert
