#include "game/rules/hint.h"

#include "game/base/cards.h"
#include "game/base/random_source.h"
#include "game/choice/choose_card.h"
#include "game/choice/rule_reasons.h"
#include "game/rules/suit_split.h"

namespace varnel {

Hint hintForPerson(const TableState& state, int seat) {
    if (state.CurrentPlayer != seat || state.Image1[trickSlot(seat)].visible) return {};

    // The person's played cards stay in the hand list with their pictures hidden: the copy
    // holds only the cards still in hand, and the card choice plays for the seat as it does
    // in the demo.
    TableState copy = state;
    StringList held;
    for (int k = 0; k < state.List2[seat].count() && k < kHandSize; ++k) {
        if (state.Image1[handSlot(seat, k)].visible) held.append(state.List2[seat].at(k));
    }
    if (held.empty()) return {};
    copy.List2[seat] = held;
    copy.DemoMode = true;
    splitHandBySuit(copy);
    const TableState before = copy;  // the card choice plays on the copy
    SeededRandom random(1);          // a hint asked twice gives the same card
    const CardChoice choice = chooseCard(copy, random);
    if (!choice.played) return {};
    const int slot = personsSlotOf(state, choice.card, seat);
    if (slot == 0) return {};
    return {slot, choice.card, choice.rule, reasonFor(choice.rule, before, seat, choice.card)};
}

int personsSlotOf(const TableState& state, std::string_view card, int seat) {
    for (int k = 0; k < kHandSize; ++k) {
        const int slot = handSlot(seat, k);
        if (state.Image1[slot].visible && state.List2[seat].at(k) == card) return slot;
    }
    return 0;
}

}  // namespace varnel
