#include "game/expert/open_solver.h"

#include <algorithm>
#include <bit>

namespace varnel::expert {
namespace {

constexpr int kInfinity = 100;
constexpr int kMemoBits = 18;
constexpr int kRememberFrom = 8;  // cards still held, at the least, for a position to be kept
constexpr std::uint64_t kMemoMask = (std::uint64_t{1} << kMemoBits) - 1;

// The scoring points a card can carry.
constexpr int kHigh = 1, kLow = 2, kJack = 4, kOffJack = 8;

constexpr int teamOfIndex(int player) { return player % 2 == 0 ? 1 : 2; }  // 0-based seat

std::uint32_t bit(int local) { return std::uint32_t{1} << local; }

int highestCard(CardSet set) { return 63 - std::countl_zero(set); }

// The number of scoring points among the four flags, without a library call.
constexpr int kFlagCount[16] = {0, 1, 1, 2, 1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4};

}  // namespace

OpenSolver::OpenSolver() : memo_(std::size_t{1} << kMemoBits) {}

void OpenSolver::setUp(const OpenDeal& deal) {
    const TrumpOrder order(deal.trumpSuit);
    trumpSuit_ = deal.trumpSuit;
    ++stamp_;

    CardSet inPlay = 0;
    for (int p = 1; p <= 4; ++p) inPlay |= deal.hands[p];
    for (const int card : deal.current.cards) inPlay |= bitOf(card);
    const CardSet everyCard = inPlay | deal.wonBy[1] | deal.wonBy[2];

    // The cards that carry the scoring points, and the points the completed tricks decided.
    int flagsOf[52] = {};
    fixedPoints_[1] = fixedPoints_[2] = 0;
    const CardSet trumpSuitCards = CardSet{0x1fff} << (13 * (deal.trumpSuit - 1));
    const CardSet trumpSuitInPlay = everyCard & trumpSuitCards;
    if (trumpSuitInPlay == 0) {
        fixedPoints_[2] += 2;  // with no card of the trump suit, High and Low go to team 2
    } else {
        // The highest trump of the suit takes its trick when it is the jack or above (the
        // off-jack ranks below the jack): then High is its holder's already.
        const int high = highestCard(trumpSuitInPlay);
        flagsOf[high] |= kHigh;
        if (rankOfCard(high) >= 11 && !holds(deal.wonBy[1] | deal.wonBy[2], high)) {
            for (int p = 1; p <= 4; ++p) {
                if (holds(deal.hands[p], high)) {
                    fixedPoints_[(p == 1 || p == 3) ? 1 : 2] += 1;
                    flagsOf[high] &= ~kHigh;
                }
            }
        }
        const int low = lowestCard(trumpSuitInPlay);
        // Low goes to team 1 only when team 2's lowest trump is above team 1's, a team
        // without trumps counting 14: so when the ace is the only trump in play, Low goes
        // to team 2 whoever takes it.
        if (rankOfCard(low) == 14) {
            fixedPoints_[2] += 1;
        } else {
            flagsOf[low] |= kLow;
        }
    }
    const int jack = cardOf(deal.trumpSuit, 11);
    if (holds(everyCard, jack)) flagsOf[jack] |= kJack;
    if (holds(everyCard, order.offJack)) flagsOf[order.offJack] |= kOffJack;
    for (int team = 1; team <= 2; ++team) {
        for (CardSet won = deal.wonBy[team]; won; won &= won - 1) {
            fixedPoints_[team] += kFlagCount[flagsOf[lowestCard(won)]];
        }
    }

    // Local numbers: by effective suit, then strength, so that the cards of a suit are
    // neighbours and a higher number beats a lower one of the same suit.
    count_ = 0;
    for (CardSet rest = inPlay; rest; rest &= rest - 1) cardId_[count_++] = lowestCard(rest);
    std::sort(cardId_, cardId_ + count_, [&order](int a, int b) {
        if (order.suitOf(a) != order.suitOf(b)) return order.suitOf(a) < order.suitOf(b);
        return order.strengthOf(a) < order.strengthOf(b);
    });
    std::fill(std::begin(suitCards_), std::end(suitCards_), 0u);
    totalGame_ = deal.gamePoints[1] + deal.gamePoints[2];
    int localOf[52] = {};
    for (int i = 0; i < count_; ++i) {
        const int card = cardId_[i];
        localOf[card] = i;
        suit_[i] = order.suitOf(card);
        value_[i] = gameValueOfCard(card);
        flags_[i] = flagsOf[card];
        suitCards_[suit_[i]] |= bit(i);
        totalGame_ += value_[i];
    }
    trumpCards_ = suitCards_[trumpSuit_];
    flagsInPlay_ = 0;
    for (int i = 0; i < count_; ++i) flagsInPlay_ |= flags_[i];

    for (int p = 0; p < 4; ++p) {
        hand_[p] = 0;
        for (CardSet rest = deal.hands[p + 1]; rest; rest &= rest - 1) {
            hand_[p] |= bit(localOf[lowestCard(rest)]);
        }
    }
    inTrick_ = 0;
    trickCards_ = 0;
    for (const int card : deal.current.cards) addToTrick(localOf[card]);
    leader_ = (inTrick_ > 0 ? deal.current.leader : deal.toPlay) - 1;
    game1_ = deal.gamePoints[1];
    captured_[1] = captured_[2] = 0;
    cardsHeld_ = gameHeld_ = flagsHeld_ = 0;
    for (std::uint32_t rest = hand_[0] | hand_[1] | hand_[2] | hand_[3]; rest; rest &= rest - 1) {
        const int card = std::countr_zero(rest);
        ++cardsHeld_;
        gameHeld_ += value_[card];
        flagsHeld_ |= flags_[card];
    }

    side_ = (deal.toPlay == 1 || deal.toPlay == 3) ? 1 : 2;
    bidderTeam_ = deal.bidder == 0 ? 0 : ((deal.bidder == 1 || deal.bidder == 3) ? 1 : 2);
    bid_ = deal.bid;
}

std::uint32_t OpenSolver::legalMoves(std::uint32_t hand) const {
    if (inTrick_ == 0) return hand;
    const std::uint32_t following = hand & suitCards_[suit_[current_.cards[0]]];
    return following ? (following | (hand & trumpCards_)) : hand;
}

// The moves worth trying, best guesses first: the card that did best when the position was
// last searched, then winning the trick as cheaply as possible, giving game value to a
// partner who holds it, and otherwise throwing the least.
int OpenSolver::orderedMoves(int player, std::uint32_t legal, int first, int* moves) const {
    const std::uint32_t hand = hand_[player];
    const std::uint32_t occupied = hand_[0] | hand_[1] | hand_[2] | hand_[3] | trickCards_;
    const bool leading = inTrick_ == 0;
    const int best = current_.holder[inTrick_];
    const int holding = leading ? 0 : current_.cards[best];
    const bool partnerHolds = !leading && ((leader_ + best) & 3) % 2 == player % 2;

    int keys[6] = {};
    int n = 0;
    for (std::uint32_t rest = legal; rest; rest &= rest - 1) {
        const int card = std::countr_zero(rest);
        int key;
        if (card == first) {
            key = 1000;
        } else if (sameAsLower(card, hand, occupied)) {
            continue;
        } else if (leading) {
            const bool topOfSuit =
                (occupied & suitCards_[suit_[card]] & ~((bit(card) << 1) - 1)) == 0;
            key = (topOfSuit ? 100 : 0) + value_[card] - card;
        } else if (partnerHolds) {
            key = (beats(card, holding) ? 0 : 50) + 2 * value_[card] + flags_[card] * 4;
        } else if (beats(card, holding)) {
            key = 200 - card;
        } else {
            key = 50 - 3 * value_[card] - flags_[card] * 8 - card;
        }
        int at = n++;
        while (at > 0 && keys[at - 1] < key) {
            keys[at] = keys[at - 1];
            moves[at] = moves[at - 1];
            --at;
        }
        keys[at] = key;
        moves[at] = card;
    }
    return n;
}

int OpenSolver::valueOfPoints(int sidePoints, int otherPoints) const {
    int side = sidePoints, other = otherPoints;
    if (bidderTeam_ == side_ && sidePoints < bid_) side = -bid_;
    if (bidderTeam_ == 3 - side_ && otherPoints < bid_) other = -bid_;
    return side - other;
}

int OpenSolver::finalValue(int game1, int captured1, int captured2) const {
    const int game2 = totalGame_ - game1;
    int points[3] = {0, fixedPoints_[1] + kFlagCount[captured1],
                     fixedPoints_[2] + kFlagCount[captured2]};
    if (game1 > game2) ++points[1];
    if (game2 > game1) ++points[2];
    return valueOfPoints(points[side_], points[3 - side_]);
}

// Whether the best and the worst the rest of the hand can bring lie outside the window.
// Between tricks, the top trumps still held that one team holds without a higher trump of
// the other team between them are that team's whatever is played: every trick they fall in
// goes to a trump of that team. Of the rest, the scoring points may go to either team, and
// Game to whichever team can still reach it. `bound` is then the value to return.
bool OpenSolver::outsideBounds(int alpha, int beta, int& bound) const {
    const std::uint32_t team1 = hand_[0] | hand_[2];
    const std::uint32_t team2 = hand_[1] | hand_[3];
    const std::uint32_t trumps = (team1 | team2) & trumpCards_;
    int sureFlags[3] = {}, sureGame[3] = {};
    if (trumps != 0) {
        const int top = 31 - std::countl_zero(trumps);
        const int topTeam = (team1 & bit(top)) ? 1 : 2;
        const std::uint32_t others = trumps & (topTeam == 1 ? team2 : team1);
        const std::uint32_t above = others ? ~((bit(31 - std::countl_zero(others)) << 1) - 1) : ~0u;
        for (std::uint32_t sure = trumps & above; sure; sure &= sure - 1) {
            const int card = std::countr_zero(sure);
            sureFlags[topTeam] |= flags_[card];
            sureGame[topTeam] += value_[card];
        }
    }
    const int otherSide = 3 - side_;
    const int gameLeft = gameHeld_ - sureGame[1] - sureGame[2];
    const int game2 = totalGame_ - game1_ - gameHeld_;
    const int gameSide = (side_ == 1 ? game1_ : game2) + sureGame[side_];
    const int gameOther = (side_ == 1 ? game2 : game1_) + sureGame[otherSide];
    const int side = fixedPoints_[side_] + kFlagCount[captured_[side_] | sureFlags[side_]];
    const int other =
        fixedPoints_[otherSide] + kFlagCount[captured_[otherSide] | sureFlags[otherSide]];
    const int openPoints = kFlagCount[flagsHeld_ & ~(sureFlags[1] | sureFlags[2])];
    const bool sideCanGame = gameSide + gameLeft > gameOther;
    const bool sideSureGame = gameSide > gameOther + gameLeft;
    const bool otherCanGame = gameOther + gameLeft > gameSide;
    const bool otherSureGame = gameOther > gameSide + gameLeft;
    const int best =
        valueOfPoints(side + openPoints + (sideCanGame ? 1 : 0), other + (otherSureGame ? 1 : 0));
    if (best <= alpha) {
        bound = best;
        return true;
    }
    const int worst =
        valueOfPoints(side + (sideSureGame ? 1 : 0), other + openPoints + (otherCanGame ? 1 : 0));
    if (worst >= beta) {
        bound = worst;
        return true;
    }
    return false;
}

// The last trick: every player holds one card at most, so the cards play themselves and
// the hand's value follows from who takes them.
int OpenSolver::lastTrick() const {
    int cards[4];
    int best = 0;
    for (int k = 0; k < 4; ++k) {
        cards[k] = k < inTrick_ ? current_.cards[k] : std::countr_zero(hand_[(leader_ + k) & 3]);
        if (k > 0 && beats(cards[k], cards[best])) best = k;
    }
    const int team = teamOfIndex((leader_ + best) & 3);
    int value = 0, flags = 0;
    for (const int card : cards) {
        value += value_[card];
        flags |= flags_[card];
    }
    return finalValue(game1_ + (team == 1 ? value : 0), captured_[1] | (team == 1 ? flags : 0),
                      captured_[2] | (team == 2 ? flags : 0));
}

int OpenSolver::afterTrick(int alpha, int beta) {
    const int best = current_.holder[4];
    const int winner = (leader_ + best) & 3;
    const int team = teamOfIndex(winner);
    int value = 0, flags = 0;
    for (int k = 0; k < 4; ++k) {
        value += value_[current_.cards[k]];
        flags |= flags_[current_.cards[k]];
    }
    const Trick saved = current_;
    const std::uint32_t savedTrick = trickCards_;
    const int savedLeader = leader_, savedGame = game1_, savedCaptured = captured_[team];

    leader_ = winner;
    inTrick_ = 0;
    trickCards_ = 0;
    if (team == 1) game1_ += value;
    captured_[team] |= flags;
    const bool handOver = (hand_[0] | hand_[1] | hand_[2] | hand_[3]) == 0;
    const int result =
        handOver ? finalValue(game1_, captured_[1], captured_[2]) : search(alpha, beta);

    captured_[team] = savedCaptured;
    game1_ = savedGame;
    leader_ = savedLeader;
    trickCards_ = savedTrick;
    inTrick_ = 4;
    current_ = saved;
    return result;
}

// A position within one deal: the cards still held (each card's holder is fixed by the
// deal), the cards of the trick on the table, its leader, the scoring flags team 1 has won,
// and team 1's lead in game value, which only matters up to the game value still to be won.
std::uint64_t OpenSolver::positionKey() const {
    int open = gameHeld_;
    for (int k = 0; k < inTrick_; ++k) open += value_[current_.cards[k]];
    const int won = totalGame_ - open;
    const int lead = std::clamp(2 * game1_ - won, -open - 1, open + 1);
    const std::uint32_t held = hand_[0] | hand_[1] | hand_[2] | hand_[3];
    return std::uint64_t{held} | (std::uint64_t{trickCards_} << 24) |
           (std::uint64_t(leader_) << 48) | (std::uint64_t(captured_[1]) << 50) |
           (std::uint64_t(lead + 128) << 54);
}

int OpenSolver::search(int alpha, int beta) {
    ++nodes_;
    if (inTrick_ == 4) return afterTrick(alpha, beta);
    if (cardsHeld_ + inTrick_ == 4) return lastTrick();
    if (inTrick_ == 0) {
        int bound = 0;
        if (outsideBounds(alpha, beta, bound)) return bound;
    }

    // Positions between tricks are remembered; those of the last two tricks are searched
    // again faster than they are looked up.
    const bool remember = inTrick_ == 0 && cardsHeld_ >= kRememberFrom;
    const std::uint64_t key = remember ? positionKey() : 0;
    Memo* const memo =
        remember ? &memo_[(key * 0x9E3779B97F4A7C15ull) >> (64 - kMemoBits) & kMemoMask] : nullptr;
    int first = -1;
    if (memo && memo->stamp == stamp_ && memo->key == key) {
        if (memo->lower >= beta) return memo->lower;
        if (memo->upper <= alpha) return memo->upper;
        if (memo->lower == memo->upper) return memo->lower;
        alpha = std::max(alpha, int{memo->lower});
        beta = std::min(beta, int{memo->upper});
        first = memo->move;
    }
    const int alpha0 = alpha, beta0 = beta;

    const int player = (leader_ + inTrick_) & 3;
    const bool maximise = teamOfIndex(player) == side_;
    int moves[6];
    const std::uint32_t legal = legalMoves(hand_[player]);
    int n = 1;
    if ((legal & (legal - 1)) == 0) {
        moves[0] = std::countr_zero(legal);
    } else {
        n = orderedMoves(player, legal, first, moves);
    }
    int best = maximise ? -kInfinity : kInfinity;
    int bestMove = -1;
    for (int i = 0; i < n && alpha < beta; ++i) {
        const int card = moves[i];
        play(player, card);
        const int value = search(alpha, beta);
        takeBack(player, card);
        if (maximise ? value > best : value < best) {
            best = value;
            bestMove = card;
        }
        if (maximise) {
            alpha = std::max(alpha, best);
        } else {
            beta = std::min(beta, best);
        }
    }

    if (!memo) return best;
    // What was known of the position and what this search found of it: the window was
    // narrowed by the bounds remembered, so these still hold. The searches below may have
    // put another position in the same place meanwhile.
    int lower = -kInfinity, upper = kInfinity;
    if (memo->stamp == stamp_ && memo->key == key) {
        lower = memo->lower;
        upper = memo->upper;
    }
    if (best <= alpha0) {
        upper = std::min(upper, best);
    } else if (best >= beta0) {
        lower = std::max(lower, best);
    } else {
        lower = upper = best;
    }
    *memo = {key, stamp_, static_cast<std::int8_t>(lower), static_cast<std::int8_t>(upper),
             static_cast<std::int8_t>(bestMove)};
    return best;
}

// The exact value by searches with a null window around a guess, each of which only asks
// whether the value lies above a number: far cheaper than one search with a wide window.
int OpenSolver::exactValue(int guess) {
    int lower = -kInfinity, upper = kInfinity;
    int g = guess;
    while (lower < upper) {
        const int beta = g == lower ? g + 1 : g;
        g = search(beta - 1, beta);
        if (g < beta) {
            upper = g;
        } else {
            lower = g;
        }
    }
    return g;
}

int OpenSolver::value(const OpenDeal& deal, int guess) {
    setUp(deal);
    return exactValue(guess);
}

std::vector<CardValue> OpenSolver::valueEachCard(const OpenDeal& deal, CardSet only,
                                                 const int* guesses) {
    setUp(deal);
    std::vector<CardValue> values;
    const int player = deal.toPlay - 1;
    const std::uint32_t occupied = hand_[0] | hand_[1] | hand_[2] | hand_[3] | trickCards_;
    int lastValue = 0;
    bool lastSolved = false;  // whether lastValue is the value of the next lower card
    for (std::uint32_t rest = legalMoves(hand_[player]); rest; rest &= rest - 1) {
        const int card = std::countr_zero(rest);
        const bool wanted = holds(only, cardId_[card]);
        if (!(lastSolved && sameAsLower(card, hand_[player], occupied))) {
            if (!wanted) {
                lastSolved = false;
                continue;
            }
            // The deals of one decision differ only in the hidden hands, so a card's value
            // in the last deal solved is the best first guess of its value in this one.
            play(player, card);
            lastValue = exactValue(guesses ? guesses[cardId_[card]] : guess_[cardId_[card]]);
            takeBack(player, card);
            lastSolved = true;
        }
        guess_[cardId_[card]] = lastValue;
        if (wanted) values.push_back({cardId_[card], lastValue});
    }
    return values;
}

}  // namespace varnel::expert
