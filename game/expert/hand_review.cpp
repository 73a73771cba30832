/*
 * Builds a written review of one hand from a DecisionRecord: each bid, trump call and card the
 * person made is set beside the expert's choice and what it cost on average. reviewHand walks the
 * record in order and hands each decision to reviewDecision, which runs weighDecision on a thread
 * of its own. weighDecision dispatches by kind to reviewBid, reviewTrump or reviewCard, and each
 * asks the expert for advice about the table as it stood before the choice. Each reviewer fills a
 * ReviewedDecision with the choice, the expert's pick, the cost, a verdict line from verdict and
 * onAverage, and the "seen" lines. addOtherHands then appends the other seats' cards when the
 * record showed every hand.
 */
#include "game/expert/hand_review.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <future>

#include "game/base/cards.h"
#include "game/base/random_source.h"
#include "game/expert/deal_cards.h"
#include "game/expert/expert_bid.h"
#include "game/expert/expert_choice.h"
#include "game/expert/knowledge.h"

namespace varnel::expert {
namespace {

// The person's seat; seats 1 to 3 are the others, whose cards addOtherHands names.
constexpr int kPerson = 4;

// "Player 2", or "you" for the person.
std::string who(int player) {
    // The word is lower case so it reads mid-sentence; capitalised raises it where it opens one.
    return player == kPerson ? std::string("you") : "Player " + std::to_string(player);
}

// The text with its first letter in upper case: "You", "Player 2".
std::string capitalised(std::string text) {
    // Only an ASCII lower-case first byte changes, so "Player 2" and card symbols pass through as
    // they are.
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') {
        text[0] = static_cast<char>(text[0] - 'a' + 'A');
    }
    return text;
}

// "A♥ K♥ 2♥" of card codes.
std::string cardsText(const std::vector<std::string>& codes) {
    std::string text;
    for (const std::string& code : codes) {
        if (!text.empty()) text += ' ';
        text += cardName(code);
    }
    // An empty list reads "none" rather than leaving a gap in the sentence.
    return text.empty() ? std::string("none") : text;
}

// The cards player p still held at the table as it stood.
std::string heldText(const TableState& before, int p) {
    std::vector<std::string> codes;
    // Going through ownCardsInHandOrder drops the cards already played from List2, leaving only
    // what was still in hand.
    for (const int card : ownCardsInHandOrder(before, p)) codes.push_back(codeOfCard(card));
    return cardsText(codes);
}

// "Player 1 passed, Player 2 bid 3, you bid 4".
std::string biddingText(const std::vector<BidMade>& bids) {
    std::string text;
    for (const BidMade& made : bids) {
        if (!text.empty()) text += ", ";
        // A bid of 0 is a pass, so [{1,0},{2,3}] reads "Player 1 passed, Player 2 bid 3".
        text += who(made.player) +
                (made.bid == 0 ? std::string(" passed") : " bid " + std::to_string(made.bid));
    }
    return text;
}

// "1.4 points".
std::string pointsText(double points) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f points", points);
    return text;
}

// What the person's choice scored less on average than the expert's. A choice the means rate
// above the expert's own cost nothing.
double costOf(double expertsMean, double personsMean) {
    // Clamped at zero: an expert mean of 1.2 against the person's 1.5 gives 0, not -0.3.
    return std::max(0.0, expertsMean - personsMean);
}

// The review's line: the person's choice, the expert's, and the cost or "Well played".
// `yours` and `experts` are the two halves ("Trick 3: you played 2♥", "the expert plays 7♣");
// `alike` follows `yours` when the two choose the same.
std::string verdict(const std::string& yours, const std::string& experts, bool same,
                    const std::optional<double>& cost,
                    const std::string& alike = ", as the expert does") {
    // The same choice is praised whatever its cost, so cost is not consulted here.
    if (same) return yours + alike + ". Well played";
    // With no cost known, no verdict is given; both choices are simply named.
    if (!cost) return yours + "; " + experts;
    // A cost below kWorthMentioning (0.1), say 0.05, still counts as well played; 1.4 prints "cost
    // 1.4 points".
    if (*cost < kWorthMentioning) {
        return yours + "; " + experts + ", but yours does about as well. Well played";
    }
    return yours + "; " + experts + "; cost " + pointsText(*cost);
}

// The sentence every costly choice ends with: what the expert's figures say.
std::string onAverage(const std::string& experts, const std::string& yours, double cost) {
    return "Over the deals that fit what you had seen, " + experts + " scores " + pointsText(cost) +
           " more for your team on average than " + yours + ".";
}

// The person's trumps with `suit` as trump: how many, and the highest ("5 trumps, the J♥
// highest").
std::string trumpsText(const std::vector<std::string>& hand, int suit) {
    const char letter = suitLetterOf(suit);
    const ShortText offJack = offJackOf(letter);
    int count = 0;
    int bestOrder = 0;
    std::string best;
    for (const std::string& code : hand) {
        // The off-jack counts as trump even though its printed suit differs, so it must be tested
        // before the suit check.
        const bool off = offJack.view() == code;
        if (suitOf(code) != letter && !off) continue;
        ++count;
        const int rank = rankOf(code);
        // Plain cards rank at twice their rank, so 10 gives 20 and 12 gives 24; the off-jack at 22
        // and the jack at 23 fall between them.
        const int order = off ? 22 : rank == 11 ? 23 : rank * 2;  // the Jack, the off-jack, ...
        if (order > bestOrder) {
            bestOrder = order;
            best = cardName(code);
        }
    }
    // A count of 1 drops "highest": "1 trump, the J♥".
    if (count == 0) return "no trump";
    return std::to_string(count) + (count == 1 ? " trump, the " : " trumps, the ") + best +
           (count == 1 ? "" : " highest");
}

// The other seats' cards at the decision, when every hand was on show.
void addOtherHands(ReviewedDecision& r, const DecisionRecord& record, const TableState& before) {
    // Other seats' cards are named only when the record says every hand was on show.
    if (!record.allCardsShown) return;
    for (int p = 1; p < kPerson; ++p) {
        r.seen.push_back(who(p) + " held: " + heldText(before, p));
    }
}

ReviewedDecision reviewBid(const PersonsDecision& d, RandomSource& sampling) {
    ReviewedDecision r;
    r.kind = DecisionKind::Bid;
    r.choice = d.bid == 0 ? std::string("pass") : std::to_string(d.bid);
    // The expert sees the bidding only as the person did: the table before the decision and the
    // bids made so far.
    const BidAdvice advice = adviseBid(biddingViewOf(d.before, kPerson, d.bids), sampling);
    // The dealer facing nothing but passes who passes too is held to a bid of 2.
    const bool noBidBefore = d.bids.size() == static_cast<std::size_t>(kPlayers - 1) &&
                             std::all_of(d.bids.begin(), d.bids.end(),
                                         [](const BidMade& made) { return made.bid == 0; });
    // Three wordings: a bid, a pass held to 2 as dealer, or a plain pass.
    const std::string yours =
        d.bid != 0    ? "Bid: you bid " + r.choice
        : noBidBefore ? std::string(
                            "Bid: with no bid before you, you passed, and as the dealer "
                            "had to take the bid at 2")
                      : std::string("Bid: you passed");
    // With no advice, the text gives the person's choice alone; expertChoice and cost stay unset.
    if (advice.empty()) {
        r.text = yours;
    } else {
        const BidOption& best = advice.best();
        r.expertChoice = best.bid == 0 ? std::string("pass") : std::to_string(best.bid);
        const std::string experts =
            best.bid == 0 ? std::string(noBidBefore ? "the expert passes and takes the bid at 2"
                                                    : "the expert passes")
                          : "the expert bids " + r.expertChoice +
                                (best.suit != 0 ? " (" + suitName(best.suit) + ")" : std::string());
        // optionFor may find no option for the person's bid; then cost stays empty and verdict
        // names both choices without judging.
        const BidOption* mine = advice.optionFor(d.bid);
        if (mine) r.cost = costOf(best.mean, mine->mean);
        r.text = verdict(yours, experts, best.bid == d.bid, r.cost,
                         noBidBefore ? "; so does the expert" : ", as the expert does");
        // The reason depends on direction: overbidding the expert, passing where it bids, or
        // bidding lower than it.
        if (r.costly()) {
            const std::string why =
                d.bid > best.bid
                    ? "A bid of " + r.choice + " asks for more than these cards make often enough. "
                : d.bid == 0 ? std::string(
                                   "Passing leaves the bid to others though these "
                                   "cards make " +
                                   r.expertChoice + " often enough. ")
                             : "These cards make " + r.expertChoice + " often enough. ";
            const std::string theirs =
                best.bid == 0 ? std::string("passing") : "bidding " + r.expertChoice;
            const std::string mineText =
                d.bid == 0 ? std::string("passing") : "bidding " + r.choice;
            r.text += ". " + why + onAverage(theirs, mineText, *r.cost);
        }
    }
    r.seen.push_back("Bids before yours: " +
                     (d.bids.empty() ? std::string("none") : biddingText(d.bids)));
    r.seen.push_back("Your cards: " + cardsText(d.before.List2[kPerson].entries()));
    return r;
}

ReviewedDecision reviewTrump(const PersonsDecision& d, RandomSource& sampling) {
    ReviewedDecision r;
    r.kind = DecisionKind::Trump;
    r.choice = suitName(d.suit);
    const TrumpAdvice advice =
        adviseTrump(biddingViewOf(d.before, kPerson, d.bids), d.bid, sampling);
    const std::string yours = "Trump: you named " + r.choice;
    if (advice.empty()) {
        r.text = yours;
    } else {
        // The suits' front is taken as the expert's choice.
        const SuitOption& best = advice.suits.front();
        r.expertChoice = suitName(best.suit);
        const auto mine = std::find_if(advice.suits.begin(), advice.suits.end(),
                                       [&d](const SuitOption& o) { return o.suit == d.suit; });
        std::string experts = "the expert names " + r.expertChoice;
        // A suit the expert did not weigh has no mean, so no cost is given and the text says so.
        if (mine != advice.suits.end()) {
            r.cost = costOf(best.mean, mine->mean);
        } else {
            experts += " and did not weigh " + r.choice;
        }
        r.text = verdict(yours, experts, best.suit == d.suit, r.cost);
        // The comparison shows the person's trumps under each suit, so a costly call is explained
        // by counts and top cards.
        if (r.costly()) {
            const std::vector<std::string>& hand = d.before.List2[kPerson].entries();
            r.text += ". With " + r.expertChoice + " as trump you hold " +
                      trumpsText(hand, best.suit) + "; with " + r.choice + ", " +
                      trumpsText(hand, d.suit) + ". " +
                      onAverage("naming " + r.expertChoice, "naming " + r.choice, *r.cost);
        }
    }
    // When all bids so far are passes, the dealer was held to 2, and the bidding line says so.
    const bool forced = std::all_of(d.bids.begin(), d.bids.end(),
                                    [](const BidMade& made) { return made.bid == 0; });
    r.seen.push_back("The bidding: " + biddingText(d.bids) +
                     (forced ? "; the dealer takes the bid at 2" : ""));
    r.seen.push_back("Your cards: " + cardsText(d.before.List2[kPerson].entries()));
    return r;
}

ReviewedDecision reviewCard(const PersonsDecision& d, const DecisionRecord& record,
                            RandomSource& sampling) {
    ReviewedDecision r;
    r.kind = DecisionKind::Card;
    r.trick = d.trick;
    r.choice = cardName(d.card);
    // d.dealt gives the expert the person's own dealt cards, so it knows what the person threw
    // away at the discard.
    const ExpertAdvice advice = adviseCard(d.before, kPerson, sampling, kDefaultSamples, &d.dealt);
    const std::string yours = "Trick " + std::to_string(d.trick) + ": you played " + r.choice;
    // With one legal card or none, there is no choice to weigh: the expert's pick is the person's
    // own and no cost is set.
    if (advice.cards.size() <= 1) {
        r.expertChoice = r.choice;
        r.text = yours + ", the only card you could play";
    } else {
        const CardMean& best = advice.best();
        r.expertChoice = cardName(best.card);
        const auto mine = std::find_if(advice.cards.begin(), advice.cards.end(),
                                       [&d](const CardMean& c) { return c.card == d.card; });
        if (mine != advice.cards.end()) r.cost = costOf(best.mean, mine->mean);
        r.text = verdict(yours, "the expert plays " + r.expertChoice, best.card == d.card, r.cost);
    }
    // Tricks count from 1; a trick of 0 would wrap to a huge index, which both size checks below
    // leave alone.
    const std::size_t t = static_cast<std::size_t>(d.trick - 1);
    if (r.costly()) {
        std::string why;
        // The reason is given only when the trick went to neither the person nor the partner.
        if (t < record.tricks.size() && !isPartner(kPerson, record.tricks[t].winner) &&
            record.tricks[t].winner != kPerson) {
            why = "Your " + r.choice + " went to a trick the other team took. ";
        }
        r.text += ". " + why + onAverage("the " + r.expertChoice, "your " + r.choice, *r.cost);
    }
    if (t < record.tricks.size()) {
        const TrickSeen& trick = record.tricks[t];
        std::string line;
        for (std::size_t k = 0; k < trick.cards.size(); ++k) {
            // Seats go round from the leader: with four seats, leader 3 and k 2 give (3-1+2)%4+1 =
            // 1.
            const int player = (trick.leader - 1 + static_cast<int>(k)) % kPlayers + 1;
            const std::string card = cardName(trick.cards[k]);
            // The first card "led", the second "played", and later cards take the bare seat and
            // card.
            if (k == 0) line = capitalised(who(player)) + " led " + card;
            if (k == 1) line += ", " + who(player) + " played " + card;
            if (k > 1) line += ", " + who(player) + " " + card;
        }
        line += ". " + capitalised(who(trick.winner)) + " took the trick.";
        r.seen.push_back(line);
    }
    r.seen.push_back("Your cards: " + heldText(d.before, kPerson));
    return r;
}

ReviewedDecision weighDecision(const DecisionRecord& record, std::size_t index,
                               std::uint64_t seed) {
    // at() throws on an index past the record's decisions; get() in reviewDecision passes that on
    // to the caller.
    const PersonsDecision& d = record.decisions.at(index);
    // Each decision draws from its own stream (seed 1, index 3 seeds 4), so it does not depend on
    // how much earlier reviews sampled.
    SeededRandom sampling(seed + index);
    ReviewedDecision r;
    switch (d.kind) {
        case DecisionKind::Bid: r = reviewBid(d, sampling); break;
        case DecisionKind::Trump: r = reviewTrump(d, sampling); break;
        case DecisionKind::Card: r = reviewCard(d, record, sampling); break;
    }
    // Added after the reviewer's lines, so the other hands come last among the seen lines.
    addOtherHands(r, record, d.before);
    return r;
}

}  // namespace

ReviewedDecision reviewDecision(const DecisionRecord& record, std::size_t index,
                                std::uint64_t seed) {
    // The expert keeps its solvers a thread, and what a decision leaves in them (the first
    // guesses of their searches) changes how many positions the next one searches, and so how
    // many deals it samples within its budget. Each decision is weighed on a thread of its own,
    // with solvers as new, so that a record is always reviewed alike.
    return std::async(std::launch::async, weighDecision, std::cref(record), index, seed).get();
}

HandReview reviewHand(const DecisionRecord& record, std::uint64_t seed) {
    HandReview review;
    // contractOf may return an empty string when no card decision exists or the bid winner is out
    // of range.
    review.contract = contractOf(record);
    for (std::size_t i = 0; i < record.decisions.size(); ++i) {
        review.decisions.push_back(reviewDecision(record, i, seed));
    }
    return review;
}

std::string contractOf(const DecisionRecord& record) {
    for (const PersonsDecision& d : record.decisions) {
        // Only a card decision's table is read, because by then the bid and the trump have been
        // settled.
        if (d.kind != DecisionKind::Card) continue;
        const TableState& s = d.before;
        const int bidder = s.BidWinner;
        // A bid winner outside 1..kPlayers means no contract can be read, so the line is left
        // empty rather than naming a seat.
        if (bidder < 1 || bidder > kPlayers) return {};
        const int bid = numberOf(s.Bids[bidder]);
        const std::string trump =
            suitName(suitIndexOf(s.TrumpSuit.empty() ? '\0' : s.TrumpSuit[0]));
        return capitalised(who(bidder)) + " bid " + std::to_string(bid) + " and named " + trump +
               ".";
    }
    return {};
}

}  // namespace varnel::expert
