#include "cards.h"
#include "discard.h"
#include "fallback_play.h"
#include "person_play.h"
#include "phases.h"
#include "scoring.h"
#include "suit_split.h"
#include "timings.h"
#include "trick.h"

namespace varnel {
namespace {

constexpr int kTricks = 6;

bool handEmpty(const TableState& s) {
    for (int p = 1; p <= kPlayers; ++p) {
        if (!s.List2[p].empty()) return false;
    }
    return true;
}

// A computer seat: players 1 to 3, and the person's seat while the demo runs.
bool computerSeat(const TableState& s, int player) { return player != 4 || s.DemoMode; }

// A computer seat shows that it holds no trump when it cannot answer a trump lead.
void markTrumpVoid(TableState& s, int p) {
    if (s.PlayPile.empty()) return;
    const std::string& led = s.PlayPile.at(0);
    const std::string offJack = "11" + s.OffJackSuit;
    const bool trumpLed = led == offJack || suitOf(led) == playTrumpLetter(s);
    bool holdsOffJack = false;
    for (const std::string& code : s.List2[p]) holdsOffJack = holdsOffJack || code == offJack;
    if (trumpLed && !holdsOffJack && Family<StringList, 1, 4>::contains(s.TrumpIndex) &&
        s.TempPlayerHand[s.TrumpIndex].empty() && s.List4[p].at(2) != "Out") {
        s.List4[p].append("Out");
    }
}

}  // namespace

Task<> startOfPlay(Flow& flow) {
    TableState& s = flow.state;
    s.WinningHand = 0;
    s.TrumpPlayed[4] = "14";
    s.GameWins[1] = "0";
    s.GameWins[2] = "0";
    for (int i = 1; i <= 3; ++i) s.TrumpPlayed[i].clear();
    s.TrumpSuit = suitName(s.Option1).substr(0, 1);
    s.BidWinner = bidWinnerByLabel(s);
    if (s.List2[1].count() > 5) {
        s.shown.cmdShuffle = false;
        s.DealerPlayer = dealerByCaption(s);
    }
    const int leader = nextPlayer(s.DealerPlayer);
    s.LeadPlayer = s.CurrentPlayer = leader;
    if (leader != 1) s.WinningHand = leader;

    splitHandBySuit(s);
    flow.inPlay = true;
    co_await playTurn(flow);
    co_await playTricks(flow);
    flow.inPlay = false;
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
                const StringList cards = s.PlayPile;
                // Six tricks make a hand, whatever the hands still hold.
                const bool last = resolveTrick(s) || ++tricks >= kTricks;
                if (flow.observer) flow.observer->onTrick(leader, cards, s.WinningHand);
                flow.changed();
                if (last) co_await scoreHand(flow);
                clearTrick(s);
                if (!s.ExitRequested) {
                    co_await flow.waitUntil(flow.now() + timings::kLongPause,
                                            [&s] { return s.StopPlay || s.ExitRequested; });
                }
            }
            if (s.PlayPile.empty()) {
                for (int p = 1; p <= kPlayers; ++p) s.Image1[trickSlot(p)].visible = false;
                flow.changed();
            }
        }
        s.CurrentPlayer = nextPlayer(s.CurrentPlayer);
        if (s.HandOver) co_return;
        if (s.WinningHand == 0) s.WinningHand = 1;
        if (s.PlayPile.empty()) s.LeadPlayer = s.CurrentPlayer = s.WinningHand;
        if (computerSeat(s, s.CurrentPlayer)) splitHandBySuit(s);
        if (!s.StopPlay) co_await flow.pause(timings::kShortPause);
        if (!s.ExitRequested) co_await playTurn(flow);
        if ((handEmpty(s) && !s.DemoMode) || s.ExitRequested) co_return;
    }
}

Task<> playTurn(Flow& flow) {
    TableState& s = flow.state;
    const int p = s.CurrentPlayer;
    // The person's own void mark is made when the person's turn starts, from the person's
    // own hand; the split read here still belongs to the player before.
    if (computerSeat(s, p)) markTrumpVoid(s, p);
    if ((p == 4 && s.List4[4].count() < 2) || s.DemoMode) splitHandBySuit(s);

    const int before = s.PlayPile.count();
    bool played = flow.chooseCard ? flow.chooseCard(s, flow.random) : false;
    if (!flow.chooseCard && !s.ExitRequested) s.PlayNumber[p] = "0";
    bool fallback = false;
    if (!played && computerSeat(s, p) && !s.ExitRequested) {
        fallback = !playFallbackCard(s, p, flow.random).empty();
        played = fallback;
    }
    if (played && s.PlayPile.count() > before && flow.observer) {
        flow.observer->onPlay(p, s.PlayPile.at(s.PlayPile.count() - 1), numberOf(s.PlayNumber[p]),
                              fallback);
    }
    flow.changed();

    if (p != 4 || s.PlayPile.count() >= 4 || s.DemoMode) {
        co_await flow.pause(timings::kAfterCard);
        co_return;
    }
    co_await personTurn(flow);
}

Task<> scoreHand(Flow& flow) {
    TableState& s = flow.state;
    scoreHandPoints(s);
    if (flow.observer) flow.observer->onScore(s);
    flow.changed();
    co_await flow.pause(timings::kBeforeResult);
    showHandResult(s);
    flow.changed();
    if (s.DemoMode) co_await flow.pause(timings::kDemoResult);
}

}  // namespace varnel
