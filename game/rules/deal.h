#pragma once

#include "game/base/random_source.h"
#include "game/base/table_state.h"

namespace varnel {

// Start Game's resets of the table for a new hand (everything but the deal itself).
void resetForNewHand(TableState& state);

// Moves the deal on by one player and marks the new dealer's caption "DEALER".
void nextDealer(TableState& state);

// Fills List1 with the first 51 distinct deck numbers of the random sequence.
void shuffleDeck(TableState& state, RandomSource& random);

// Deals the 24 cards of List1 into the four hands (no pictures are shown yet).
void fillHands(TableState& state);

// The twelve deliveries of two cards that show the dealt hands, starting with the player
// after `dealer` and going three times around the table. Delivery n is 0..11.
constexpr int kDeliveries = 12;
int deliveryFirstPosition(int dealer, int delivery);
// Shows the two cards of delivery n: makes their slots visible and loads the faces the
// person may see (player 4's cards, or every card while all hands are shown).
void showDelivery(TableState& state, int dealer, int delivery);

// Removes the 24 dealt deck numbers from List1, leaving the 27 of the stock. Returns false
// (and removes nothing) when List1 holds 50 entries or fewer.
bool removeDealtCards(TableState& state);

// The whole deal without pauses: fill, twelve deliveries and the removal.
void dealCardsAtOnce(TableState& state);

// Fills every hand back to six from the stock, rebuilds AllCards and empties List1.
void drawCards(TableState& state);

}  // namespace varnel
