#pragma once

#include <bit>
#include <cstdint>
#include <vector>

#include "game/expert/deal_cards.h"
#include "game/expert/knowledge.h"

namespace varnel::expert {

// The rest of a hand with every card open: who holds what, the trick on the table, and what
// the completed tricks have already given each team.
struct OpenDeal {
    int trumpSuit = 0;  // suit index 1..4
    int bidder = 0;     // the bid winner 1..4 (0: no bid to make)
    int bid = 0;
    CardSet hands[5] = {};   // cards each player 1..4 holds
    PlayedTrick current;     // the trick on the table: its leader and cards so far
    int toPlay = 0;          // the player on turn (the leader when no card lies in the trick)
    CardSet wonBy[3] = {};   // cards of the completed tricks, by team
    int gamePoints[3] = {};  // game value of those cards, by team
};

struct CardValue {
    int card = kNoCard;
    int value = 0;
};

// Solves open deals by alpha-beta search. The value of a position is the hand's score for
// the team of the player on turn at the root minus the other team's score, as the hand's
// scoring counts them: High, Low, Jack, Off-Jack and Game, and the bidding team's points
// only when they reach its bid (minus the bid otherwise), with every player following suit
// or trumping as the game requires and playing its best from there on.
//
// Every position searched is remembered for the life of one deal (its bounds and the card
// that did best), so the cards of the root are solved with what the others found, and each
// re-search tries first the card that did best before.
class OpenSolver {
public:
    OpenSolver();

    // The value of every card the player on turn may play, in the order of the cards; only
    // of those among `only` when given. Each card's search starts from a guess at its value:
    // `guesses[card]` when given, else its value in the last deal this solver solved.
    std::vector<CardValue> valueEachCard(const OpenDeal& deal, CardSet only = kAllCards,
                                         const int* guesses = nullptr);
    // The value of the position for the team of the player on turn, best play on all sides.
    // The search starts from `guess`: the nearer the value, the fewer positions it takes.
    int value(const OpenDeal& deal, int guess = 0);

    // Positions searched since the solver was made.
    std::int64_t nodes() const { return nodes_; }

private:
    static constexpr int kMaxCards = 24;

    struct Memo {
        std::uint64_t key = 0;
        std::uint32_t stamp = 0;
        std::int8_t lower = 0;
        std::int8_t upper = 0;
        std::int8_t move = -1;  // the card that did best, -1 for none
    };

    void setUp(const OpenDeal& deal);
    int search(int alpha, int beta);
    int afterTrick(int alpha, int beta);
    int lastTrick() const;
    int finalValue(int game1, int captured1, int captured2) const;
    int valueOfPoints(int sidePoints, int otherPoints) const;
    bool outsideBounds(int alpha, int beta, int& bound) const;
    int exactValue(int guess);
    std::uint32_t legalMoves(std::uint32_t hand) const;
    bool beats(int card, int best) const {
        const bool trump = (trumpCards_ >> card) & 1u;
        if (trump != static_cast<bool>((trumpCards_ >> best) & 1u)) return trump;
        return suit_[card] == suit_[best] && card > best;
    }
    // A card whose next lower card still in play is of the same suit, in the same hand, of
    // the same game value, and neither carries a scoring point, plays exactly as that lower
    // card.
    bool sameAsLower(int card, std::uint32_t hand, std::uint32_t occupied) const {
        const std::uint32_t below = occupied & ((std::uint32_t{1} << card) - 1);
        if (below == 0) return false;
        const int lower = 31 - std::countl_zero(below);
        return ((hand >> lower) & 1u) != 0 && suit_[lower] == suit_[card] &&
               value_[lower] == value_[card] && flags_[lower] == 0 && flags_[card] == 0;
    }
    int orderedMoves(int player, std::uint32_t legal, int first, int* moves) const;
    std::uint64_t positionKey() const;
    // Puts `card` on the trick on the table, noting which of the trick's cards holds it now.
    void addToTrick(int card) {
        current_.holder[inTrick_ + 1] =
            inTrick_ > 0 && !beats(card, current_.cards[current_.holder[inTrick_]])
                ? current_.holder[inTrick_]
                : inTrick_;
        current_.cards[inTrick_++] = card;
        trickCards_ |= std::uint32_t{1} << card;
    }
    // Plays `card` from the hand of player 0..3 to the trick, and takes it back.
    void play(int player, int card) {
        hand_[player] &= ~(std::uint32_t{1} << card);
        addToTrick(card);
        --cardsHeld_;
        gameHeld_ -= value_[card];
        flagsHeld_ &= ~flags_[card];
    }
    void takeBack(int player, int card) {
        const std::uint32_t mask = std::uint32_t{1} << card;
        hand_[player] |= mask;
        --inTrick_;
        trickCards_ &= ~mask;
        ++cardsHeld_;
        gameHeld_ += value_[card];
        flagsHeld_ |= flags_[card];
    }

    // The cards in play, sorted by effective suit and strength.
    int count_ = 0;
    int cardId_[kMaxCards] = {};
    int suit_[kMaxCards] = {};
    int value_[kMaxCards] = {};
    int flags_[kMaxCards] = {};  // the scoring points the card carries: High, Low, Jack, Off-Jack
    int flagsInPlay_ = 0;        // the scoring points still to be won
    std::uint32_t suitCards_[5] = {};
    std::uint32_t trumpCards_ = 0;
    int trumpSuit_ = 0;

    // The scoring of the hand.
    int side_ = 1;  // the team the value is counted for
    int bidderTeam_ = 0;
    int bid_ = 0;
    int fixedPoints_[3] = {};  // points already decided by the completed tricks
    int totalGame_ = 0;        // game value of every card of the hand

    // The position.
    std::uint32_t hand_[4] = {};  // players 1..4 at 0..3
    // The trick on the table: its cards in the order played, and for k cards played the
    // position of the card that holds it.
    struct Trick {
        int cards[4] = {};
        int holder[5] = {};
    };
    Trick current_;
    int inTrick_ = 0;
    int leader_ = 0;                // 0..3
    int game1_ = 0;                 // game value won by team 1
    int captured_[3] = {};          // scoring flags won by each team
    int cardsHeld_ = 0;             // cards in the hands
    int gameHeld_ = 0;              // game value of the cards in the hands
    int flagsHeld_ = 0;             // scoring flags of the cards in the hands
    std::uint32_t trickCards_ = 0;  // the cards of the trick on the table

    // The value each card had when last solved at the root: the first guess of its search.
    int guess_[52] = {};

    std::vector<Memo> memo_;
    std::uint32_t stamp_ = 0;
    std::int64_t nodes_ = 0;
};

}  // namespace varnel::expert
