/*
 * Tests how one seat's window turns the table. placeOf and seatAt map seats to drawn places and
 * back. withSeatNames rewrites the game's seat-number texts into names, speaking to the reader
 * where a name is "You". seatName picks the label a seat shows in a given window. turnedView moves
 * a whole TableState to the places of one window and renames the seats in its texts.
 */
#include "net/turned_view.h"

#include <gtest/gtest.h>

#include "game/base/cards.h"

namespace varnel::net {
namespace {

// Index 0 is empty so that entries 1 to 4 line up with the seat numbers; seat 3 is "Cid".
const SeatNames kNames = {"", "Ann", "Bo", "Cid", "Dee"};

TEST(TurnedView, EachWindowDrawsItsOwnSeatAtPlaceFourAndTheNextOnItsLeft) {
    for (int own = 1; own <= kPlayers; ++own) {
        EXPECT_EQ(placeOf(own, own), 4);
        // own % kPlayers + 1 is the next seat, wrapping 4 round to 1: in seat 4's window, seat 1
        // is drawn at place 1.
        EXPECT_EQ(placeOf(own % kPlayers + 1, own), 1) << "own seat " << own;
        // Sized 5 so places 1..4 index it directly. Marking each place checks that the seats fill
        // the four places one to one and that seatAt undoes placeOf.
        bool placeUsed[5] = {};
        for (int seat = 1; seat <= kPlayers; ++seat) {
            const int place = placeOf(seat, own);
            ASSERT_TRUE(place >= 1 && place <= kPlayers);
            EXPECT_FALSE(placeUsed[place]) << "two seats at place " << place;
            placeUsed[place] = true;
            EXPECT_EQ(seatAt(place, own), seat);
        }
    }
}

// "Player Number n", "Player n" and "Bidder # n" become the name for seats 1 to 4. Numbers outside
// 1..4, a trailing "Player " with no number and "Team n" are left as they are.
TEST(TurnedView, SeatNumbersInTextsBecomeNames) {
    const struct {
        const char* text;
        const char* named;
    } cases[] = {
        {"Player Number 3 Bids 4", "Cid Bids 4"},
        {"Player 2 Wins and Player 2 Leads.", "Bo Wins and Bo Leads."},
        {"It is Player 4 Turn to Play!", "It is Dee Turn to Play!"},
        {"Bidder # 1", "Bidder: Ann"},
        {"Player 5 and Player 12 are no seats", "Player 5 and Player 12 are no seats"},
        {"Player ", "Player "},
        {"Team 1 Wins the Game", "Team 1 Wins the Game"},
    };
    for (const auto& c : cases) EXPECT_EQ(withSeatNames(c.text, kNames), c.named) << c.text;
}

// Every seat has one name in every window but its own, where it is "You", and the game's
// sentences about the person's own seat are said to them.
TEST(TurnedView, SeatsAreNamedAlikeInEveryWindowAndTheOwnSeatIsYou) {
    const struct {
        int seat;
        bool person;
        const char* personName;
        const char* name;
    } seats[] = {
        {1, true, "Ann", "Ann"},
        {2, false, "", "Computer (West)"},
        {3, true, "", "North"},  // a person's seat not taken yet
        {4, false, "", "Computer (East)"},
    };
    // In every window each seat keeps its listed label except the window's own seat, which is
    // "You". A person's seat with an empty name shows "North", and computer seats show their
    // direction.
    for (int own = 1; own <= kPlayers; ++own) {
        for (const auto& s : seats) {
            EXPECT_EQ(seatName(s.seat, own, s.person, s.personName), s.seat == own ? "You" : s.name)
                << "seat " << s.seat << " in seat " << own << "'s window";
        }
    }

    // Seat 2 is named "You" here, so its sentences switch to the second person ("Wins" to "Win",
    // "Takes ... Bids" to "Take ... Bid", "Player 2's" to "Your", "Player 2 Turn" to "Your Turn").
    // Other seats keep the third person.
    const SeatNames names = {"", "Ann", "You", "Computer (North)", "Dee"};
    const struct {
        const char* text;
        const char* named;
    } cases[] = {
        {"Player 2 Wins and Player 2 Leads.", "You Win and You Lead."},
        {"Player 3 Wins and Player 3 Leads.", "Computer (North) Wins and Computer (North) Leads."},
        {"It is Player 2 Turn to Play!", "It is Your Turn to Play!"},
        {"It is Player 1 Turn to Play!", "It is Ann Turn to Play!"},
        {"Player Number 2 Bids 4", "You Bid 4"},
        {"Player Number 2 Takes The Bid by Default: Bids 2", "You Take The Bid by Default: Bid 2"},
        {"Player Number 4 Takes The Bid by Default: Bids 2",
         "Dee Takes The Bid by Default: Bids 2"},
        {"Player 2 Bid Hearts", "You Bid Hearts"},
        {"Bidder # 2", "Bidder: You"},
        {"Player 2's card in the trick", "Your card in the trick"},
        {"Player 1's card in the trick", "Ann's card in the trick"},
    };
    for (const auto& c : cases) EXPECT_EQ(withSeatNames(c.text, names), c.named) << c.text;
}

// Seat 2's window: seat 2 is drawn at place 4, seat 3 at place 1, seat 1 at place 3.
TEST(TurnedView, MovesEverySeatsFieldsToItsPlace) {
    TableState view;
    view.List2[2] = StringList{"10h", "3c"};
    // Seat 4's first hand slot is hidden below; in this window seat 4 is drawn at place 2, so the
    // hidden slot must turn up at handSlot(2, 0).
    view.Image1[handSlot(2, 0)] = {true, "10h"};
    view.Image1[handSlot(2, 1)] = {true, "3c"};
    view.Image1[handSlot(1, 0)] = {true, "b"};
    view.Image1[handSlot(4, 0)].visible = false;
    view.Image1[trickSlot(3)] = {true, "12s"};
    view.Bids[1] = "3";
    view.Command1[1] = "DEALER";
    view.Command1[3] = "Player 3";
    view.DealerPlayer = 1;
    view.Deals = 1;
    view.CurrentPlayer = 2;
    view.BidWinner = 1;
    view.GameDetail[1] = "Bidder # 1";
    view.GameDisplay = "Player 3 Wins and Player 3 Leads.";

    // Each seat-indexed field moves from its seat to that seat's place: seat 1's bid goes to
    // Bids[3] and seat 3's trick card to trickSlot(1). Seat numbers held in fields (DealerPlayer
    // 1, CurrentPlayer 2, BidWinner 1) become places 3, 4 and 3.
    const TableState t = turnedView(view, 2, kNames);

    EXPECT_EQ(t.List2[4].entries(), view.List2[2].entries());
    EXPECT_EQ(t.Image1[handSlot(4, 1)], (PictureSlot{true, "3c"}));
    EXPECT_EQ(t.Image1[handSlot(3, 0)], (PictureSlot{true, "b"}));
    EXPECT_FALSE(t.Image1[handSlot(2, 0)].visible);
    EXPECT_EQ(t.Image1[trickSlot(1)], (PictureSlot{true, "12s"}));
    EXPECT_EQ(std::string(t.Bids[3]), "3");
    EXPECT_EQ(t.Command1[3], "DEALER");
    // "Player 3" in seat 3's command text is both moved to place 1 and renamed.
    EXPECT_EQ(t.Command1[1], "Cid");
    EXPECT_EQ(t.Command1[4], "Bo");
    EXPECT_EQ(t.DealerPlayer, 3);
    EXPECT_EQ(t.Deals, 3);
    EXPECT_EQ(t.CurrentPlayer, 4);
    EXPECT_EQ(t.BidWinner, 3);
    // GameDetail keeps its index; only the seat number in its text is renamed.
    EXPECT_EQ(t.GameDetail[1], "Bidder: Ann");
    EXPECT_EQ(t.GameDisplay, "Cid Wins and Cid Leads.");
    // The dealer's number holds 0 for the seat drawn at place 4.
    view.Deals = 2;
    EXPECT_EQ(turnedView(view, 2, kNames).Deals, 0);
}

}  // namespace
}  // namespace varnel::net
