#include "game/choice/choose_card.h"

#include "game/base/cards.h"
#include "game/base/set_text.h"
#include "game/choice/chooser.h"

namespace varnel {

CardChoice chooseCard(TableState& state, RandomSource& random) {
    return CardChooser(state, random).run();
}

CardChoice CardChooser::run() {
    CardChoice result;
    if (!play()) return result;
    result.played = played_;
    result.card = card_.str();
    result.rule = numberOf(s_.PlayNumber[s_.CurrentPlayer]);
    return result;
}

bool CardChooser::play() {
    if (s_.ExitRequested) return false;
    const int p = s_.CurrentPlayer;
    if (!Family<std::string, 1, 4>::contains(p)) return false;

    setText(s_.PlayNumber[p], "0");
    // A person's seat outside the demo: the person plays by clicking.
    if (s_.personSeat[p] && !s_.DemoMode) {
        countTrick(s_);
        return false;
    }

    analyseTable(s_, f);  // counts the trick first; f is still as made, one decision a chooser
    decide();
    return true;
}

void CardChooser::decide() {
    // Rule 101: the hand is exactly the two Jacks: the off-jack goes first.
    if (f.TopTrump == 11 && f.HoldOffJack && f.trumpCount() == 1 && f.AllTrump) {
        rule(101);
        return playOffJack();
    }
    const StringList& hand = s_.List2[f.p];
    if (hand.count() == 1 && !hand.at(0).empty()) {
        defaultCode(551);
        return playAt(0);
    }
    if (s_.PlayPile.empty()) return leadingRules();
    followingRules();
}

// Every hand-over from one sequence to another passes here. One cycle is reachable in play
// (a trump led, an opponent's off-jack holding the trick, p holding the Jack of trump and
// otherwise only trumps at or below LowLimit, not all trump: rule 403, the
// cheapest-trump-above-Low step, middle-seat rule 802 onwards and the trump response hand
// over to one another for ever), so the number of hand-overs is bounded here: past the bound
// the decision ends with nothing played and the last code written left in PlayNumber(p).
bool CardChooser::handOver() {
    if (cutShort_) return false;
    if (++handOvers_ > kHandOverLimit) {
        cutShort_ = true;
        return false;
    }
    return true;
}

}  // namespace varnel
