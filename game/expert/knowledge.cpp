#include "game/expert/knowledge.h"

#include <algorithm>

#include "game/base/cards.h"

namespace varnel::expert {
namespace {

std::vector<int> cardsOf(const StringList& list) {
    std::vector<int> cards;
    for (const ShortText& code : list) {
        const int card = cardOfCode(code);
        if (card != kNoCard) cards.push_back(card);
    }
    return cards;
}

int playerAfter(int leader, int position) { return (leader - 1 + position) % kPlayers + 1; }

// Orders the completed tricks. Each team's won cards are its tricks in the order won, four
// cards each in the order played; the first trick is led by the player after the dealer and
// each trick's winner leads the next. So the tricks are found by taking, at each step, the
// next four cards of the team whose player the resolution names as winner. When both teams'
// next tricks would fit, both ways are tried; the order that ends with the current leader is
// kept.
struct TrickOrder {
    const TrumpOrder& order;
    const std::vector<int>& won1;
    const std::vector<int>& won2;
    int finalLeader;
    std::vector<PlayedTrick> found;

    bool search(std::size_t taken1, std::size_t taken2, int leader, bool requireLeader) {
        if (taken1 == won1.size() && taken2 == won2.size()) {
            return !requireLeader || finalLeader == 0 || leader == finalLeader;
        }
        for (int team = 1; team <= 2; ++team) {
            const std::vector<int>& won = team == 1 ? won1 : won2;
            const std::size_t taken = team == 1 ? taken1 : taken2;
            if (taken + 4 > won.size()) continue;
            const int* cards = won.data() + taken;
            const int winner = playerAfter(leader, winningPosition(order, cards, 4));
            if (teamOf(winner) != team) continue;
            found.push_back({leader, std::vector<int>(cards, cards + 4)});
            const bool done = team == 1 ? search(taken1 + 4, taken2, winner, requireLeader)
                                        : search(taken1, taken2 + 4, winner, requireLeader);
            if (done) return true;
            found.pop_back();
        }
        return false;
    }
};

std::vector<PlayedTrick> completedTricks(const TableState& s, const TrumpOrder& order,
                                         int firstLeader, int currentLeader) {
    const std::vector<int> won1 = cardsOf(s.WinPlays[1]);
    const std::vector<int> won2 = cardsOf(s.WinPlays[2]);
    TrickOrder search{order, won1, won2, currentLeader, {}};
    if (search.search(0, 0, firstLeader, true)) return search.found;
    search.found.clear();
    if (search.search(0, 0, firstLeader, false)) return search.found;
    return {};
}

void notePlay(SeatKnowledge& k, const TrumpOrder& order, int player, int card, int led) {
    k.played |= bitOf(card);
    --k.handSize[player];
    if (order.isTrump(card)) ++k.trumpsPlayed[player];
    // A player who neither follows the suit led nor trumps holds none of the suit led.
    if (led != kNoCard && order.suitOf(card) != order.suitOf(led) && !order.isTrump(card)) {
        k.voids[player][order.suitOf(led)] = true;
    }
}

void noteTrick(SeatKnowledge& k, const TrumpOrder& order, const PlayedTrick& trick) {
    for (std::size_t i = 0; i < trick.cards.size(); ++i) {
        const int led = i == 0 ? kNoCard : trick.cards[0];
        notePlay(k, order, playerAfter(trick.leader, static_cast<int>(i)), trick.cards[i], led);
    }
}

}  // namespace

int SeatKnowledge::trumpsStillHeld(int player) const {
    if (voids[player][trumpSuit]) return 0;
    return std::clamp(keptCards[player] - trumpsPlayed[player], 0, handSize[player]);
}

std::vector<int> ownCardsInHandOrder(const TableState& s, int seat) {
    CardSet played = 0;
    for (int t = 1; t <= 2; ++t) {
        for (const int card : cardsOf(s.WinPlays[t])) played |= bitOf(card);
    }
    for (const int card : cardsOf(s.PlayPile)) played |= bitOf(card);
    std::vector<int> own;
    for (const int card : cardsOf(s.List2[seat])) {
        if (!holds(played, card)) own.push_back(card);
    }
    return own;
}

SeatKnowledge knowledgeOf(const TableState& s, int seat, const DealtHands* dealt) {
    SeatKnowledge k;
    k.seat = seat;
    k.trumpSuit = suitIndexOf(s.TrumpSuit.empty() ? '\0' : s.TrumpSuit[0]);
    if (k.trumpSuit == 0) k.trumpSuit = s.Option1;
    k.bidder = s.BidWinner;
    if (Family<std::string, 1, 4>::contains(k.bidder)) k.bid = numberOf(s.Bids[k.bidder]);
    const TrumpOrder order(k.trumpSuit);

    for (int p = 1; p <= kPlayers; ++p) {
        k.handSize[p] = kHandSize;
        k.keptCards[p] = numberOf(s.List4[p].at(0));
        // The trick loop's and the person's trump-void marks.
        for (int e = 2; e < s.List4[p].count(); ++e) {
            if (s.List4[p].at(e) == "Out") k.voids[p][k.trumpSuit] = true;
        }
    }

    const std::vector<int> pile = cardsOf(s.PlayPile);
    const int firstLeader = nextPlayer(s.DealerPlayer);
    k.tricks = completedTricks(s, order, firstLeader, pile.empty() ? 0 : s.LeadPlayer);
    for (const PlayedTrick& trick : k.tricks) noteTrick(k, order, trick);
    // Should the won cards not line up as tricks (a table not reached by play), they still
    // are out of every hand, one card a trick from each player.
    const int wonCards = s.WinPlays[1].count() + s.WinPlays[2].count();
    if (k.tricks.size() * 4 != static_cast<std::size_t>(wonCards)) {
        for (int t = 1; t <= 2; ++t) {
            for (const int card : cardsOf(s.WinPlays[t])) k.played |= bitOf(card);
        }
        for (int p = 1; p <= kPlayers; ++p) k.handSize[p] = kHandSize - wonCards / 4;
    }
    k.current.leader = pile.empty() ? 0 : s.LeadPlayer;
    k.current.cards = pile;
    if (!pile.empty()) noteTrick(k, order, k.current);

    for (int t = 1; t <= 2; ++t) {
        for (const int card : cardsOf(s.WinPlays[t])) k.wonBy[t] |= bitOf(card);
        k.gamePoints[t] = numberOf(s.GameWins[t]);
    }
    for (const int card : ownCardsInHandOrder(s, seat)) k.own |= bitOf(card);
    k.handSize[seat] = cardCount(k.own);

    // Everything but trump went at the discard. The dealt hand is the seat's own only when
    // it kept as many cards as it was dealt trumps (and only once the discard is noted).
    if (dealt && Family<std::string, 1, 4>::contains(seat) && k.trumpSuit != 0 &&
        !s.List4[seat].empty()) {
        const std::vector<int> cards = cardsOf(dealt->hand[seat]);
        CardSet thrown = 0;
        int trumps = 0;
        for (const int card : cards) {
            if (order.isTrump(card)) {
                ++trumps;
            } else {
                thrown |= bitOf(card);
            }
        }
        if (cards.size() == static_cast<std::size_t>(kHandSize) && trumps == k.keptCards[seat]) {
            k.ownDiscards = thrown;
            k.discardsKnown = true;
        }
    }
    return k;
}

}  // namespace varnel::expert
