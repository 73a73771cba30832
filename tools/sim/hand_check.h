#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "game/base/table_state.h"
#include "game/flow/observer.h"

namespace varnel {

// Checks every hand of a running table against the rules of the game, from the flow's own
// events and the table state: the 24 dealt cards distinct, the bids in turn order and each
// above the last, the discard keeping exactly the trumps, every card played from the hand
// that held it and within the rule of following, each trick one card per player in turn
// order with the winner found independently, six tricks, the five points awarded to the
// team that took them, the score lines and totals equal to what the hands scored, and no
// hand dealt while another runs. The first violation is kept; later ones are ignored.
class HandCheck final : public FlowObserver {
public:
    void onDeal(int hand, int dealer, const TableState& state) override;
    void onBid(int player, int bid) override;
    void onTrump(int bidder, int bid, int suit, bool forced) override;
    void onDraw(const TableState& state) override;
    void onPlay(int player, std::string_view card, int rule, bool fallback) override;
    void onTrick(int leader, const StringList& cards, int winner) override;
    void onScore(const TableState& state) override;

    bool failed() const { return !violation_.empty(); }
    // What went wrong first, and in which hand (the flow's hand number).
    const std::string& violation() const { return violation_; }
    int violationHand() const { return violationHand_; }

private:
    using Cards = std::vector<std::string>;

    // Records the text `what` makes as the violation when there is none yet; returns `ok`.
    // The text is made only for a violation: the check runs after every event of every hand.
    template <class What>
    bool expect(bool ok, What&& what) {
        if (!ok && violation_.empty()) {
            violation_ = what();
            violationHand_ = hand_;
        }
        return ok;
    }
    // A trump for play: of the trump suit, or the off-jack.
    bool trump(std::string_view code) const;
    // The higher the stronger, within a trick led with `ledSuit`; 0 for a card that cannot win.
    int strength(std::string_view code, char ledSuit) const;

    std::string violation_;
    int violationHand_ = 0;

    // The hand in progress.
    bool inHand_ = false;
    int hand_ = 0;
    int dealer_ = 0;
    int bids_ = 0;
    int highBid_ = 0;
    int highBidder_ = 0;
    int bid_ = 0;
    int bidder_ = 0;
    char trump_ = '\0';
    std::string offJack_;
    std::array<Cards, 5> dealt_;  // by player 1..4
    std::array<Cards, 5> held_;   // after the draw, less the cards played
    Cards trick_;                 // this trick's cards in the order played
    int toPlay_ = 0;              // the seat whose card comes next
    int tricks_ = 0;
    int plays_ = 0;
    std::array<Cards, 3> won_;  // by team 1..2

    // The current game, across hands: each team's score lines so far.
    std::array<std::vector<int>, 3> lines_;
    bool seenAHand_ = false;
    std::array<long, 3> gamesWon_{};
};

}  // namespace varnel
