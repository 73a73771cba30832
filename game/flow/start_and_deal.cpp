/*
 * Begins each hand: startGame resets the table, moves the deal on and shuffles, then awaits
 * dealCards, which deals in timed deliveries and then awaits the bidding. The whole hand therefore
 * runs before the closing check.
 */
#include "game/base/cards.h"
#include "game/flow/decision_notes.h"
#include "game/flow/phases.h"
#include "game/flow/timings.h"
#include "game/rules/deal.h"

namespace varnel {

Task<> startGame(Flow& flow) {
    TableState& s = flow.state;
    if (s.ExitRequested) co_return;
    resetForNewHand(s);
    flow.lastTrick = {};
    flow.trickClearsAt = 0.0;
    // A hand abandoned in the middle of a trick leaves the led suit behind; the first lead
    // of every hand starts from none.
    s.LedSuitIndex = 0;
    nextDealer(s);
    shuffleDeck(s, flow.random);
    // Counted here, so that onDeal in dealCards reports the new hand's number.
    ++flow.handNumber;
    startRecord(flow);
    flow.changed();
    if (!s.ExitRequested) co_await dealCards(flow);
    closingCheck(flow);
}

Task<> dealCards(Flow& flow) {
    TableState& s = flow.state;
    if (s.StopPlay) co_return;
    fillHands(s);
    // Copies each player's dealt hand into flow.dealt, which the expert's advice is given.
    for (int p = 1; p <= kPlayers; ++p) flow.dealt.hand[p] = s.List2[p];
    const int dealer = dealerByCaption(s);
    if (flow.observer) {
        flow.observer->onDeal(flow.handNumber, dealer, s);
    }
    for (int delivery = 0; delivery < kDeliveries; ++delivery) {
        // Each delivery waits out its pause and is then shown; a stop or a close ends the loop
        // only after that delivery is on show.
        co_await flow.pause(timings::kDelivery);
        showDelivery(s, dealer, delivery);
        flow.changed();
        if (s.StopPlay || s.ExitRequested) break;
    }
    if (s.List1.count() <= 50 || s.ExitRequested) co_return;
    removeDealtCards(s);
    if (!s.ExitRequested) co_await takeBids(flow);
}

}  // namespace varnel
