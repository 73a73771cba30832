/*
 * Plays one card from player p's hand: its code goes to p's trick picture and the play pile and
 * leaves the hand, then one hand picture is hidden, either the ones showing that code when Check1
 * is set or a randomly chosen visible one.
 */
#include "play_card.h"

#include "cards.h"
#include "set_text.h"

namespace varnel {
namespace {

// Passes of the search for a hand picture to hide.
constexpr int kHidePasses = 100;

}  // namespace

ShortText playFromHand(TableState& s, int p, int position, RandomSource& random) {
    StringList& hand = s.List2[p];
    // Copied, since removeAt below shifts the hand.
    const ShortText code = hand.at(position);

    PictureSlot& trickPicture = s.Image1[trickSlot(p)];
    setText(trickPicture.picture, code);
    trickPicture.visible = true;
    s.PlayPile.append(code);
    hand.removeAt(position);

    const int base = handSlot(p, 0) - 1;
    for (int pass = 1;; ++pass) {
        // Drawn before every check, so each play uses at least one draw.
        const int r = randomWhole(random, kHandSize);
        // After 99 random tries with no visible picture found, nothing is hidden.
        if (pass >= kHidePasses) break;
        if (s.Check1) {
            for (int k = 0; k < kHandSize; ++k) {
                if (s.AllCards.at(base + k) == code) s.Image1[base + k + 1].visible = false;
            }
            break;
        }
        if (s.Image1[base + r].visible) {
            s.Image1[base + r].visible = false;
            break;
        }
    }
    return code;
}

}  // namespace varnel
