/*
 * Picks one index in the player's hand, moves that card into the trick slot and PlayPile, then
 * hides one of the player's hand pictures.
 */
#include "game/rules/fallback_play.h"

#include "game/base/cards.h"
#include "game/rules/person_play.h"

namespace varnel {

std::string playFallbackCard(TableState& s, int p, RandomSource& random) {
    StringList& hand = s.List2[p];
    const char trump = playTrumpLetter(s);
    const std::string offJack = "11" + s.OffJackSuit;
    std::string_view led = s.PlayPile.at(0);
    const char ledSuit = led.empty() ? '\0' : effectiveSuit(s, led);

    int choice = -1;
    int offJackAt = -1;
    for (int k = 0; k < hand.count(); ++k) {
        if (hand.at(k) == offJack) offJackAt = k;
        // Later matches overwrite earlier ones, so the last led-suit card in hand order wins.
        if (ledSuit != '\0' && suitOf(hand.at(k)) == ledSuit) choice = k;
    }
    if (choice < 0 && offJackAt >= 0 && ledSuit == trump && trump != '\0') choice = offJackAt;
    // On an empty pile this leads a random card; randomWhole's 1..count is shifted to an index.
    if ((choice < 0 || led.empty()) && !hand.empty())
        choice = randomWhole(random, hand.count()) - 1;
    if (choice < 0) return "";

    const std::string card(hand.at(choice).view());
    s.Image1[trickSlot(p)] = {true, card};
    s.PlayPile.append(card);
    hand.removeAt(choice);

    if (!s.Check1) {
        // Makes up to 99 random slot picks and hides the first visible slot hit; if none is hit,
        // nothing changes.
        for (int draw = 0; draw < 99; ++draw) {
            PictureSlot& slot = s.Image1[handSlot(p, randomWhole(random, 6) - 1)];
            if (slot.visible) {
                slot.visible = false;
                break;
            }
        }
    }
    return card;
}

}  // namespace varnel
