#include "expert/expert_choice.h"

#include <algorithm>

#include "cards.h"
#include "expert/knowledge.h"
#include "expert/open_solver.h"
#include "expert/sampling.h"
#include "play_card.h"
#include "suit_split.h"

namespace varnel::expert {
namespace {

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

ExpertAdvice advise(const TableState& state, int seat, RandomSource& sampling, int samples,
                    const std::string& standardCard) {
    ExpertAdvice advice;
    advice.standardCard = standardCard;
    const SeatKnowledge k = knowledgeOf(state, seat);
    const std::vector<int> own = ownCardsInHandOrder(state, seat);
    const TrumpOrder order(k.trumpSuit);
    const int led = k.current.cards.empty() ? kNoCard : k.current.cards.front();
    const CardSet legal = order.legalCards(k.own, led);

    std::vector<int> cards;  // the cards it may play, in hand order
    for (const int card : own) {
        if (holds(legal, card)) cards.push_back(card);
    }
    if (cards.empty()) return advice;
    std::vector<long> sums(cards.size(), 0);
    const int runs = cards.size() > 1 ? std::max(samples, 1) : 0;

    // One solver a thread, kept between decisions: its memory of positions is large, and a
    // new deal invalidates what it remembers at no cost.
    thread_local OpenSolver solver;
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
    for (int run = 0; run < runs; ++run) {
        const SampledDeal deal = sampleDeal(k, sampling);
        std::copy(std::begin(deal.hands), std::end(deal.hands), std::begin(open.hands));
        for (const CardValue& value : solver.valueEachCard(open)) {
            const auto at = std::find(cards.begin(), cards.end(), value.card);
            if (at != cards.end())
                sums[static_cast<std::size_t>(at - cards.begin())] += value.value;
        }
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

ExpertAdvice adviseCard(const TableState& state, int seat, RandomSource& sampling, int samples) {
    const RulesView rules = rulesDecision(state, seat, ownCardsInHandOrder(state, seat));
    return advise(state, seat, sampling, samples, rules.choice.card);
}

CardChoice chooseCardByExpert(TableState& s, RandomSource& game, RandomSource& sampling,
                              int samples) {
    CardChoice result;
    const int p = s.CurrentPlayer;
    if (s.ExitRequested || !Family<std::string, 1, 4>::contains(p)) return result;
    if (p == 4 && !s.DemoMode) {
        s.PlayNumber[p] = "0";
        return result;
    }
    const RulesView rules = rulesDecision(s, p, ownCardsInHandOrder(s, p));
    const ExpertAdvice advice = advise(s, p, sampling, samples, rules.choice.card);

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
