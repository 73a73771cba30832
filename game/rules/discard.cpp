/*
 * Once a trump is selected, cuts every hand to that suit plus the off-jack, then redraws the hand
 * pictures, notes each kept count in List4 and writes the announcement texts. Each early return
 * comes before any change to the table.
 */
#include "game/rules/discard.h"

#include "game/base/cards.h"
#include "game/base/set_text.h"
#include "game/rules/bid_labels.h"
#include "game/rules/computer_turn.h"

namespace varnel {

DiscardOutcome discardHands(TableState& s) {
    if (s.ExitRequested) return DiscardOutcome::Closing;
    if (s.Option1 == 0) return DiscardOutcome::NoTrumpSelected;
    // drawCards empties List1, so a call after the draw cannot cut hands that have already been
    // refilled.
    if (s.List1.empty()) return DiscardOutcome::AlreadyDrawn;

    const char trump = suitLetterOf(s.Option1);
    s.OffJackSuit = std::string(1, partnerSuitLetter(trump));
    s.OffJackIndex = partnerSuitIndex(s.Option1);
    const ShortText offJack = offJackOf(trump);

    for (int p = 1; p <= kPlayers; ++p) {
        s.List2[p].keepOnly(
            [&](const ShortText& code) { return suitOf(code) == trump || code == offJack; });
    }

    for (int p = 1; p <= kPlayers; ++p) {
        const int k = s.List2[p].count();
        for (int j = 0; j < k && j < kHandSize; ++j) {
            if (personsSeat(s, p) || s.Check1)
                setText(s.Image1[handSlot(p, j)].picture, s.List2[p].at(j));
        }
        // Slots past the kept cards show the card back and stay visible only while all hands are
        // shown.
        for (int j = k; j < kHandSize; ++j) {
            PictureSlot& slot = s.Image1[handSlot(p, j)];
            setText(slot.picture, s.CardBack);
            slot.visible = s.Check1;
        }
    }

    for (int p = 1; p <= kPlayers; ++p) {
        std::string note = std::to_string(s.List2[p].count());
        // A "D" suffix goes only to the last bidder's note. Default is cleared afterwards, so the
        // mark applies to this hand alone.
        if (p == s.LastBidder && s.Default == "D") note += "D";
        s.List4[p].append(note);
    }
    s.Default.clear();

    const NumberText winner(lastPlayerWithABidLabel(s));
    const std::string trumpName = suitName(s.Option1);
    assignText(s.GameDisplay, "Player ", winner, " Bid ", trumpName);
    assignText(s.GameDetail[1], "Bidder # ", winner);
    assignText(s.GameDetail[2], "Trump = ", trumpName);
    s.shown.trumpPanel = false;
    return DiscardOutcome::Discarded;
}

}  // namespace varnel
