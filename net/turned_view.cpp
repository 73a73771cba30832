/*
 * Turns a table view made for one seat into what that seat's window draws: its own seat at place 4
 * and the others after it in the order of play. turnedView moves every per-seat field and card
 * slot by seatAt, renumbers the seat-valued fields through placed, and rewrites the texts through
 * withSeatNames. That in turn runs spokenTo for the seat named "You" and then nameAfter for each
 * numbered prefix.
 */
#include "net/turned_view.h"

#include <string_view>
#include <utility>

#include "game/base/cards.h"

namespace varnel::net {
namespace {

bool isSeatDigit(char c) { return c >= '1' && c <= '4'; }

// Replaces in `text` each `prefix` followed by a seat number (and no further digit) with
// `lead` and the seat's name.
std::string nameAfter(const std::string& text, std::string_view prefix, std::string_view lead,
                      const SeatNames& names) {
    // Text between matches is copied over in pieces from `from`, so only the prefix and its one
    // digit are replaced.
    std::string out;
    std::size_t from = 0;
    for (std::size_t at = text.find(prefix); at != std::string::npos;
         at = text.find(prefix, at + 1)) {
        const std::size_t digit = at + prefix.size();
        // Digits 1..4 only: "Player 0" or "Player Number" stay as they are and the search moves on
        // one character.
        if (digit >= text.size() || !isSeatDigit(text[digit])) continue;
        // A second digit means a longer number such as "Player 12", which is no seat and is kept.
        if (digit + 1 < text.size() && text[digit + 1] >= '0' && text[digit + 1] <= '9') continue;
        out.append(text, from, at - from);
        out += lead;
        // The digit indexes `names` directly, so "Bidder # 3" with names[3] "North" becomes
        // "Bidder: North".
        out += names[static_cast<std::size_t>(text[digit] - '0')];
        from = digit + 1;
    }
    out.append(text, from, std::string::npos);
    return out;
}

// The game's sentences about the seat `seat` as said to its own person: the verb follows
// "You" ("You Bid 3", not "You Bids 3"; "You pass", as a screen reader says a plate's pass).
std::string spokenTo(std::string text, char seat) {
    const std::string n(1, seat);
    // Longer phrases come before the shorter ones they contain, so "Takes The Bid by Default: Bids
    // " is replaced whole before "Bids " alone could match inside it.
    const std::pair<std::string, std::string> phrases[] = {
        {"Player " + n + " Wins and Player " + n + " Leads.", "You Win and You Lead."},
        {"It is Player " + n + " Turn", "It is Your Turn"},
        {"Player Number " + n + " Takes The Bid by Default: Bids ",
         "You Take The Bid by Default: Bid "},
        {"Player Number " + n + " Bids ", "You Bid "},
        {"Player " + n + "'s ", "Your "},
        {"Player " + n + " passes", "You pass"},
    };
    for (const auto& [said, meant] : phrases) {
        // The search resumes past the replacement, so text just written in is never matched again.
        for (std::size_t at = text.find(said); at != std::string::npos;
             at = text.find(said, at + meant.size())) {
            text.replace(at, said.size(), meant);
        }
    }
    return text;
}

// The value of a field that holds a seat, 0 for none, moved to the place it is drawn at.
int placed(int seat, int ownSeat) {
    // 0 (no seat) and any other value outside 1..4 are kept unchanged.
    return seat >= 1 && seat <= kPlayers ? placeOf(seat, ownSeat) : seat;
}

}  // namespace

// The +7 keeps the sum positive for every seat and ownSeat in 1..4: the own seat gives 7 % 4 + 1 =
// 4, and the seat after it gives place 1.
int placeOf(int seat, int ownSeat) { return (seat - ownSeat + 7) % kPlayers + 1; }

// This is the inverse of placeOf: with ownSeat 2, place 4 gives (4+2+3) % 4 + 1 = 2 and place 1
// gives seat 3.
int seatAt(int place, int ownSeat) { return (place + ownSeat + 3) % kPlayers + 1; }

std::string compassName(int seat) {
    static const char* const kCompass[] = {"", "South", "West", "North", "East"};
    return seat >= 1 && seat <= kPlayers ? kCompass[seat] : "";
}

std::string seatName(int seat, int ownSeat, bool person, const std::string& personName) {
    if (seat == ownSeat) return "You";
    if (!person) return "Computer (" + compassName(seat) + ")";
    return personName.empty() ? compassName(seat) : personName;
}

std::string withSeatNames(const std::string& text, const SeatNames& names) {
    std::string named = text;
    for (int seat = 1; seat <= kPlayers; ++seat) {
        // The "You" phrases are matched while the texts still name seats by number, so this must
        // run before the nameAfter passes turn "Player 2" into a name.
        if (names[static_cast<std::size_t>(seat)] == "You")
            named = spokenTo(named, char('0' + seat));
    }
    named = nameAfter(named, "Player Number ", "", names);
    named = nameAfter(named, "Player ", "", names);
    return nameAfter(named, "Bidder # ", "Bidder: ", names);
}

TableState turnedView(const TableState& view, int ownSeat, const SeatNames& names) {
    TableState t = view;
    for (int place = 1; place <= kPlayers; ++place) {
        const int seat = seatAt(place, ownSeat);
        t.List2[place] = view.List2[seat];
        t.List4[place] = view.List4[seat];
        t.Bids[place] = view.Bids[seat];
        t.PlayNumber[place] = view.PlayNumber[seat];
        // A "DEALER" plate keeps that word wherever it is moved; every other plate takes the
        // seat's name.
        t.Command1[place] = view.Command1[seat] == "DEALER" ? view.Command1[seat]
                                                            : names[static_cast<std::size_t>(seat)];
        t.personSeat[place] = view.personSeat[seat];
        for (int k = 0; k < kHandSize; ++k)
            t.Image1[handSlot(place, k)] = view.Image1[handSlot(seat, k)];
        t.Image1[trickSlot(place)] = view.Image1[trickSlot(seat)];
    }
    t.DealerPlayer = placed(view.DealerPlayer, ownSeat);
    t.LastBidder = placed(view.LastBidder, ownSeat);
    t.BidWinner = placed(view.BidWinner, ownSeat);
    t.CurrentPlayer = placed(view.CurrentPlayer, ownSeat);
    t.LeadPlayer = placed(view.LeadPlayer, ownSeat);
    t.WinningHand = placed(view.WinningHand, ownSeat);
    // The dealer's number holds 0 for the seat drawn at place 4.
    const int dealer = placed(view.Deals == 0 ? kPlayers : view.Deals, ownSeat);
    t.Deals = dealer == kPlayers ? 0 : dealer;

    t.GameDisplay = withSeatNames(view.GameDisplay, names);
    for (int team = 1; team <= 2; ++team) {
        t.GameDetail[team] = withSeatNames(view.GameDetail[team], names);
        t.WinnerView[team] = withSeatNames(view.WinnerView[team], names);
    }
    return t;
}

}  // namespace varnel::net
