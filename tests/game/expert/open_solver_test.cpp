// The open solver's values: hand-made endings worked out by hand, and random endings against
// a plain minimax that plays them out with the game's own trick resolution, follow rule and
// scoring.
#include "game/expert/open_solver.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/base/cards.h"
#include "game/base/random_source.h"
#include "game/rules/person_play.h"
#include "game/rules/scoring.h"
#include "game/rules/trick.h"

namespace varnel::expert {
namespace {

CardSet cardsOf(std::initializer_list<const char*> codes) {
    CardSet set = 0;
    for (const char* code : codes) set |= bitOf(cardOfCode(code));
    return set;
}

int valueOf(const std::vector<CardValue>& values, const char* code) {
    for (const CardValue& v : values) {
        if (v.card == cardOfCode(code)) return v.value;
    }
    ADD_FAILURE() << code << " not among the cards";
    return 0;
}

TEST(OpenSolver, HandMadeEndings) {
    struct Case {
        const char* name;
        OpenDeal deal;
        const char* card;
        int value;
    };
    OpenDeal aceTakesAll;  // hearts trump, one card each, player 1 leads
    aceTakesAll.trumpSuit = 1;
    aceTakesAll.hands[1] = cardsOf({"14h"});
    aceTakesAll.hands[2] = cardsOf({"2h"});
    aceTakesAll.hands[3] = cardsOf({"5c"});
    aceTakesAll.hands[4] = cardsOf({"3c"});
    aceTakesAll.toPlay = 1;
    aceTakesAll.bidder = 1;
    aceTakesAll.bid = 3;
    OpenDeal aceShortOfBid = aceTakesAll;
    aceShortOfBid.bid = 4;

    OpenDeal offJackOverTen;  // hearts trump: 11d is a trump between 10h and 11h
    offJackOverTen.trumpSuit = 1;
    offJackOverTen.hands[2] = cardsOf({"10h"});
    offJackOverTen.hands[3] = cardsOf({"11d"});
    offJackOverTen.hands[4] = cardsOf({"3h"});
    offJackOverTen.hands[1] = cardsOf({"2c"});
    offJackOverTen.toPlay = 2;
    offJackOverTen.bidder = 2;
    offJackOverTen.bid = 2;

    OpenDeal equalGame;  // team 1 won a ten before; the last trick gives team 2 a ten
    equalGame.trumpSuit = 1;
    equalGame.wonBy[1] = cardsOf({"10c", "2s", "3s", "4s"});
    equalGame.gamePoints[1] = 10;
    equalGame.hands[2] = cardsOf({"10d"});
    equalGame.hands[3] = cardsOf({"2d"});
    equalGame.hands[4] = cardsOf({"3d"});
    equalGame.hands[1] = cardsOf({"4d"});
    equalGame.toPlay = 2;
    equalGame.bidder = 1;
    equalGame.bid = 2;

    OpenDeal duckOrTrump;       // player 4 is last to a club trick its partner holds with the ace
    duckOrTrump.trumpSuit = 3;  // clubs trump: the off-jack is 11s
    duckOrTrump.current = {1, {cardOfCode("9d"), cardOfCode("14d"), cardOfCode("5d")}};
    duckOrTrump.hands[1] = cardsOf({"2c"});
    duckOrTrump.hands[2] = cardsOf({"3h"});
    duckOrTrump.hands[3] = cardsOf({"4h"});
    duckOrTrump.hands[4] = cardsOf({"10d", "14c"});
    duckOrTrump.toPlay = 4;
    duckOrTrump.bidder = 4;
    duckOrTrump.bid = 3;

    const std::vector<Case> cases = {
        // 14h takes 2h: High, Low and Game (4 to 0) for team 1, who bid 3.
        {"the ace of trump makes the bid", aceTakesAll, "14h", 3},
        {"the same three points fall short of a bid of 4", aceShortOfBid, "14h", -4},
        // 11d takes 10h and 3h: High, Low, Off-Jack and Game to team 1; team 2 bid 2, took 0.
        {"the off-jack takes the ten of trump", offJackOverTen, "10h", -2 - 4},
        // No heart in play: High and Low go to team 2; 10 against 10: nobody takes Game.
        {"equal game counts give no Game point", equalGame, "10d", 2 - (-2)},
        // Playing 10d onto the partner's 14d keeps the ace of trump for the last trick
        // (High, Low and Game: 3); trumping with 14c now leaves 10d to team 1's 2c (Low and
        // Game, 10 to 4, to team 1; High alone to team 2, short of its bid of 3).
        {"the ten goes onto the partner's ace", duckOrTrump, "10d", 3 - 0},
        {"trumping the partner's ace loses the bid", duckOrTrump, "14c", -3 - 2},
    };
    OpenSolver solver;
    for (const Case& c : cases) {
        EXPECT_EQ(valueOf(solver.valueEachCard(c.deal), c.card), c.value) << c.name;
    }
}

// A plain minimax over the game's own rules, without pruning or memory.
struct Reference {
    TableState s;
    int side = 1;

    explicit Reference(const OpenDeal& deal) {
        s.TrumpSuit = std::string(1, static_cast<char>(suitLetterOf(deal.trumpSuit) - 'a' + 'A'));
        s.TrumpLetter = s.TrumpSuit;
        s.OffJackSuit = std::string(1, partnerSuitLetter(suitLetterOf(deal.trumpSuit)));
        if (deal.bidder != 0) {
            s.BidWinner = deal.bidder;
            s.Bids[deal.bidder] = std::to_string(deal.bid);
        }
        for (int t = 1; t <= 2; ++t) {
            for (CardSet won = deal.wonBy[t]; won; won &= won - 1) {
                s.WinPlays[t].append(codeOfCard(lowestCard(won)));
            }
        }
        side = teamOf(deal.toPlay);
    }

    int value(CardSet hands[5], std::vector<int>& trick, int leader) {
        if (trick.size() == 4) {
            s.PlayPile.clear();
            for (const int card : trick) s.PlayPile.append(codeOfCard(card));
            s.LeadPlayer = leader;
            TableState probe = s;
            const int winner = (leader - 1 + winningPosition(probe)) % 4 + 1;
            const int team = teamOf(winner);
            StringList& won = s.WinPlays[team];
            const int before = won.count();
            for (const int card : trick) won.append(codeOfCard(card));
            std::vector<int> next;
            const int result = (hands[1] | hands[2] | hands[3] | hands[4]) == 0
                                   ? finalScore()
                                   : value(hands, next, winner);
            while (won.count() > before) won.removeAt(won.count() - 1);
            return result;
        }
        const int player = (leader - 1 + static_cast<int>(trick.size())) % 4 + 1;
        StringList hand;
        for (CardSet rest = hands[player]; rest; rest &= rest - 1) {
            hand.append(codeOfCard(lowestCard(rest)));
        }
        const std::string led = trick.empty() ? "" : codeOfCard(trick.front());
        const bool maximise = teamOf(player) == side;
        int best = maximise ? -1000 : 1000;
        for (const auto& code : hand) {
            if (!followsSuitRule(s, led, hand, code)) continue;
            const int card = cardOfCode(code);
            hands[player] &= ~bitOf(card);
            trick.push_back(card);
            const int v = value(hands, trick, leader);
            trick.pop_back();
            hands[player] |= bitOf(card);
            best = maximise ? std::max(best, v) : std::min(best, v);
        }
        return best;
    }

    int finalScore() {
        TableState end = s;
        for (int t = 1; t <= 2; ++t) {
            int game = 0;
            for (const auto& code : end.WinPlays[t]) game += gameValue(code);
            end.GameWins[t] = std::to_string(game);
        }
        scoreHandPoints(end);
        const int mine = numberOf(end.Score[side].at(0));
        const int theirs = numberOf(end.Score[3 - side].at(0));
        return mine - theirs;
    }
};

OpenDeal randomEnding(SeededRandom& random) {
    OpenDeal deal;
    deal.trumpSuit = randomWhole(random, 4);
    std::vector<int> deck;
    for (int card = 0; card < 52; ++card) deck.push_back(card);
    for (std::size_t i = deck.size() - 1; i > 0; --i) {
        std::swap(deck[i],
                  deck[static_cast<std::size_t>(randomWhole(random, static_cast<int>(i) + 1) - 1)]);
    }
    std::size_t next = 0;
    const int tricksLeft = randomWhole(random, 3);
    const int leader = randomWhole(random, 4);
    const int inTrick = randomWhole(random, 4) - 1;
    deal.current.leader = inTrick > 0 ? leader : 0;
    for (int k = 0; k < inTrick; ++k) deal.current.cards.push_back(deck[next++]);
    for (int k = 0; k < 4; ++k) {
        const int player = (leader - 1 + k) % 4 + 1;
        const int held = tricksLeft - (k < inTrick ? 1 : 0);
        for (int i = 0; i < held; ++i) deal.hands[player] |= bitOf(deck[next++]);
    }
    deal.toPlay = (leader - 1 + inTrick) % 4 + 1;
    const int wonBefore = 4 * randomWhole(random, 3) - 4;
    for (int i = 0; i < wonBefore; ++i) {
        const int team = (i / 4) % 2 + 1;
        deal.wonBy[team] |= bitOf(deck[next]);
        deal.gamePoints[team] += gameValueOfCard(deck[next++]);
    }
    deal.bidder = randomWhole(random, 4);
    deal.bid = randomWhole(random, 4) + 1;
    return deal;
}

std::string describe(const OpenDeal& deal) {
    const auto codes = [](CardSet set) {
        std::string text;
        for (; set; set &= set - 1) text += " " + codeOfCard(lowestCard(set));
        return text;
    };
    std::string text = "; trump suit " + std::to_string(deal.trumpSuit);
    for (int p = 1; p <= 4; ++p) text += "; player " + std::to_string(p) + codes(deal.hands[p]);
    text += "; trick led by " + std::to_string(deal.current.leader) + ":";
    for (const int card : deal.current.cards) text += " " + codeOfCard(card);
    for (int t = 1; t <= 2; ++t)
        text += "; won by team " + std::to_string(t) + codes(deal.wonBy[t]);
    return text + "; bid " + std::to_string(deal.bid) + " by player " +
           std::to_string(deal.bidder) + "; player " + std::to_string(deal.toPlay) + " to play";
}

TEST(OpenSolver, AgreesWithPlainMinimaxOverTheGameRules) {
    SeededRandom random(2024);
    OpenSolver solver;
    for (int i = 0; i < 300; ++i) {
        const OpenDeal deal = randomEnding(random);
        Reference reference(deal);
        for (const CardValue& v : solver.valueEachCard(deal)) {
            CardSet hands[5];
            std::copy(std::begin(deal.hands), std::end(deal.hands), std::begin(hands));
            hands[deal.toPlay] &= ~bitOf(v.card);
            std::vector<int> trick = deal.current.cards;
            trick.push_back(v.card);
            const int leader = deal.current.cards.empty() ? deal.toPlay : deal.current.leader;
            EXPECT_EQ(v.value, reference.value(hands, trick, leader))
                << "ending " << i << ", card " << codeOfCard(v.card) << describe(deal);
        }
    }
}

}  // namespace
}  // namespace varnel::expert
