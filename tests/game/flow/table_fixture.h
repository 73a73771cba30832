#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/base/cards.h"
#include "game/base/random_source.h"
#include "game/flow/headless_host.h"
#include "game/flow/table.h"
#include "game/rules/person_play.h"

namespace varnel::testing {

// Deck number of a card code (the inverse of deckNumberToCode).
inline int deckNumberOf(const std::string& code) {
    const int rank = rankOf(code);
    switch (suitOf(code)) {
        case 'h': return rank - 1;
        case 'd': return rank + 12;
        case 's': return rank + 25;
        case 'c': return rank + 38;
        default: return 0;
    }
}

// Deals for stackedDeck, players 1 to 4 in turn.
// With dealer 3 the person bids first and leads; the computers hold nothing to bid on and
// the person six hearts.
inline const std::vector<std::string> kPersonsHearts = {
    "2c",  "3c",  "4s",  "5d",  "6c",  "7s",  // player 1
    "2s",  "3s",  "4c",  "5s",  "6d",  "7c",  // player 2
    "2d",  "3d",  "4d",  "5c",  "6s",  "8c",  // player 3
    "14h", "13h", "12h", "11h", "10h", "9h",  // player 4
};
// Nobody holds anything worth a bid (with dealer 4 the person bids last).
inline const std::vector<std::string> kNothingToBid = {
    "2c", "3c", "4s", "5d", "6c", "7s",  // player 1
    "2s", "3s", "4c", "5s", "6d", "7c",  // player 2
    "2d", "3d", "4d", "5c", "6s", "8c",  // player 3
    "2h", "3h", "4h", "5h", "7d", "8d",  // player 4
};

// A random source that first replays a script of whole numbers (each the value a draw of
// 1..n should give), then falls back to a seeded generator.
class StackedRandom final : public RandomSource {
public:
    StackedRandom() : rest_(1) {}
    // The next draw of randomWhole(n) gives k; a deck number draw (n = 52) gives k too.
    void then(int k, int n) { script_.push_back((k - 0.5) / n); }
    double uniform() override {
        if (next_ < script_.size()) return script_[next_++];
        return rest_.uniform();
    }

private:
    std::vector<double> script_;
    std::size_t next_ = 0;
    SeededRandom rest_;
};

// The dealer of the first hand and the 24 dealt cards, players 1 to 4 in turn; the stock
// follows with the remaining cards in deck-number order.
inline std::unique_ptr<StackedRandom> stackedDeck(int firstDealer,
                                                  const std::vector<std::string>& hands) {
    auto random = std::make_unique<StackedRandom>();
    // Program start draws the player before the first dealer (1..4, 4 stored as 0).
    random->then(firstDealer == 1 ? 4 : firstDealer - 1, 4);
    std::vector<bool> used(53, false);
    for (const std::string& code : hands) {
        random->then(deckNumberOf(code), 52);
        used[static_cast<std::size_t>(deckNumberOf(code))] = true;
    }
    for (int n = 1; n <= 52; ++n) {
        if (!used[static_cast<std::size_t>(n)]) random->then(n, 52);
    }
    return random;
}

// Keeps what the flow reports, for tests that look at the course of a hand.
struct Recorder final : FlowObserver {
    struct Trick {
        int leader;
        StringList cards;
        int winner;
    };
    std::vector<int> bidders;
    std::vector<std::pair<int, std::string>> plays;  // player, card
    std::vector<Trick> tricks;
    int deals = 0;
    int scores = 0;
    void onDeal(int, int, const TableState&) override { ++deals; }
    void onBid(int player, int) override { bidders.push_back(player); }
    void onPlay(int player, std::string_view card, int, bool) override {
        plays.emplace_back(player, card);
    }
    void onTrick(int leader, const StringList& cards, int winner) override {
        tricks.push_back({leader, cards, winner});
    }
    void onScore(const TableState&) override { ++scores; }
};

struct TableFixture {
    explicit TableFixture(std::unique_ptr<RandomSource> random = std::make_unique<SeededRandom>(1),
                          double startTime = 0.0)
        : host(startTime), table(host, std::move(random)) {
        host.attach(table);
        table.setObserver(&recorder);
        table.programStart();
    }

    TableState& s() { return table.state(); }

    // Lets time pass in small steps until `stop` holds, a message box opens, the program
    // ends or no hand is running.
    void runUntil(const std::function<bool()>& stop) {
        for (int guard = 0; guard < 100000 && !stop(); ++guard) {
            if (host.open || host.shutDownRequested || !table.handRunning()) return;
            host.advance(0.05);
        }
    }

    // The person's turn has begun: the person is to play and the prompt asks for the card. (A
    // click in the pause before the prompt plays at once too, but the hand goes on only after
    // the pause.)
    bool personToPlay() const { return table.personToPlay() && table.state().shown.prompt; }

    // Clicks the first card of the person's hand that may be played.
    int playFirstAllowed() {
        for (int slot = 19; slot <= 24; ++slot) {
            if (personMayPlay(s(), slot)) {
                table.pictureClicked(slot);
                return slot;
            }
        }
        return 0;
    }

    // Answers every message box with Ok until none is open.
    void acknowledgeMessages() {
        while (host.open) host.answer(Answer::Ok);
    }

    Recorder recorder;
    HeadlessHost host;
    Table table;
};

}  // namespace varnel::testing
