#include "game/expert/expert_choice.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

#include "game/base/cards.h"
#include "game/expert/knowledge.h"
#include "game/expert/open_solver.h"
#include "game/expert/paired_lead.h"
#include "game/expert/sampling.h"
#include "game/expert/solver_pool.h"
#include "game/rules/play_card.h"
#include "game/rules/suit_split.h"

namespace varnel::expert {
namespace {

constexpr double kSettled = 3.0;
// Deals solved between two looks at the race and the budget.
constexpr int kBatch = 4;
// The cards in play (hands and trick) from which a decision's deals are solved side by side.
constexpr int kSideBySideFrom = 20;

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

// The cards still in the race of one decision: each card's values deal by deal (only for the
// deals solved while it was in the race), and whether it still is.
struct Race {
    std::vector<std::vector<int>> values;  // values[run][i]: card i's value in deal `run`
    std::vector<long> sums;
    std::vector<int> runs;
    std::vector<bool> alive;

    explicit Race(std::size_t cards) : sums(cards, 0), runs(cards, 0), alive(cards, true) {}

    double mean(std::size_t i) const {
        return runs[i] > 0 ? static_cast<double>(sums[i]) / runs[i] : 0.0;
    }
    std::size_t leader() const {
        std::size_t best = 0;
        while (!alive[best]) ++best;
        for (std::size_t i = best + 1; i < alive.size(); ++i) {
            if (alive[i] && mean(i) > mean(best)) best = i;
        }
        return best;
    }
    // Leaves out every card the leader is clearly ahead of: its lead, paired deal by deal
    // over the deals solved for both, is more than kSettled standard errors above nothing
    // (or the leader scored more in every deal). More deals would very rarely bring such a
    // card back, so the deals that follow are solved for the cards still in the race only.
    // Returns whether the race is settled: every card left in it scored as the leader did in
    // every deal.
    bool leaveOutTheBeaten() {
        const std::size_t best = leader();
        bool settled = true;
        for (std::size_t i = 0; i < alive.size(); ++i) {
            if (i == best || !alive[i]) continue;
            PairedLead lead;
            for (const std::vector<int>& run : values) {
                if (run[i] != kUnsolved) lead.add(run[best] - run[i]);
            }
            if (lead.clearBy(kSettled)) {
                alive[i] = false;
            } else if (lead.deals() < 2 || !lead.alike()) {
                settled = false;
            }
        }
        return settled;
    }
    static constexpr int kUnsolved = -1000;
};

ExpertAdvice advise(const TableState& state, int seat, RandomSource& sampling, const Effort& effort,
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
    Race race(cards.size());
    const int limit = cards.size() > 1 ? std::max(effort.samples, 1) : 0;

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
    // The deals of the first tricks hold many cards and are solved side by side, a batch at
    // a time; the later ones cost less than handing them over. Either way the deals come
    // from `sampling` in turn, each search starts from the means so far, and the race and
    // the budget are looked at between batches, so a game replays alike on any machine.
    const bool sideBySide =
        cardCount(k.own) * kPlayers + static_cast<int>(k.current.cards.size()) >= kSideBySideFrom;
    std::int64_t positions = 0;
    int runs = 0;
    while (runs < limit) {
        int batch = std::min(kBatch, limit - runs);
        // The next batch would cost about what the average deal did, a deal.
        if (runs > 0) {
            const std::int64_t perDeal = positions / runs;
            const std::int64_t room =
                (effort.positions - positions) / std::max<std::int64_t>(perDeal, 1);
            batch = static_cast<int>(std::min<std::int64_t>(batch, room));
            if (batch <= 0) break;
        }
        CardSet racing = 0;
        for (std::size_t i = 0; i < cards.size(); ++i) {
            if (race.alive[i]) racing |= bitOf(cards[i]);
        }
        int guesses[52] = {};
        for (std::size_t i = 0; i < cards.size(); ++i) {
            guesses[cards[i]] = static_cast<int>(std::lround(race.mean(i)));
        }
        struct Job {
            OpenDeal open;
            std::vector<CardValue> values;
            std::int64_t positions = 0;
        };
        std::vector<Job> jobs(static_cast<std::size_t>(batch), Job{open, {}, 0});
        for (Job& job : jobs) {
            const SampledDeal deal = sampleDeal(k, sampling);
            std::copy(std::begin(deal.hands), std::end(deal.hands), std::begin(job.open.hands));
        }
        std::vector<std::function<void()>> work;
        for (Job& job : jobs) {
            work.emplace_back([&job, racing, &guesses] {
                // One solver a thread, kept between decisions: its memory of positions is
                // large, and a new deal invalidates what it remembers at no cost.
                thread_local OpenSolver solver;
                const std::int64_t before = solver.nodes();
                job.values = solver.valueEachCard(job.open, racing, guesses);
                job.positions = solver.nodes() - before;
            });
        }
        if (sideBySide) {
            SolverPool::instance().runAll(work);
        } else {
            for (const std::function<void()>& w : work) w();
        }
        for (const Job& job : jobs) {
            std::vector<int>& run = race.values.emplace_back(cards.size(), Race::kUnsolved);
            for (const CardValue& value : job.values) {
                const auto at = std::find(cards.begin(), cards.end(), value.card);
                if (at == cards.end()) continue;
                const auto i = static_cast<std::size_t>(at - cards.begin());
                run[i] = value.value;
                race.sums[i] += value.value;
                ++race.runs[i];
            }
            positions += job.positions;
            ++runs;
        }
        if (effort.stopEarly && runs >= effort.firstLook &&
            (runs - effort.firstLook) % std::max(effort.lookEvery, 1) == 0) {
            if (race.leaveOutTheBeaten()) break;
        }
    }

    std::vector<std::size_t> rank(cards.size());
    for (std::size_t i = 0; i < rank.size(); ++i) rank[i] = i;
    const int standard = cardOfCode(standardCard);
    // The cards still in the race first, then those left out, each by its mean.
    std::stable_sort(rank.begin(), rank.end(), [&](std::size_t a, std::size_t b) {
        if (race.alive[a] != race.alive[b]) return static_cast<bool>(race.alive[a]);
        if (race.mean(a) != race.mean(b)) return race.mean(a) > race.mean(b);
        return cards[a] == standard && cards[b] != standard;
    });
    for (const std::size_t i : rank) advice.cards.push_back({codeOfCard(cards[i]), race.mean(i)});
    return advice;
}

}  // namespace

ExpertAdvice adviseCard(const TableState& state, int seat, RandomSource& sampling, int samples,
                        const DealtHands* dealt) {
    return adviseCard(state, seat, sampling, Effort{.samples = samples}, dealt);
}

ExpertAdvice adviseCard(const TableState& state, int seat, RandomSource& sampling,
                        const Effort& effort, const DealtHands* dealt) {
    const RulesView rules = rulesDecision(state, seat, ownCardsInHandOrder(state, seat));
    return advise(state, seat, sampling, effort, rules.choice.card, dealt);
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
