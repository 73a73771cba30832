#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/expert/decision_record.h"

namespace varnel::expert {

// A choice that gives up less than this many points on average is as good as the expert's.
inline constexpr double kWorthMentioning = 0.1;

// One of the person's decisions as the review tells it: what the person chose, what the
// expert chooses knowing what the person knew, and what the person's choice cost.
struct ReviewedDecision {
    DecisionKind kind = DecisionKind::Card;
    int trick = 0;             // a card's trick, 1..6
    std::string choice;        // the person's: "2♥", "3" (a bid; "pass"), "Hearts"
    std::string expertChoice;  // the expert's, in the same words
    // The points the person's choice scores less on average than the expert's (the person's
    // team's score less the other team's); none when the expert did not weigh the choice,
    // and none for the only card the person could play.
    std::optional<double> cost;
    // "Trick 3: you played 2♥; the expert plays 7♣; cost 1.4 points", "… Well played"; a
    // costly choice goes on with its reason, in sentences ("Your 2♥ went to a trick the other
    // team took. Over the deals that fit what you had seen, …"). A dealer held to a bid of 2
    // is told so.
    std::string text;
    // What the table showed at the decision, a line each: the bids so far or the trick's
    // cards, the person's cards, and every other hand when all were on show.
    std::vector<std::string> seen;

    bool costly() const { return cost && *cost >= kWorthMentioning; }
};

struct HandReview {
    std::string contract;  // "You bid 5 and named Hearts."
    std::vector<ReviewedDecision> decisions;
};

// The review of the decision at `index` of the record. The expert reads what the person had
// seen at that decision and nothing more; its sampled deals come from a source seeded by
// `seed` and the index, so that a record is always reviewed alike. Another seat's cards are
// named only when the record says every hand was on show.
ReviewedDecision reviewDecision(const DecisionRecord& record, std::size_t index,
                                std::uint64_t seed = 1);

// The review of every decision of the record, in the order made.
HandReview reviewHand(const DecisionRecord& record, std::uint64_t seed = 1);

// The line that says who bid what and named which trump, from the record's first card.
std::string contractOf(const DecisionRecord& record);

}  // namespace varnel::expert
