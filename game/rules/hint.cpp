#include "game/rules/hint.h"

#include <algorithm>

#include "game/base/cards.h"
#include "game/base/random_source.h"
#include "game/choice/choose_card.h"
#include "game/choice/rule_reasons.h"
#include "game/rules/hand_valuation.h"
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
    const std::string_view reason = reasonFor(choice.rule, before, seat, choice.card);
    return {slot, choice.card, choice.rule, reason, hintAdvice(choice.card, reason)};
}

std::string hintAdvice(std::string_view card, std::string_view reason) {
    const auto starts = [reason](std::string_view head) { return reason.starts_with(head); };
    // The rules' sentences are short labels of a situation ("Partner has it: save the 2"); the
    // hint says what to do first, then why, as a sentence.
    std::string why;
    if (starts("Partner has it: add to Game")) {
        why = "your partner is winning this trick, and the card counts for Game";
    } else if (starts("Partner has it: give it your 10")) {
        why = "your partner is winning this trick, and the 10 counts for Game";
    } else if (starts("Partner has it")) {
        why = "your partner is winning this trick";
    } else if (starts("Can't win")) {
        why = "you cannot win this trick";
        if (reason.ends_with("keep your point cards")) why += ", so keep your point cards";
        if (reason.ends_with("keep your Jack")) why += ", so keep your Jack";
    } else if (starts("Can't follow")) {
        why = "you cannot follow suit";
    } else if (starts("Let it go")) {
        why = "let the other team have this trick";
    } else if (starts("Trump led")) {
        why = "a trump was led and you must play one";
    } else if (starts("Play your last card")) {
        why = "it is your last card";
    } else if (starts("The only card you may play")) {
        why = "it is the only card you may play";
    } else if (starts("No rule fits") || starts("Play the card the rules name")) {
        why = "no other card is better";
    } else {
        // "Low side card: keep your trumps" reads "low side card, keep your trumps".
        why = reason;
        if (!why.empty() && why[0] >= 'A' && why[0] <= 'Z') {
            why[0] = static_cast<char>(why[0] - 'A' + 'a');
        }
        for (std::size_t at = why.find(": "); at != std::string::npos; at = why.find(": ")) {
            why.replace(at, 2, ", ");
        }
    }
    return "Play the " + cardName(card) + ": " + why;
}

BidHint bidHintForPerson(const TableState& state, int seat) {
    if (!state.shown.bidPanel || !Family<bool, 1, 4>::contains(seat)) return {};
    TableState copy = state;  // the valuation writes its worksheet
    const int high = highBid(state);
    const HandValue value = valueHand(copy, seat, high);
    const int worth = std::min(value.bid, 5);
    const int dealer = state.Deals == 0 ? 4 : state.Deals;
    if (worth > high) {
        return {worth, "Bid " + std::to_string(worth) + ": your hand is worth " +
                           std::to_string(worth) + " with " + suitName(value.suit) + " as trump"};
    }
    std::string advice = worth == 0 ? std::string("Pass: your hand is worth no bid")
                                    : "Pass: your hand is worth " + std::to_string(worth) +
                                          ", not above the bid of " + std::to_string(high);
    if (high == 0 && seat == dealer) advice += "; as the dealer you then take the bid at 2";
    return {kPassOption, advice};
}

int personsSlotOf(const TableState& state, std::string_view card, int seat) {
    for (int k = 0; k < kHandSize; ++k) {
        const int slot = handSlot(seat, k);
        if (state.Image1[slot].visible && state.List2[seat].at(k) == card) return slot;
    }
    return 0;
}

}  // namespace varnel
