#include "game/rules/computer_turn.h"

#include <algorithm>

#include "game/base/cards.h"
#include "game/choice/chooser.h"
#include "game/rules/fallback_play.h"
#include "game/rules/person_play.h"
#include "game/rules/suit_split.h"

namespace varnel {

bool chooseCardByRules(TableState& state, RandomSource& random) {
    CardChooser chooser(state, random);
    chooser.play();
    return chooser.played();
}

bool personsSeat(const TableState& s, int player) {
    return Family<bool, 1, 4>::contains(player) && s.personSeat[player];
}

bool computerSeat(const TableState& s, int player) { return !personsSeat(s, player) || s.DemoMode; }

namespace {

// A computer seat shows that it holds no trump when it cannot answer a trump lead.
void markTrumpVoid(TableState& s, int p) {
    if (s.PlayPile.empty()) return;
    std::string_view led = s.PlayPile.at(0);
    const auto isOffJack = [&s](std::string_view code) { return isJackCode(code, s.OffJackSuit); };
    if (effectiveSuit(s, led) != playTrumpLetter(s)) return;  // no trump led
    const StringList& hand = s.List2[p];
    const bool holdsOffJack = std::any_of(hand.begin(), hand.end(), isOffJack);
    if (!holdsOffJack && Family<StringList, 1, 4>::contains(s.TrumpIndex) &&
        s.TempPlayerHand[s.TrumpIndex].empty() && s.List4[p].at(2) != "Out") {
        s.List4[p].append("Out");
    }
}

}  // namespace

void prepareTurn(TableState& s, bool handSplit) {
    const int p = s.CurrentPlayer;
    // The person's own void mark is made when the person's turn starts, from the person's
    // own hand: the suit split at hand here still belongs to the player before.
    if (computerSeat(s, p)) markTrumpVoid(s, p);
    // The void mark adds to List4(p) only once the trump count is noted there, so a split
    // made before it notes nothing more and writes TempPlayerHand the same.
    if (((personsSeat(s, p) && s.List4[p].count() < 2) || s.DemoMode) && !handSplit) {
        splitHandBySuit(s);
    }
}

TurnResult playTurnCard(TableState& s, RandomSource& random, const ChooseCardFn& choose) {
    prepareTurn(s);
    return playChosenCard(s, random, choose);
}

TurnResult playChosenCard(TableState& s, RandomSource& random, const ChooseCardFn& choose) {
    const int p = s.CurrentPlayer;
    TurnResult result;
    const int before = s.PlayPile.count();
    bool played = choose ? choose(s, random) : false;
    if (!choose && !s.ExitRequested) s.PlayNumber[p] = "0";
    if (!played && computerSeat(s, p) && !s.ExitRequested) {
        result.fallback = !playFallbackCard(s, p, random).empty();
        played = result.fallback;
    }
    if (played && s.PlayPile.count() > before) result.card = s.PlayPile.at(s.PlayPile.count() - 1);
    result.rule = numberOf(s.PlayNumber[p]);
    return result;
}

}  // namespace varnel
