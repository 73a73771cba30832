#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "game/base/cards.h"
#include "game/base/set_text.h"
#include "game/expert/expert_bid.h"
#include "game/flow/decision_notes.h"
#include "game/flow/phases.h"
#include "game/flow/timings.h"
#include "game/rules/bid_labels.h"
#include "game/rules/deal.h"
#include "game/rules/discard.h"
#include "game/rules/hand_valuation.h"

namespace varnel {
namespace {

void recordBid(TableState& s, int player, int bid) {
    for (int p = 1; p <= kPlayers; ++p) s.Bids[p].clear();
    setText(s.Bids[player], NumberText(bid));
}

// The bidding's messages are for the person: not shown in the demo, nor once a close has
// been confirmed (the window is going away).
bool announcing(const TableState& s) { return !s.DemoMode && !s.ExitRequested; }

bool expertBids(const Flow& flow, int p) {
    return Family<std::string, 1, 4>::contains(p) && flow.expertSeats.bids[p] &&
           flow.expertRandom && computerSeat(flow.state, p);
}

// The expert's bid and its naming of trump for seat p as pieces of work that own what they
// read: what the seat knows, copied, and a sampling source seeded here, so that they may run
// on another thread while the table goes on living. (Made outside the coroutines that await
// them, where GCC would destroy the captured copies twice.)
std::function<void()> bidWork(Flow& flow, int p, const std::vector<expert::BidMade>& made,
                              std::shared_ptr<expert::BidAdvice> advice) {
    return [advice = std::move(advice), view = expert::biddingViewOf(flow.state, p, made),
            seed = expertSeedFrom(*flow.expertRandom), samples = flow.expertSeats.bidSamples] {
        SeededRandom sampling(seed);
        *advice = expert::adviseBid(view, sampling, samples);
    };
}

std::function<void()> trumpWork(Flow& flow, int p, const std::vector<expert::BidMade>& made,
                                int bid, std::shared_ptr<int> suit) {
    return [suit = std::move(suit), view = expert::biddingViewOf(flow.state, p, made), bid,
            seed = expertSeedFrom(*flow.expertRandom), samples = flow.expertSeats.bidSamples] {
        SeededRandom sampling(seed);
        *suit = expert::adviseTrump(view, bid, sampling, samples).best();
    };
}

// The expert's bid for seat p into `chosen`; none when a close ended the wait.
Task<> expertBid(Flow& flow, int p, const std::vector<expert::BidMade>& made,
                 std::optional<expert::BidOption>& chosen) {
    auto advice = std::make_shared<expert::BidAdvice>();
    const bool decided = co_await flow.compute(bidWork(flow, p, made, advice));
    if (decided && !advice->empty()) chosen = advice->best();
}

// The suit expert seat p names after taking the round with `bid`, into `named`; left as it
// was when a close ended the wait.
Task<> expertTrump(Flow& flow, int p, const std::vector<expert::BidMade>& made, int bid,
                   int& named) {
    auto suit = std::make_shared<int>(0);
    const bool decided = co_await flow.compute(trumpWork(flow, p, made, bid, suit));
    if (decided && *suit != 0) named = *suit;
}

// The suit the person named, with the bid won, into the decision noted at `noted`.
void noteTrump(Flow& flow, std::size_t noted, int bid) {
    if (expert::PersonsDecision* decision = notedDecision(flow, noted)) {
        decision->bid = bid;
        decision->suit = flow.state.Option1;
    }
}

// The bid of the person in `seat` in the bid dialog, with the valuation's bid pre-selected;
// `made` holds the round's bids before it.
Task<> personBid(Flow& flow, int seat, const HandValue& value, int high,
                 const std::vector<expert::BidMade>& made) {
    TableState& s = flow.state;
    const std::size_t noted = noteDecision(flow, expert::DecisionKind::Bid, made);
    s.OkClicked = false;
    s.shown.bidPanel = true;
    const bool suggested = value.bid > high;
    if (suggested) s.Option2 = value.bid;
    flow.changed();

    bool confirmed = false;
    if (s.DemoMode) {
        co_await flow.pause(timings::kDemoBidDialog);
        confirmed = !s.ExitRequested;
    } else {
        co_await flow.waitUntil(flow.now() + timings::kBidDialogLimit, [&s] {
            return s.ExitRequested || (s.Option2 != 0 && s.OkClicked);
        });
        confirmed = !s.ExitRequested && s.Option2 != 0 && s.OkClicked;
    }
    s.OkClicked = false;

    const int choice = s.Option2;
    int bid = 0;
    if (confirmed && choice >= 2 && choice <= 5 && choice > high) {
        bid = choice;
        recordBid(s, seat, bid);
        s.Option1 = suggested ? value.suit : 0;
    }
    if (expert::PersonsDecision* decision = notedDecision(flow, noted)) decision->bid = bid;
    if (flow.observer) flow.observer->onBid(seat, bid);
}

// The person in `seat` names trump after winning the round (`made`) with `bid`: waits for Ok
// with a suit selected.
Task<> personNamesTrump(Flow& flow, int seat, const std::vector<expert::BidMade>& made, int bid) {
    TableState& s = flow.state;
    const std::size_t noted = noteDecision(flow, expert::DecisionKind::Trump, made);
    s.shown.trumpPanel = true;
    flow.setToAct(seat);
    flow.changed();
    while (!s.ExitRequested) {
        if (!s.DemoMode) {
            co_await flow.waitUntil(Flow::kForever,
                                    [&s] { return s.OkClicked || s.ExitRequested; });
            if (s.ExitRequested) break;
        }
        s.OkClicked = false;
        if (s.Option1 != 0) {
            s.shown.trumpPanel = false;
            break;
        }
        if (s.DemoMode) break;  // nothing to wait for in the demo
    }
    noteTrump(flow, noted, bid);
}

// The dealer takes the bid at 2 when all four have passed.
Task<> defaultBid(Flow& flow, int dealer, const std::vector<expert::BidMade>& made) {
    TableState& s = flow.state;
    s.Bids[dealer] = "2";
    flow.changed();
    if (announcing(s)) {
        co_await flow.message("Player Number " + std::to_string(dealer) +
                              " Takes The Bid by Default: Bids 2");
        co_await flow.pause(timings::kDefaultBid);
    }
    const bool person = personsSeat(s, dealer);
    if (person && !s.DemoMode) {
        const std::size_t noted = noteDecision(flow, expert::DecisionKind::Trump, made);
        s.shown.trumpPanel = true;
        flow.setToAct(dealer);
        flow.changed();
        // An Ok pressed while no suit is selected is forgotten.
        co_await flow.waitUntil(Flow::kForever, [&s] {
            if (s.OkClicked && s.Option1 == 0) s.OkClicked = false;
            return s.ExitRequested || (s.OkClicked && s.Option1 != 0);
        });
        s.OkClicked = false;
        noteTrump(flow, noted, 2);
    } else if (person) {
        s.Option1 = randomWhole(flow.random, 4);
        // The expert names its own suit; the game's source has drawn as ever, so that the
        // deals that follow are those of the same seed played by the rules.
        if (expertBids(flow, dealer)) co_await expertTrump(flow, dealer, made, 2, s.Option1);
    }
    s.shown.trumpPanel = false;
    s.Default = "D";
    if (!person) {
        int suit = trumpLadder(s, dealer);
        if (expertBids(flow, dealer)) co_await expertTrump(flow, dealer, made, 2, suit);
        recordBid(s, dealer, 2);
        s.Option1 = suit;
    }
}

}  // namespace

Task<> takeBids(Flow& flow) {
    TableState& s = flow.state;
    s.Default.clear();
    if (s.List1.count() < 5 || s.List1.count() > 28 || s.shown.trumpPanel) co_return;

    const int dealer = s.Deals == 0 ? 4 : s.Deals;
    std::vector<expert::BidMade> made;  // the round's bids as every seat saw them
    int p = dealer;
    for (int k = 1; k <= kPlayers; ++k) {
        p = nextPlayer(p);
        flow.setToAct(p);
        const int high = highBid(s);
        HandValue value = valueHand(s, p, high);
        if (k == kPlayers) s.LastBidder = p;
        bool byExpert = false;
        if (expertBids(flow, p)) {
            std::optional<expert::BidOption> chosen;
            // A close confirmed meanwhile leaves no advice: the turn goes on by the rules, as
            // the remaining turns of a closing table do.
            co_await expertBid(flow, p, made, chosen);
            if (chosen) {
                value = {chosen->bid, chosen->suit, false};
                byExpert = true;
            }
        }
        if (!personsSeat(s, p)) {
            const int bid = byExpert ? (value.bid > high ? value.bid : 0)
                                     : computerBidDecision(value.bid, high, k == kPlayers);
            made.push_back({p, bid});
            if (bid > 0) {
                recordBid(s, p, bid);
                s.Option1 = value.suit;
            }
            if (flow.observer) flow.observer->onBid(p, bid);
            flow.changed();
            if (announcing(s)) {
                // The dealer facing no bid is announced with the 2 it is about to be forced to.
                const std::string said = bid > 0                        ? std::to_string(bid)
                                         : (k == kPlayers && high == 0) ? "2"
                                                                        : "Pass";
                co_await flow.message("Player Number " + std::to_string(p) + " Bids " + said);
            }
        } else {
            co_await personBid(flow, p, value, high, made);
            made.push_back({p, s.Bids[p].empty() ? 0 : highBid(s)});
        }
        s.shown.bidPanel = false;
        s.Option2 = 0;
        flow.changed();
    }

    flow.setToAct(0);
    const int winner = lastPlayerWithABidLabel(s);
    if (winner != 0) {
        if (expertBids(flow, winner)) {
            co_await expertTrump(flow, winner, made, highBid(s), s.Option1);
            if (s.ExitRequested) co_return;
        }
        if (personsSeat(s, winner)) co_await personNamesTrump(flow, winner, made, highBid(s));
        if (s.ExitRequested) co_return;
        if (flow.observer) flow.observer->onTrump(winner, highBid(s), s.Option1, false);
    } else {
        co_await defaultBid(flow, s.LastBidder, made);
        if (s.ExitRequested) co_return;
        if (flow.observer) flow.observer->onTrump(s.LastBidder, 2, s.Option1, true);
    }
    flow.setToAct(0);
    co_await discard(flow);
}

}  // namespace varnel
