#include "game/rules/deal.h"

#include <array>
#include <bitset>
#include <cstdint>
#include <span>

#include "game/base/cards.h"
#include "game/base/set_text.h"
#include "game/rules/computer_turn.h"

namespace varnel {

void resetForNewHand(TableState& s) {
    s.shown.startButton = false;  // never shown again once the first hand has started
    s.TrumpPlay.clear();
    for (int i = 0; i < 16; ++i) s.TrumpPlay.append("");
    s.WinningHand = 0;
    s.HandOver = false;
    s.GameDetail[1].clear();
    s.GameDetail[2].clear();
    s.PlayPile.clear();
    s.LastWinHand.clear();
    s.PlayerFourDisplay.clear();
    s.GameDisplay.clear();
    s.shown.trumpPanel = false;
    for (int p = 1; p <= kPlayers; ++p) {
        s.Image1[trickSlot(p)].visible = false;
        s.Bids[p].clear();
    }
    s.Option1 = 0;
    for (int slot = 1; slot <= 24; ++slot) s.Image1[slot].visible = false;
    s.shown.resultPanel = false;
    s.WinPlays[1].clear();
    s.WinPlays[2].clear();
    for (int p = 1; p <= kPlayers; ++p) {
        s.List2[p].clear();
        s.List4[p].clear();
    }
    s.List1.clear();
}

void nextDealer(TableState& s) {
    for (int p = 1; p <= kPlayers; ++p) assignText(s.Command1[p], "Player ", NumberText(p));
    s.Deals += 1;
    if (Family<std::string, 1, 4>::contains(s.Deals)) s.Command1[s.Deals] = "DEALER";
    if (s.Deals >= 4) s.Deals = 0;
}

namespace {

// One deck number 1..52 of a uniform number. The value is at least 1, where truncation is
// the floor.
int deckNumberOf(double uniform) {
    const int drawn = static_cast<int>(52.0 * uniform + 1.0);
    return drawn > 52 ? 52 : drawn;
}

// The texts of the deck numbers 0..52 as List1 holds them, spelled once.
const std::array<ShortText, 53> kDeckNumbers = [] {
    std::array<ShortText, 53> texts{};
    for (int n = 0; n <= 52; ++n) texts[static_cast<std::size_t>(n)] = numberCode(n);
    return texts;
}();

}  // namespace

void shuffleDeck(TableState& s, RandomSource& random) {
    // The deck numbers the list holds already, so that a draw is tested with a look-up.
    std::bitset<53> held;
    for (const ShortText& entry : s.List1) {
        const int n = numberOf(entry);
        if (n >= 1 && n <= 52 && entry == kDeckNumbers[static_cast<std::size_t>(n)]) {
            held.set(static_cast<std::size_t>(n));
        }
    }
    // Deck numbers are drawn until 51 that the list does not hold yet have been added; the
    // last of them stays in DrawnCard.
    for (int added = 0; added < 51;) {
        const auto drawn = static_cast<std::size_t>(deckNumberOf(random.uniform()));
        if (held.test(drawn)) continue;
        held.set(drawn);
        s.List1.append(kDeckNumbers[drawn]);
        s.DrawnCard = static_cast<int>(drawn);
        ++added;
    }
}

namespace {

int blockOfDealer(int dealer) { return (6 * dealer) % 24; }

// The hand entry shown in deck position `position` (0..23), and its player.
struct DeckPosition {
    int player;
    int entry;
};
DeckPosition positionOf(int position) { return {position / 6 + 1, position % 6}; }

}  // namespace

void fillHands(TableState& s) {
    int position = blockOfDealer(dealerByCaption(s));
    for (int n = 0; n < 24; ++n) {
        s.List2[positionOf(position).player].append(deckNumberCode(numberOf(s.List1.at(position))));
        position = (position + 1) % 24;
    }
}

int deliveryFirstPosition(int dealer, int delivery) {
    const int block = (blockOfDealer(dealer) + 6 * (delivery % 4)) % 24;
    const int offset = 2 * (delivery / 4);
    return block + offset;
}

void showDelivery(TableState& s, int dealer, int delivery) {
    const int first = deliveryFirstPosition(dealer, delivery);
    for (int position = first; position <= first + 1; ++position) {
        const auto [player, entry] = positionOf(position);
        PictureSlot& slot = s.Image1[position + 1];
        slot.visible = true;
        const ShortText& code = s.List2[player].at(entry);
        if ((personsSeat(s, player) || s.Check1) && !code.empty()) setText(slot.picture, code);
    }
}

bool removeDealtCards(TableState& s) {
    if (s.List1.count() <= 50) return false;
    // Removing entry 0 twenty-four times leaves entries 24 onwards: taken in one step.
    s.List1.removeFirst(24);
    return true;
}

void dealCardsAtOnce(TableState& s) {
    fillHands(s);
    const int dealer = dealerByCaption(s);
    for (int delivery = 0; delivery < kDeliveries; ++delivery) showDelivery(s, dealer, delivery);
    removeDealtCards(s);
}

void drawCards(TableState& s) {
    for (int p = 1; p <= kPlayers; ++p) {
        const int kept = s.List2[p].count();
        if (kept >= kHandSize) continue;
        const int base = 6 * (p - 1);
        // First the card at the player's own block start, then the positions after the kept
        // count: the draw depends only on the player and the number kept.
        std::array<int, kHandSize> positions{base};
        std::size_t count = 1;
        for (int position = base + kept + 1; position <= base + 5; ++position) {
            positions[count++] = position;
        }
        int j = 0;
        for (const int position : std::span(positions.data(), count)) {
            const ShortText code = deckNumberCode(numberOf(s.List1.at(position)));
            if (code.empty()) continue;  // a short stock has nothing at this position
            s.List2[p].append(code);
            PictureSlot& slot = s.Image1[handSlot(p, kept + j)];
            slot.visible = true;
            if (personsSeat(s, p) || s.Check1) setText(slot.picture, code);
            ++j;
        }
    }
    s.AllCards.clear();
    for (int p = 1; p <= kPlayers; ++p) {
        for (int k = 0; k < kHandSize; ++k) s.AllCards.append(s.List2[p].at(k));
    }
    s.List1.clear();
}

}  // namespace varnel
