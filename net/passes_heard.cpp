#include "net/passes_heard.h"

#include <algorithm>
#include <utility>

#include "game/base/cards.h"
#include "game/rules/hand_valuation.h"

namespace varnel::net {
namespace {

constexpr std::size_t at(int seat) { return static_cast<std::size_t>(seat - 1); }

bool isSeat(int seat) { return seat >= 1 && seat <= kPlayers; }

// The seat's place in the round of bidding that `dealer` dealt: 0 bids first, the dealer last.
int turnOf(int seat, int dealer) { return (seat - dealer - 1 + 2 * kPlayers) % kPlayers; }

}  // namespace

void PassesHeard::forget() {
    passed_ = {};
    known_ = {};
    highWhenAsked_ = {-1, -1, -1, -1};
    ownSent_ = {-1, -1, -1, -1};
    lastToAct_ = 0;
}

void PassesHeard::settle(int seat, Bid bid) {
    if (!isSeat(seat) || over_ || known_[at(seat)] != Bid::Unknown) return;
    known_[at(seat)] = bid;
    passed_[at(seat)] = bid == Bid::Passed;
}

void PassesHeard::heard(std::string_view announcement) {
    // "Player Number 3 Bids Pass", "Player Number 3 Bids 4" (a dealer's forced 2 too).
    constexpr std::string_view kLead = "Player Number ";
    constexpr std::string_view kBids = " Bids ";
    if (announcement.substr(0, kLead.size()) != kLead) return;
    const std::string_view rest = announcement.substr(kLead.size());
    if (rest.size() < 1 + kBids.size() || rest.substr(1, kBids.size()) != kBids) return;
    const int seat = rest[0] - '0';
    if (!isSeat(seat)) return;
    announced_.emplace_back(seat,
                            rest.substr(1 + kBids.size()) == "Pass" ? Bid::Passed : Bid::Made);
}

void PassesHeard::sent(int seat, int bid) {
    if (isSeat(seat)) ownSent_[at(seat)] = bid;
}

void PassesHeard::seen(const TableState& view, int toAct) {
    const int dealer = view.Deals == 0 ? kPlayers : view.Deals;
    int holder = 0;  // the high bidder
    for (int p = 1; p <= kPlayers; ++p) {
        if (!view.Bids[p].empty()) holder = p;
    }
    // A new deal: a dealer of its own, or the table dealt again before its bidding.
    if (dealer != dealer_ || (holder == 0 && toAct == 0)) {
        forget();
        dealer_ = dealer;
        over_ = false;
    }
    // The play sets the tricks' count to 0 for both teams; the deal clears it.
    if (!view.GameWins[1].empty()) {
        over_ = true;
        forget();
    }
    for (const auto& [seat, bid] : std::exchange(announced_, {})) settle(seat, bid);
    if (over_) return;

    // The seats from the first bidder up to `next` (in the round's order) have bid. A seat to
    // act that holds the high bid has just bid (a computer, while its bid is announced) or
    // names trump once the round is over: over when the round had gone past it.
    const int high = highBid(view);
    const bool turnedBack =
        isSeat(lastToAct_) && turnOf(lastToAct_, dealer) > turnOf(holder, dealer);
    const bool roundOver = holder != 0 && (toAct == 0 || (toAct == holder && turnedBack));
    int next = 0;
    if (roundOver) {
        next = kPlayers;
    } else if (isSeat(toAct) && toAct == holder) {
        next = turnOf(holder, dealer) + 1;
    } else if (isSeat(toAct)) {
        next = turnOf(toAct, dealer);
        if (highWhenAsked_[at(toAct)] < 0) highWhenAsked_[at(toAct)] = high;
    }
    for (int p = 1; p <= kPlayers; ++p) {
        const int turn = turnOf(p, dealer);
        if (turn >= next || known_[at(p)] != Bid::Unknown) continue;
        if (ownSent_[at(p)] >= 0) {
            settle(p, ownSent_[at(p)] == 0 ? Bid::Passed : Bid::Made);
        } else if (p == holder) {
            settle(p, Bid::Made);
        } else if (holder == 0 || turnOf(holder, dealer) < turn) {
            // A bid of this seat would be the high bid still, or outbid by a seat after it.
            settle(p, Bid::Passed);
        } else if (highWhenAsked_[at(p)] >= 0 && high <= std::max(highWhenAsked_[at(p)] + 1, 2)) {
            // The high bidder after it bid the least above the high bid this seat was asked
            // to beat: no bid was left between them for this seat.
            settle(p, Bid::Passed);
        }
    }
    if (isSeat(toAct)) lastToAct_ = toAct;
}

}  // namespace varnel::net
