#include "net/seat_view.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "game/base/cards.h"
#include "game/base/random_source.h"
#include "game/flow/headless_host.h"
#include "game/flow/table.h"
#include "game/json/table_json.h"
#include "tests/net/json_texts.h"

namespace varnel::net {
namespace {

// The cards played so far in the hand, which every seat has seen.
class PlayedCards final : public FlowObserver {
public:
    void onDeal(int, int, const TableState&) override { played.clear(); }
    void onPlay(int, std::string_view card, int, bool) override { played.emplace(card); }
    std::set<std::string> played;
};

// Demo hands with every hand's cards face up on the table (Show All Cards): at each step of
// the play, the view of each seat names no card that seat has not seen, neither in its own
// hand nor played, and still shows its own hand, the trick and the scores as they stand.
TEST(SeatView, NamesNoCardTheSeatHasNotSeen) {
    HeadlessHost host;
    Table table(host, std::make_unique<SeededRandom>(7));
    host.attach(table);
    PlayedCards played;
    table.setObserver(&played);
    table.programStart();
    table.showAllCards();
    table.gameDemo();

    std::set<std::string> ownSeen[5];
    int dealsSeen = 0, lastDealer = -1, steps = 0;
    while (dealsSeen < 6 && steps < 20000 && host.fireNextAlarm()) {
        ++steps;
        const TableState& s = table.state();
        if (played.played.empty() && s.DealerPlayer != lastDealer) {
            lastDealer = s.DealerPlayer;
            ++dealsSeen;
            for (auto& seen : ownSeen) seen.clear();
        }
        for (int seat = 1; seat <= kPlayers; ++seat) {
            for (const ShortText& code : s.List2[seat])
                ownSeen[seat].insert(std::string(code.view()));
            const TableState view = viewForSeat(s, seat);
            const std::set<std::string> texts = testing::textsOf(toJson(view));
            for (int deck = 1; deck <= 52; ++deck) {
                const std::string card = deckNumberToCode(deck);
                if (ownSeen[seat].count(card) || played.played.count(card)) continue;
                ASSERT_EQ(texts.count(card), 0u)
                    << "seat " << seat << " is shown " << card << " at step " << steps;
            }
            ASSERT_EQ(view.List2[seat], s.List2[seat]);
            ASSERT_EQ(view.PlayPile, s.PlayPile);
            ASSERT_EQ(view.ScoreTotal, s.ScoreTotal);
            for (int other = 1; other <= kPlayers; ++other) {
                if (other != seat) {
                    ASSERT_TRUE(view.List2[other].empty());
                }
            }
        }
    }
    EXPECT_GE(dealsSeen, 6) << "the demo did not get through its hands in " << steps << " steps";
}

// The other hands' picture slots keep whether they show, with the card back on them; the
// seat's own slots and the trick's show what the table shows, and a slot not on show holds
// the back (it may still hold a card of an earlier hand).
TEST(SeatView, OtherHandsShowTheirBacks) {
    TableState s;
    s.CardBack = "g";
    for (int slot = 1; slot <= 28; ++slot) {
        s.Image1[slot] = {slot % 5 != 0, ShortText(deckNumberToCode(slot))};
    }
    const TableState view = viewForSeat(s, 2);
    for (int slot = 1; slot <= 28; ++slot) {
        const bool own = slot >= 7 && slot <= 12;
        const bool trick = slot >= 25;
        EXPECT_EQ(view.Image1[slot].visible, s.Image1[slot].visible) << slot;
        const bool face = (own || trick) && s.Image1[slot].visible;
        EXPECT_EQ(view.Image1[slot].picture, face ? s.Image1[slot].picture : ShortText("g"))
            << slot;
    }
}

// A computer bidder's suit is set as it bids; the seats learn it only when trump is named.
TEST(SeatView, TrumpShowsOnlyOnceNamed) {
    TableState s;
    s.Option1 = 3;
    EXPECT_EQ(viewForSeat(s, 4).Option1, 0);
    s.TrumpSuit = "C";
    s.TrumpIndex = 3;
    EXPECT_EQ(viewForSeat(s, 4).Option1, 3);
    EXPECT_EQ(viewForSeat(s, 4).TrumpSuit, "C");
}

}  // namespace
}  // namespace varnel::net
