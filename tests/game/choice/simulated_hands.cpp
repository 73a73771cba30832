/*
 * Drives whole hands with the computer in every seat so that tests can watch each card-choice
 * call. Play starts from a random first dealer, and each hand runs through a reset, the deal,
 * bidding, the discard and draw, trump and leader setup, and then a trick loop. Each turn splits
 * the hand by suit, snapshots the table, runs the chooser and passes the before and after tables,
 * the chooser and its result to the callback. When nothing is played, a simple follow-suit play
 * stands in so the hand can go on.
 */
#include "simulated_hands.h"

#include "cards.h"
#include "choice/facts.h"
#include "deal.h"
#include "discard.h"
#include "hand_valuation.h"
#include "suit_split.h"
#include "trick.h"

namespace varnel::testing {
namespace {

// Asks each seat's valuation in turn from the dealer's left, with the dealer last, and keeps a bid
// only if it beats the best so far, so a tie goes to the earlier seat. For example, dealer 2 asks
// seats 3, 4, 1, 2.
void bidAndNameTrump(TableState& s) {
    const int dealer = dealerByCaption(s);
    int bidder = 0;
    int high = 0;
    int suit = 0;
    for (int k = 1; k <= kPlayers; ++k) {
        const int p = (dealer + k - 1) % kPlayers + 1;
        const HandValue value = valueHand(s, p, high);
        if (value.bid > high) {
            high = value.bid;
            bidder = p;
            suit = value.suit;
        }
    }
    // If no bid rose above 0, the dealer is stuck at 2 in the suit trumpLadder gives.
    if (bidder == 0) {
        bidder = dealer;
        high = 2;
        suit = trumpLadder(s, dealer);
    }
    s.Bids[bidder] = std::to_string(high);
    s.Option1 = suit;
    s.LastBidder = dealer;
}

// The trick loop's play for a seat whose card choice played nothing.
void fallbackPlay(TableState& s, RandomSource& random) {
    const int p = s.CurrentPlayer;
    StringList& hand = s.List2[p];
    const char trump = choiceTrumpLetter(s);
    const std::string offJack = choiceOffJack(s);
    char led = '\0';
    // An off-jack led counts as a trump lead.
    if (!s.PlayPile.empty()) led = s.PlayPile.at(0) == offJack ? trump : suitOf(s.PlayPile.at(0));
    int chosen = -1;
    int offJackAt = -1;
    for (int k = 0; k < hand.count(); ++k) {
        if (hand.at(k) == offJack) offJackAt = k;
        // Each later match overwrites the earlier one, so the last card of the led suit in hand
        // order is chosen.
        if (suitOf(hand.at(k)) == led) chosen = k;
    }
    // Void in the trump letter but holding the off-jack: the off-jack is the trump to play.
    if (chosen < 0 && offJackAt >= 0 && led == trump) chosen = offJackAt;
    // When leading, or when void with no off-jack to play, any card is picked at random.
    if (chosen < 0 || s.PlayPile.empty()) chosen = randomWhole(random, hand.count()) - 1;
    s.PlayPile.append(hand.at(chosen));
    hand.removeAt(chosen);
}

}  // namespace

bool followsSuit(const TableState& before, const std::string& card) {
    // The leader has nothing to follow.
    if (before.PlayPile.empty()) return true;
    const char trump = choiceTrumpLetter(before);
    const std::string offJack = choiceOffJack(before);
    const std::string_view first = before.PlayPile.at(0);
    const char led = first == offJack ? trump : suitOf(first);
    bool holdsLed = false;
    for (std::string_view code : before.List2[before.CurrentPlayer]) {
        // The off-jack does not count as a card of its printed suit. With hearts trump, 9d led and
        // a hand of 11d and 4s, the player holds no diamond and may play anything.
        if (suitOf(code) == led && code != offJack) holdsLed = true;
    }
    return !holdsLed || suitOf(card) == led || suitOf(card) == trump || card == offJack;
}

void playSimulatedHands(int hands, std::uint64_t seed,
                        const std::function<void(const Decision&)>& onDecision) {
    SeededRandom random(seed);
    TableState s;
    s.DemoMode = true;
    s.Check1 = true;
    // The first dealer is random; Deals 0 stands for player 4.
    s.Deals = randomWhole(random, 4) - 1;
    for (int hand = 0; hand < hands; ++hand) {
        resetForNewHand(s);
        nextDealer(s);
        shuffleDeck(s, random);
        dealCardsAtOnce(s);
        bidAndNameTrump(s);
        discardHands(s);
        drawCards(s);

        s.TrumpPlayed[1].clear();
        s.TrumpPlayed[2].clear();
        s.TrumpPlayed[3].clear();
        s.TrumpPlayed[4] = "14";
        s.GameWins[1] = "0";
        s.GameWins[2] = "0";
        s.TrumpSuit = suitName(s.Option1).substr(0, 1);
        s.BidWinner = bidWinnerByLabel(s);
        s.DealerPlayer = dealerByCaption(s);
        s.LedSuitIndex = 0;
        // The seat left of the dealer leads: dealer 4 gives 4 % 4 + 1 = 1.
        const int leader = s.DealerPlayer % kPlayers + 1;
        s.LeadPlayer = s.CurrentPlayer = leader;
        // A leading player 1 is stored as 0, and after each trick a winner of 0 is read back as
        // player 1.
        s.WinningHand = leader == 1 ? 0 : leader;

        // The loop ends when the hand is marked over or player 1 has no cards left.
        while (!s.HandOver && !s.List2[1].empty()) {
            // The split runs before the snapshot, so before already holds the split hand.
            splitHandBySuit(s);
            const TableState before = s;
            CardChooser chooser(s, random);
            const CardChoice choice = chooser.run();
            onDecision({before, s, chooser, choice});
            if (!choice.played) fallbackPlay(s, random);

            // Once four cards are down, the trick is resolved and its winner leads the next one.
            if (s.PlayPile.count() == kPlayers) {
                resolveTrickWithoutPauses(s);
                if (s.WinningHand == 0) s.WinningHand = 1;
                s.LeadPlayer = s.CurrentPlayer = s.WinningHand;
            } else {
                s.CurrentPlayer = nextPlayer(s.CurrentPlayer);
            }
        }
    }
}

}  // namespace varnel::testing
