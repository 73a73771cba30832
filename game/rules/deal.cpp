#include "game/rules/deal.h"

#include <array>
#include <cstdint>
#include <span>

#include "game/base/cards.h"
#include "game/base/set_text.h"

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

// Hands the source's numbers to `take` for as long as it returns true.
template <class Take>
void drawWhile(RandomSource& random, Take take) {
    while (take(random.uniform())) {
    }
}
template <class Take>
void drawWhile(SeededRandom& random, Take take) {
    random.drawWhile(take);
}

// The texts of the deck numbers 0..52 as List1 holds them, spelled once.
const std::array<ShortText, 53> kDeckNumbers = [] {
    std::array<ShortText, 53> texts{};
    for (int n = 0; n <= 52; ++n) texts[static_cast<std::size_t>(n)] = numberCode(n);
    return texts;
}();

template <class Random>
void shuffleWith(TableState& s, Random& random) {
    // The numbers already in List1, kept as bits: each draw's test against the list (its
    // entries up to and including the count) is a look-up instead of a scan.
    std::uint64_t inArray = 0;
    for (const ShortText& entry : s.List1) {
        const int n = numberOf(entry);
        if (n >= 1 && n <= 52 && entry == kDeckNumbers[static_cast<std::size_t>(n)]) {
            inArray |= std::uint64_t{1} << n;
        }
    }
    // Every draw is tested once and a number not yet in the list is taken: the first 51 such
    // in the order drawn, the last of them left in DrawnCard as drawing into it leaves it.
    // Which draws are taken is random, so the loop takes each without a branch on it: the
    // number is written at the next place either way and the place moves on only for a new
    // one.
    std::array<std::size_t, 52> taken{};
    std::size_t count = 0;
    drawWhile(random, [&](double uniform) {
        const auto drawn = static_cast<std::size_t>(deckNumberOf(uniform));
        taken[count] = drawn;
        count += ((inArray >> drawn) & 1) ^ 1;
        inArray |= std::uint64_t{1} << drawn;
        return count < 51;
    });
    for (std::size_t n = 0; n < 51; ++n) s.List1.append(kDeckNumbers[taken[n]]);
    s.DrawnCard = static_cast<int>(taken[50]);
}

}  // namespace

void shuffleDeck(TableState& s, RandomSource& random) {
    // The game's own source is drawn from directly, without a virtual call for each of the
    // two hundred or so draws of a shuffle.
    if (auto* seeded = dynamic_cast<SeededRandom*>(&random)) {
        shuffleWith(s, *seeded);
    } else {
        shuffleWith(s, random);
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
        if ((player == 4 || s.Check1) && !code.empty()) setText(slot.picture, code);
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
            if (p == 4 || s.Check1) setText(slot.picture, code);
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
