#include "game/expert/expert_bid.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "game/base/cards.h"
#include "game/expert/open_solver.h"
#include "game/expert/paired_lead.h"

namespace varnel::expert {
namespace {

// At least this many deals before the budget may stop the sampling.
constexpr int kFewestSamples = 4;
// How many standard errors an action's lead over the rules' bid must be to be preferred.
constexpr double kClearLead = 2.5;
// The fewest deals on which an action may be preferred to the rules' bid.
constexpr int kFewestToDiffer = 8;
// The suits weighed at a bid, and when naming trump.
constexpr std::size_t kSuitsWeighed = 1;
constexpr std::size_t kSuitsNamed = 3;

// The player who bids at position 0..3 of the round (the dealer bids last).
int bidderAt(int dealer, int position) { return (dealer + position) % kPlayers + 1; }

// Who wins the round, at what bid and in which suit (0: the seat names it).
struct Outcome {
    int winner = 0;
    int bid = 0;
    int suit = 0;
};

// The suit a player who bids by the rules proposes with this hand: the valuation's, or when
// the sampled hand does not explain its bid, the trump ladder's.
int proposedSuit(CardSet hand, int highBefore) {
    const int suit = valuationOf(hand, highBefore).suit;
    return suit != 0 ? suit : trumpLadderOf(hand);
}

// The rest of the round after the seat bids `action` (0: passes), the others bidding as the
// rules would with their sampled hands.
Outcome playOut(const BiddingView& view, const BidDeal& deal, int action) {
    Outcome o;
    for (const BidMade& made : view.bids) {
        if (made.bid > o.bid) {
            o.suit = proposedSuit(deal.hands[made.player], o.bid);
            o.winner = made.player;
            o.bid = made.bid;
        }
    }
    if (action > o.bid) o = {view.seat, action, 0};
    for (int at = static_cast<int>(view.bids.size()) + 1; at < kPlayers; ++at) {
        const int player = bidderAt(view.dealer, at);
        const int bid = rulesBid(player, deal.hands[player], o.bid, at == kPlayers - 1);
        if (bid > o.bid) o = {player, bid, proposedSuit(deal.hands[player], o.bid)};
    }
    if (o.winner == 0) {
        o.winner = view.dealer;
        o.bid = 2;
        o.suit = view.dealer == view.seat ? 0 : trumpLadderOf(deal.hands[view.dealer]);
    }
    if (o.winner == view.seat) o.suit = 0;
    return o;
}

// The suits the seat weighs naming: the two it holds best by the trump ladder's categories
// (a suit it holds no card of is never worth naming). Each suit costs a solved hand a deal.
std::vector<int> candidateSuits(CardSet own, std::size_t most) {
    const std::array<SuitFigures, 5> figures = figuresOfHand(own);
    std::vector<int> suits;
    for (int suit = 1; suit <= 4; ++suit) {
        if (own & TrumpOrder(suit).trumps) suits.push_back(suit);
    }
    std::stable_sort(suits.begin(), suits.end(), [&figures](int a, int b) {
        return trumpLadderCategory(figures[static_cast<std::size_t>(a)]) >
               trumpLadderCategory(figures[static_cast<std::size_t>(b)]);
    });
    if (suits.size() > most) suits.resize(most);
    return suits;
}

// The points each team takes with one suit trump, every card open and each team playing for
// the difference of the two teams' points.
struct TeamPoints {
    int points[3] = {};
};

// The hand's value for `team` when `bidder`'s team is held to `bid`: its score for the hand
// minus the other team's.
int scoreFor(const TeamPoints& taken, int team, int bidder, int bid) {
    int score[3] = {0, taken.points[1], taken.points[2]};
    const int bidding = teamOf(bidder);
    if (score[bidding] < bid) score[bidding] = -bid;
    return score[team] - score[3 - team];
}

// Solves the sampled deal's hand once for each suit asked for, and remembers it for the deal.
class HandValues {
public:
    explicit HandValues(int dealer) : leader_(nextPlayer(dealer)) {}

    void newDeal(const BidDeal& deal) {
        deal_ = &deal;
        std::fill(std::begin(solved_), std::end(solved_), false);
    }

    const TeamPoints& pointsWith(int suit) {
        TeamPoints& taken = taken_[suit];
        if (solved_[suit]) return taken;
        solved_[suit] = true;
        OpenDeal open;
        open.trumpSuit = suit;
        handsAfterDraw(*deal_, suit, open.hands);
        open.toPlay = leader_;
        // The last deal's value with this suit is the best first guess: the seat's own cards
        // are the same in every deal.
        const int lead = solver().value(open, lastLead_[suit]);
        lastLead_[suit] = lead;
        const int difference = teamOf(leader_) == 1 ? lead : -lead;
        // High and Low are always won; the jacks when they are in play; Game unless the
        // teams' game values are equal, which the parity of the difference tells.
        const TrumpOrder order(suit);
        CardSet inPlay = 0;
        for (int p = 1; p <= kPlayers; ++p) inPlay |= open.hands[p];
        int total =
            3 + (holds(inPlay, cardOf(suit, 11)) ? 1 : 0) + (holds(inPlay, order.offJack) ? 1 : 0);
        if ((total + difference) % 2 != 0) --total;
        taken.points[1] = (total + difference) / 2;
        taken.points[2] = total - taken.points[1];
        return taken;
    }

    static OpenSolver& solver() {
        thread_local OpenSolver solver;
        return solver;
    }

private:
    int leader_;
    const BidDeal* deal_ = nullptr;
    bool solved_[5] = {};
    TeamPoints taken_[5];
    int lastLead_[5] = {};
};

// Samples deals for the seat and hands each to `weigh` with the solver of its hands, until
// `samples` deals or the budget of searched positions is spent. Returns the deals weighed.
template <class Weigh>
int forSampledDeals(const BiddingView& view, RandomSource& sampling, int samples,
                    std::int64_t positions, Weigh weigh) {
    HandValues values(view.dealer);
    const std::int64_t start = HandValues::solver().nodes();
    const int limit = std::max(samples, 1);
    int runs = 0;
    while (runs < limit) {
        const BidDeal deal = sampleBidDeal(view, sampling);
        values.newDeal(deal);
        weigh(values, deal);
        ++runs;
        const std::int64_t spent = HandValues::solver().nodes() - start;
        if (runs >= kFewestSamples && spent + spent / runs > positions) break;
    }
    return runs;
}

double meanOf(const std::vector<int>& values) {
    double sum = 0;
    for (const int v : values) sum += v;
    return values.empty() ? 0.0 : sum / static_cast<double>(values.size());
}

// Whether `a` is clearly ahead of `b`, deal by deal: over at least kFewestToDiffer deals, its
// mean lead is above nothing by kClearLead standard errors.
bool clearlyAhead(const std::vector<int>& a, const std::vector<int>& b) {
    if (a.size() < static_cast<std::size_t>(kFewestToDiffer)) return false;
    PairedLead lead;
    for (std::size_t r = 0; r < a.size(); ++r) lead.add(a[r] - b[r]);
    return lead.clearBy(kClearLead);
}

// The options clearly ahead of the rules' own (at `rules`) by their means, then the rules'
// own, then the others by their means: a few deals leave each mean uncertain, and the best of
// several uncertain means would be too good on average.
template <class Option>
std::vector<Option> clearlyBetterFirst(const std::vector<Option>& options,
                                       const std::vector<std::vector<int>>& byDeal,
                                       std::size_t rules) {
    const auto rank = [&](std::size_t i) {
        if (i == rules) return 1;
        return rules < options.size() && clearlyAhead(byDeal[i], byDeal[rules]) ? 0 : 2;
    };
    std::vector<std::size_t> order(options.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t x, std::size_t y) {
        if (rank(x) != rank(y)) return rank(x) < rank(y);
        return options[x].mean > options[y].mean;
    });
    std::vector<Option> sorted;
    for (const std::size_t i : order) sorted.push_back(options[i]);
    return sorted;
}

}  // namespace

const BidOption* BidAdvice::optionFor(int bid) const {
    for (const BidOption& option : options) {
        if (option.bid == bid) return &option;
    }
    return nullptr;
}

BiddingView biddingViewOf(const TableState& s, int seat, const std::vector<BidMade>& bids) {
    BiddingView view;
    view.seat = seat;
    view.dealer = s.Deals == 0 ? 4 : s.Deals;
    for (const ShortText& code : s.List2[seat]) {
        const int card = cardOfCode(code);
        if (card != kNoCard) view.own |= bitOf(card);
    }
    view.bids = bids;
    return view;
}

BidAdvice adviseBid(const BiddingView& view, RandomSource& sampling, int samples,
                    std::int64_t positions) {
    BidAdvice advice;
    const int high = view.highBid();
    const bool fourth = view.bids.size() + 1 == static_cast<std::size_t>(kPlayers);
    advice.standardBid = rulesBid(view.seat, view.own, high, fourth);

    std::vector<int> actions{0};
    for (int bid = std::max(2, high + 1); bid <= 5; ++bid) actions.push_back(bid);
    const std::vector<int> suits = candidateSuits(view.own, kSuitsWeighed);
    const std::size_t nSuits = suits.size();
    // values[run][a][s]: the deal's value after action a with suit s named, should the seat
    // win the round (the same for every suit when another player wins it).
    std::vector<std::vector<std::vector<int>>> values;
    std::vector<bool> seatWins(actions.size(), false);  // in some deal, after action a
    const int team = teamOf(view.seat);
    const int runs = forSampledDeals(
        view, sampling, samples, positions, [&](HandValues& hands, const BidDeal& deal) {
            auto& run = values.emplace_back(actions.size(), std::vector<int>(nSuits, 0));
            for (std::size_t a = 0; a < actions.size(); ++a) {
                const Outcome o = playOut(view, deal, actions[a]);
                if (o.winner == view.seat) seatWins[a] = true;
                for (std::size_t s = 0; s < nSuits; ++s) {
                    const int suit = o.winner == view.seat ? suits[s] : o.suit;
                    run[a][s] = scoreFor(hands.pointsWith(suit), team, o.winner, o.bid);
                }
            }
        });
    advice.samples = runs;

    // Each action with the suit that did best with it, and its value deal by deal.
    std::vector<std::vector<int>> byDeal(actions.size());
    for (std::size_t a = 0; a < actions.size(); ++a) {
        std::vector<long> sums(nSuits, 0);
        for (const auto& run : values) {
            for (std::size_t s = 0; s < nSuits; ++s) sums[s] += run[a][s];
        }
        const std::size_t best =
            nSuits > 0 ? static_cast<std::size_t>(std::max_element(sums.begin(), sums.end()) -
                                                  sums.begin())
                       : 0;
        for (const auto& run : values) byDeal[a].push_back(nSuits > 0 ? run[a][best] : 0);
        const bool named = nSuits > 0 && seatWins[a];
        const double mean = nSuits > 0 ? static_cast<double>(sums[best]) / runs : 0.0;
        advice.options.push_back({actions[a], named ? suits[best] : 0, mean});
    }

    const auto rules = static_cast<std::size_t>(
        std::find(actions.begin(), actions.end(), advice.standardBid) - actions.begin());
    advice.options = clearlyBetterFirst(advice.options, byDeal, rules);
    return advice;
}

TrumpAdvice adviseTrump(const BiddingView& view, int bid, RandomSource& sampling, int samples,
                        std::int64_t positions) {
    TrumpAdvice advice;
    // The suit the rules would name: the valuation's, or the trump ladder's for a hand the
    // valuation passes.
    const int valued = valuationOf(view.own, 0).suit;
    const int rulesSuit = valued != 0 ? valued : trumpLadderOf(view.own);
    std::vector<int> suits = candidateSuits(view.own, kSuitsNamed);
    if (std::find(suits.begin(), suits.end(), rulesSuit) == suits.end()) {
        suits.push_back(rulesSuit);
    }
    std::vector<std::vector<int>> byDeal(suits.size());
    const int team = teamOf(view.seat);
    advice.samples = forSampledDeals(
        view, sampling, samples, positions, [&](HandValues& values, const BidDeal&) {
            for (std::size_t s = 0; s < suits.size(); ++s) {
                byDeal[s].push_back(scoreFor(values.pointsWith(suits[s]), team, view.seat, bid));
            }
        });
    const auto rules =
        static_cast<std::size_t>(std::find(suits.begin(), suits.end(), rulesSuit) - suits.begin());
    for (std::size_t s = 0; s < suits.size(); ++s) {
        advice.suits.push_back({suits[s], meanOf(byDeal[s])});
    }
    // As with the bid.
    advice.suits = clearlyBetterFirst(advice.suits, byDeal, rules);
    return advice;
}

}  // namespace varnel::expert
