#include <algorithm>
#include <functional>
#include <memory>

#include "game/base/cards.h"
#include "game/base/set_text.h"
#include "game/flow/decision_notes.h"
#include "game/flow/phases.h"
#include "game/flow/timings.h"
#include "game/rules/bid_labels.h"
#include "game/rules/computer_turn.h"
#include "game/rules/discard.h"
#include "game/rules/fallback_play.h"
#include "game/rules/person_play.h"
#include "game/rules/scoring.h"
#include "game/rules/suit_split.h"
#include "game/rules/trick.h"

namespace varnel {
namespace {

constexpr int kTricks = 6;

// Once p's card is down the next seat is to act, or nobody when the trick is complete.
void afterCard(Flow& flow, int p) {
    const TableState& s = flow.state;
    const bool played = s.Image1[trickSlot(p)].visible;
    flow.setToAct(!played ? p : s.PlayPile.count() >= kPlayers ? 0 : nextPlayer(p));
}

bool handEmpty(const TableState& s) {
    for (int p = 1; p <= kPlayers; ++p) {
        if (!s.List2[p].empty()) return false;
    }
    return true;
}

}  // namespace

Task<> startOfPlay(Flow& flow) {
    TableState& s = flow.state;
    s.WinningHand = 0;
    setText(s.TrumpPlayed[4], "14");
    setText(s.GameWins[1], "0");
    setText(s.GameWins[2], "0");
    for (int i = 1; i <= 3; ++i) s.TrumpPlayed[i].clear();
    s.TrumpSuit = suitName(s.Option1).substr(0, 1);
    s.BidWinner = lastPlayerWithABidLabel(s);
    if (s.List2[1].count() > 5) {
        s.shown.startButton = false;
        s.DealerPlayer = dealerByCaption(s);
    }
    const int leader = nextPlayer(s.DealerPlayer);
    s.LeadPlayer = s.CurrentPlayer = leader;
    if (leader != 1) s.WinningHand = leader;

    splitHandBySuit(s);
    flow.inPlay = true;
    flow.setToAct(leader);
    co_await playTurn(flow);
    co_await playTricks(flow);
    flow.inPlay = false;
    flow.setToAct(0);
    if (s.StopPlay) closeFromFlow(flow);
}

Task<> playTricks(Flow& flow) {
    TableState& s = flow.state;
    if (s.ExitRequested) co_return;
    int tricks = 0;
    while (true) {
        if (s.PlayPile.count() > 3) {
            if (!s.ExitRequested) {
                const int leader = s.LeadPlayer;
                // Six tricks make a hand, whatever the hands still hold.
                const bool last = resolveTrick(s) || ++tricks >= kTricks;
                flow.lastTrick.winner = s.WinningHand;
                for (int k = 0; k < s.PlayPile.count() && k < kPlayers; ++k) {
                    setText(flow.lastTrick
                                .cards[static_cast<std::size_t>((leader + k - 1) % kPlayers + 1)],
                            s.PlayPile.at(k));
                }
                noteTrick(flow, leader, s.PlayPile, s.WinningHand);
                if (flow.observer) flow.observer->onTrick(leader, s.PlayPile, s.WinningHand);
                flow.changed();
                if (last) co_await scoreHand(flow);
                clearTrick(s);
                if (!s.ExitRequested) {
                    flow.trickClearsAt = flow.now() + timings::kLongPause;
                    flow.changed();
                    co_await flow.waitUntil(flow.trickClearsAt,
                                            [&s] { return s.StopPlay || s.ExitRequested; });
                }
            }
            if (s.PlayPile.empty()) {
                for (int p = 1; p <= kPlayers; ++p) s.Image1[trickSlot(p)].visible = false;
                flow.trickClearsAt = 0.0;
                flow.changed();
            }
        }
        s.CurrentPlayer = nextPlayer(s.CurrentPlayer);
        if (s.HandOver) co_return;
        if (s.WinningHand == 0) s.WinningHand = 1;
        if (s.PlayPile.empty()) s.LeadPlayer = s.CurrentPlayer = s.WinningHand;
        flow.setToAct(s.CurrentPlayer);
        if (computerSeat(s, s.CurrentPlayer)) splitHandBySuit(s);
        if (!s.StopPlay) co_await flow.pause(timings::kShortPause);
        if (!s.ExitRequested) co_await playTurn(flow);
        if ((handEmpty(s) && !s.DemoMode) || s.ExitRequested) co_return;
    }
}

namespace {

bool expertPlays(const Flow& flow, int p) {
    return Family<std::string, 1, 4>::contains(p) && flow.expertSeats.seat[p] &&
           flow.expertRandom && computerSeat(flow.state, p);
}

// The expert's decision for seat p as a piece of work that owns everything it reads: a copy
// of the table and of the seat's deal, and a sampling source seeded here, so that it may run
// on another thread while the table goes on living. Its advice lands in `advice`.
std::function<void()> expertWork(Flow& flow, int p, std::shared_ptr<expert::ExpertAdvice> advice) {
    const std::uint64_t seed = expertSeedFrom(*flow.expertRandom);
    const int samples = flow.expertSeats.samples;
    return [advice = std::move(advice), copy = flow.state, p, seed, samples, dealt = flow.dealt] {
        SeededRandom sampling(seed);
        *advice = expert::adviseCard(copy, p, sampling, samples, &dealt);
    };
}

}  // namespace

Task<> playTurn(Flow& flow) {
    TableState& s = flow.state;
    const int p = s.CurrentPlayer;
    // Both callers split a computer seat's hand just before its turn (the start of play at
    // once, the trick loop before the pause that leads to it), and nothing at the table
    // changes a hand or the trump during that pause.
    prepareTurn(s, computerSeat(s, p));
    const double began = flow.now();
    // The flow's own choice is used in place: nothing waits between here and the card.
    const ChooseCardFn* choose = &flow.chooseCard;
    ChooseCardFn expertChoice;
    if (expertPlays(flow, p)) {
        // The hand waits for the expert's decision; a confirmed close ends the wait, and the
        // seat then plays nothing, as the rules do while the table closes.
        auto advice = std::make_shared<expert::ExpertAdvice>();
        const bool decided = co_await flow.compute(expertWork(flow, p, advice));
        if (decided) {
            expertChoice = [advice](TableState& state, RandomSource& game) {
                return expert::playAdvice(state, *advice, game).played;
            };
        } else {
            expertChoice = [](TableState&, RandomSource&) { return false; };
        }
        choose = &expertChoice;
    }
    const TurnResult turn = playChosenCard(s, flow.random, *choose);
    if (!turn.card.empty() && flow.observer) {
        flow.observer->onPlay(p, turn.card, turn.rule, turn.fallback);
    }
    flow.changed();
    if (!personsSeat(s, p) || s.PlayPile.count() >= 4 || s.DemoMode) {
        afterCard(flow, p);
        // The time the decision took comes off the pause after the card.
        co_await flow.pause(std::max(0.0, timings::kAfterCard - (flow.now() - began)));
        co_return;
    }
    co_await personTurn(flow);
    afterCard(flow, p);
}

Task<> scoreHand(Flow& flow) {
    TableState& s = flow.state;
    flow.inPlay = false;  // the six tricks are over
    flow.setToAct(0);
    scoreHandPoints(s);
    noteScored(flow);
    if (flow.observer) flow.observer->onScore(s);
    flow.changed();
    co_await flow.pause(timings::kBeforeResult);
    showHandResult(s);
    flow.changed();
    if (s.DemoMode) co_await flow.pause(timings::kDemoResult);
}

}  // namespace varnel
