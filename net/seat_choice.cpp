/*
 * Turns the rules' own judgement of a seat's hand into the move message a computer player would
 * send, and builds the text key that tells one turn from the next. rulesChoice looks at the bid
 * first, then trump, then play, and answers for the first of these the seat is asked.
 */
#include "net/seat_choice.h"

#include "game/base/cards.h"
#include "game/rules/hand_valuation.h"
#include "game/rules/hint.h"
#include "game/rules/person_play.h"

namespace varnel::net {

std::optional<ClientMessage> rulesChoice(const TableState& state, int seat, const Asked& asked) {
    if (seat < 1 || seat > kPlayers) return std::nullopt;
    // The valuation writes its worksheet into the state: it works on a copy.
    TableState copy = state;
    if (asked.bid) {
        const int high = highBid(state);
        // Deals of 0 stands for seat 4, so with Deals 0 the seat 4 is told it is the dealer.
        const int dealer = state.Deals == 0 ? 4 : state.Deals;
        const HandValue value = valueHand(copy, seat, high);
        const int bid = computerBidDecision(value.bid, high, seat == dealer);
        // A decision not above the high bid is sent as a pass: with a high bid of 3, a decision of
        // 3 becomes MakeBid{0}.
        return MakeBid{bid > high ? bid : 0};
    }
    if (asked.trump) {
        const HandValue value = valueHand(copy, seat, 0);
        // A valuation that names no suit (0) falls back to the trump ladder on the same copy.
        return NameTrump{value.suit != 0 ? value.suit : trumpLadder(copy, seat)};
    }
    if (asked.play) {
        const Hint hint = hintForPerson(state, seat);
        if (!hint.card.empty()) return PlayCard{hint.card};
        // The rules name no card: the first the seat may play, as the trick loop's own play.
        for (int n = 1; n <= kHandSize; ++n) {
            const int slot = heldCardSlot(state, n, seat);
            // A slot of 0 means the seat holds no more cards, so the search ends.
            if (slot == 0) break;
            if (personMayPlay(state, slot, seat)) {
                // The hand's text is indexed from the seat's first hand slot, so slot minus that
                // slot gives the card's position in List2.
                return PlayCard{std::string(state.List2[seat].at(slot - handSlot(seat, 0)))};
            }
        }
    }
    return std::nullopt;
}

std::string turnKey(const TableState& s, const Asked& asked, int handsScored) {
    // The kind of turn is the first thing asked, in the order bid, trump, play: two hands scored
    // and a bid asked start the key with "2b".
    std::string turn = std::to_string(handsScored) + (asked.bid ? "b" : asked.trump ? "t" : "p");
    for (int p = 1; p <= 4; ++p) turn += std::string(s.Bids[p]) + ",";
    for (const std::string_view card : s.PlayPile) turn += std::string(card) + ",";
    // The count of tricks won by both teams tells apart turns whose bids and trick cards read the
    // same.
    turn += std::to_string(s.WinPlays[1].count() + s.WinPlays[2].count());
    return turn;
}

}  // namespace varnel::net
