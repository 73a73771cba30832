#include "game/expert/expert_choice.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "game/base/cards.h"
#include "game/expert/knowledge.h"
#include "game/expert/open_solver.h"
#include "game/expert/sampling.h"
#include "game/rules/play_card.h"
#include "game/rules/suit_split.h"

namespace varnel::expert {
namespace {

constexpr int kFirstLook = 32;
constexpr int kLookEvery = 16;
constexpr double kSettled = 3.0;
constexpr std::int64_t kPositionBudget = 800'000;

// The rules' decision for `seat` on a copy of the table: what they would play, and the
// records their analysis leaves behind.
struct RulesView {
    TableState after;
    CardChoice choice;
};

RulesView rulesDecision(const TableState& state, int seat, const std::vector<int>& own) {
    RulesView view{state, {}};
    TableState& copy = view.after;
    copy.CurrentPlayer = seat;
    copy.DemoMode = true;  // so that the rules decide for the person's seat too
    copy.List2[seat].clear();
    for (const int card : own) copy.List2[seat].append(codeOfCard(card));
    splitHandBySuit(copy);
    SeededRandom unused(0);  // the copy's picture hiding must not draw from the game's source
    view.choice = chooseCard(copy, unused);
    return view;
}

// Whether the deals solved so far settle the decision. Sampling stops early in two cases:
// - the best card's lead over the runner-up, paired deal by deal, is more than kSettled
//   standard errors above nothing (or the two cards scored the same in every deal), first
//   asked after kFirstLook deals and then every kLookEvery: more deals would very rarely
//   change the choice;
// - another deal would take the decision past kPositionBudget searched positions: the first trick's
// open deals hold
//   every card of the hand and cost ten times those of the second trick, and without a cap
//   a decision there could take seconds. Counting positions rather than time keeps every
//   game replayable by its seed on any machine.
bool enough(const std::vector<std::vector<int>>& values, const std::vector<long>& sums,
            std::int64_t positions) {
    const std::size_t runs = values.size();
    // Another deal would cost about what the average one did.
    if (positions + positions / static_cast<std::int64_t>(runs) > kPositionBudget) return true;
    if (runs < static_cast<std::size_t>(kFirstLook) || (runs - kFirstLook) % kLookEvery != 0) {
        return false;
    }
    std::size_t best = 0, second = 1;
    if (sums[second] > sums[best]) std::swap(best, second);
    for (std::size_t i = 2; i < sums.size(); ++i) {
        if (sums[i] > sums[best]) {
            second = best;
            best = i;
        } else if (sums[i] > sums[second]) {
            second = i;
        }
    }
    const double n = static_cast<double>(runs);
    const double mean = static_cast<double>(sums[best] - sums[second]) / n;
    double squares = 0;
    for (const std::vector<int>& run : values) {
        const double d = run[best] - run[second] - mean;
        squares += d * d;
    }
    const double deviation = std::sqrt(squares / (n - 1));
    return mean * std::sqrt(n) >= kSettled * deviation;
}

ExpertAdvice advise(const TableState& state, int seat, RandomSource& sampling, int samples,
                    const std::string& standardCard, const DealtHands* dealt) {
    ExpertAdvice advice;
    advice.standardCard = standardCard;
    const SeatKnowledge k = knowledgeOf(state, seat, dealt);
    const std::vector<int> own = ownCardsInHandOrder(state, seat);
    const TrumpOrder order(k.trumpSuit);
    const int led = k.current.cards.empty() ? kNoCard : k.current.cards.front();
    const CardSet legal = order.legalCards(k.own, led);

    std::vector<int> cards;  // the cards it may play, in hand order
    for (const int card : own) {
        if (holds(legal, card)) cards.push_back(card);
    }
    // A trick that already holds a card from every player has no card left to decide (a
    // table asked between the last card and the trick's resolution): no advice, where a
    // search would go on adding cards to the trick without end.
    if (cards.empty() || k.current.cards.size() >= static_cast<std::size_t>(kPlayers)) {
        return advice;
    }
    std::vector<long> sums(cards.size(), 0);
    std::vector<std::vector<int>> values;  // values[run][i]: card i's value in deal `run`
    const int limit = cards.size() > 1 ? std::max(samples, 1) : 0;

    // One solver a thread, kept between decisions: its memory of positions is large, and a
    // new deal invalidates what it remembers at no cost.
    thread_local OpenSolver solver;
    const std::int64_t nodesAtStart = solver.nodes();
    OpenDeal open;
    open.trumpSuit = k.trumpSuit;
    open.bidder = k.bidder;
    open.bid = k.bid;
    open.current = k.current;
    open.toPlay = seat;
    for (int t = 1; t <= 2; ++t) {
        open.wonBy[t] = k.wonBy[t];
        open.gamePoints[t] = k.gamePoints[t];
    }
    int runs = 0;
    while (runs < limit) {
        const SampledDeal deal = sampleDeal(k, sampling);
        std::copy(std::begin(deal.hands), std::end(deal.hands), std::begin(open.hands));
        std::vector<int>& run = values.emplace_back(cards.size(), 0);
        for (const CardValue& value : solver.valueEachCard(open)) {
            const auto at = std::find(cards.begin(), cards.end(), value.card);
            if (at != cards.end()) run[static_cast<std::size_t>(at - cards.begin())] = value.value;
        }
        for (std::size_t i = 0; i < cards.size(); ++i) sums[i] += run[i];
        ++runs;
        if (runs < limit && enough(values, sums, solver.nodes() - nodesAtStart)) break;
    }

    std::vector<std::size_t> rank(cards.size());
    for (std::size_t i = 0; i < rank.size(); ++i) rank[i] = i;
    const int standard = cardOfCode(standardCard);
    std::stable_sort(rank.begin(), rank.end(), [&](std::size_t a, std::size_t b) {
        if (sums[a] != sums[b]) return sums[a] > sums[b];
        return cards[a] == standard && cards[b] != standard;
    });
    for (const std::size_t i : rank) {
        advice.cards.push_back(
            {codeOfCard(cards[i]), runs > 0 ? static_cast<double>(sums[i]) / runs : 0.0});
    }
    return advice;
}

}  // namespace

ExpertAdvice adviseCard(const TableState& state, int seat, RandomSource& sampling, int samples,
                        const DealtHands* dealt) {
    const RulesView rules = rulesDecision(state, seat, ownCardsInHandOrder(state, seat));
    return advise(state, seat, sampling, samples, rules.choice.card, dealt);
}

namespace {

bool expertDecides(TableState& s) {
    const int p = s.CurrentPlayer;
    if (s.ExitRequested || !Family<std::string, 1, 4>::contains(p)) return false;
    if (p == 4 && !s.DemoMode) {
        s.PlayNumber[p] = "0";
        return false;
    }
    return true;
}

}  // namespace

CardChoice chooseCardByExpert(TableState& s, RandomSource& game, RandomSource& sampling,
                              int samples, const DealtHands* dealt) {
    if (!expertDecides(s)) return {};
    return playAdvice(s, adviseCard(s, s.CurrentPlayer, sampling, samples, dealt), game);
}

CardChoice playAdvice(TableState& s, const ExpertAdvice& advice, RandomSource& game) {
    CardChoice result;
    if (!expertDecides(s)) return result;
    const int p = s.CurrentPlayer;
    const RulesView rules = rulesDecision(s, p, ownCardsInHandOrder(s, p));

    // The shared records as the rules' analysis leaves them.
    const TableState& r = rules.after;
    s.GamePts = r.GamePts;
    s.TrumpInTrick = r.TrumpInTrick;
    s.TrumpIndex = r.TrumpIndex;
    s.LedSuitIndex = r.LedSuitIndex;
    s.TrumpPlayed[4] = r.TrumpPlayed[4];
    s.LastWinHand = r.LastWinHand;
    s.WinningHand = r.WinningHand;
    for (int q = 1; q <= kPlayers; ++q) s.List4[q] = r.List4[q];

    s.PlayNumber[p] = numberText(kExpertRuleCode);
    if (advice.empty()) return result;
    const StringList& hand = s.List2[p];
    for (int k = 0; k < hand.count(); ++k) {
        if (hand.at(k) == advice.best().card) {
            result.card = playFromHand(s, p, k, game);
            result.played = true;
            result.rule = kExpertRuleCode;
            break;
        }
    }
    return result;
}

}  // namespace varnel::expert
