/*
 * Checks how PassesHeard tells, from what a client receives, which seats passed in the bidding.
 * Each case is a script of announcements, the seat's own sent bids and table views, fed to
 * PassesHeard in order. Its passed() flags are then shown as one character per seat.
 */
#include "net/passes_heard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace varnel::net {
namespace {

// One message to the client: an announcement, the seat's own bid sent, or a table (the high
// bidder and its bid, the seat to act; "0" tricks counted once the play has begun).
struct Step {
    enum Kind { Heard, Sent, Table } kind;
    std::string text;  // the announcement
    int seat = 0;      // Sent: the seat; Table: the high bidder, 0 for none
    int bid = 0;       // Sent, Table: the bid
    int toAct = 0;     // Table
    // With dealer 4, bidding runs from seat 1 to seat 4.
    int dealer = 4;    // Table
    bool playing = false;
};

Step heard(std::string text) { return {Step::Heard, std::move(text)}; }
Step sent(int seat, int bid) { return {Step::Sent, {}, seat, bid}; }
// The arguments run holder, bid, then seat to act, so table(1, 3, 2) shows seat 1 holding a bid of
// 3 with seat 2 to act.
Step table(int holder, int bid, int toAct, int dealer = 4, bool playing = false) {
    return {Step::Table, {}, holder, bid, toAct, dealer, playing};
}

std::string passesOf(const std::vector<Step>& steps) {
    PassesHeard passes;
    for (const Step& step : steps) {
        if (step.kind == Step::Heard) passes.heard(step.text);
        if (step.kind == Step::Sent) passes.sent(step.seat, step.bid);
        if (step.kind != Step::Table) continue;
        TableState view;
        // Dealer 4 leaves Deals at 0, and any other dealer is put there by number, so a step with
        // dealer 1 shows PassesHeard a new deal.
        view.Deals = step.dealer == 4 ? 0 : step.dealer;
        // Only the high bidder's entry in Bids is filled, as text; a holder of 0 leaves Bids
        // empty.
        if (step.seat != 0) view.Bids[step.seat] = std::to_string(step.bid);
        // A "0" in GameWins[1] is how a view shows that play has begun.
        if (step.playing) view.GameWins[1] = "0";
        passes.seen(view, step.toAct);
    }
    std::string shown;
    // Seats 1 to 4 in turn, 'P' for passed, so "-PP-" means seats 2 and 3 passed.
    for (const bool passed : passes.passed()) shown += passed ? 'P' : '-';
    return shown;
}

// The dealer is seat 4 unless told: seats 1, 2, 3, 4 bid in that order.
TEST(PassesHeard, APassIsToldFromWhatTheClientHears) {
    const struct {
        const char* what;
        std::vector<Step> steps;
        const char* passes;  // seats 1..4: "P" passed
    } cases[] = {
        {"a person's turn passes with no bid made", {table(0, 0, 1), table(0, 0, 2)}, "P---"},
        {"a computer's pass is announced",
         {table(0, 0, 1), heard("Player Number 1 Bids Pass"), table(0, 0, 1)},
         "P---"},
        {"an announced bid is no pass",
         {table(0, 0, 1), heard("Player Number 1 Bids 3"), table(1, 3, 1), table(1, 3, 2)},
         "----"},
        {"a seat that bid and was outbid did not pass",
         {table(0, 0, 1), table(1, 2, 2), heard("Player Number 2 Bids 3"), table(2, 3, 2)},
         "----"},
        {"a turn gone by while an earlier seat holds the high bid passed",
         {table(0, 0, 1), table(1, 3, 2), table(1, 3, 3), table(1, 3, 4)},
         "-PP-"},
        {"outbid by the next seat beyond one step: no telling",
         {table(0, 0, 1), heard("Player Number 2 Bids 4"), table(2, 4, 2)},
         "----"},
        {"outbid by the next seat by the least bid: a pass",
         {table(1, 2, 2), heard("Player Number 3 Bids 3"), table(3, 3, 3)},
         "-P--"},
        {"the seat's own pass as sent", {table(0, 0, 1), sent(1, 0), table(2, 4, 2)}, "P---"},
        {"the round over: the seats after the high bidder passed",
         {table(0, 0, 1), table(1, 3, 2), table(1, 3, 0)},
         "-PPP"},
        {"the high bidder named to act in the round is not the end of it",
         {table(0, 0, 1), heard("Player Number 1 Bids 2"), table(1, 2, 1)},
         "----"},
        {"the high bidder naming trump after the round",
         {table(0, 0, 1), table(1, 2, 2), table(1, 2, 3), table(1, 2, 4), table(1, 2, 1)},
         "-PPP"},
        {"the play begins: forgotten",
         {table(0, 0, 1), table(0, 0, 2), table(2, 2, 0, 4, true)},
         "----"},
        {"the next deal: forgotten, an announcement with it kept",
         {table(0, 0, 1), table(0, 0, 2), heard("Player Number 2 Bids Pass"), table(0, 0, 2, 1)},
         "-P--"},
    };
    // For example, seat 1 holds 3 while the turn moves to seats 2, 3 and 4. Seats 2 and 3 are then
    // marked passed, but not seat 4, whose turn has only just come. In another case, seat 1 holds
    // 2 and seat 3 announces 3, the least bid above it. That shows seat 2 passed in between.
    for (const auto& c : cases) EXPECT_EQ(passesOf(c.steps), c.passes) << c.what;
}

}  // namespace
}  // namespace varnel::net
