#include "game/rules/play_card.h"

#include "game/base/cards.h"
#include "game/base/set_text.h"

namespace varnel {
namespace {

// Passes of the search for a hand picture to hide.
constexpr int kHidePasses = 100;

// Hides each of the player's six hand slots (after `base`) whose card in AllCards is `code`.
void hideSlotsShowing(TableState& s, int base, const ShortText& code) {
    const StringList& all = s.AllCards;
    if (base >= 0 && base + kHandSize <= all.count()) {
        // AllCards holds a card for every slot, as it does from the draw on: read in place.
        const auto cards = all.begin() + base;
        for (int k = 0; k < kHandSize; ++k) {
            if (cards[k] == code) s.Image1[base + k + 1].visible = false;
        }
        return;
    }
    for (int k = 0; k < kHandSize; ++k) {
        if (all.at(base + k) == code) s.Image1[base + k + 1].visible = false;
    }
}

}  // namespace

ShortText playFromHand(TableState& s, int p, int position, RandomSource& random) {
    StringList& hand = s.List2[p];
    const ShortText code = hand.at(position);

    PictureSlot& trickPicture = s.Image1[trickSlot(p)];
    setText(trickPicture.picture, code);
    trickPicture.visible = true;
    s.PlayPile.append(code);
    hand.removeAt(position);

    const int base = handSlot(p, 0) - 1;
    for (int pass = 1;; ++pass) {
        const int r = randomWhole(random, kHandSize);
        if (pass >= kHidePasses) break;
        if (s.Check1) {
            hideSlotsShowing(s, base, code);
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
