/*
 * HandCheck replays one hand at a time from the flow's events: a deal, four bids, the trump, the
 * draw, 24 plays with a trick after every four, then the score. Each handler checks its event
 * against what the earlier ones recorded (dealt_, held_, trick_, toPlay_, won_) and moves that
 * state on. The score lines and games won carry over across hands in lines_ and gamesWon_, taken
 * from the table once, at the first deal seen. Every check goes through expect, which keeps only
 * the first violation, so most handlers go on after a failed check and a bad event leaves no later
 * noise.
 */
#include "tools/sim/hand_check.h"

#include <algorithm>
#include <numeric>

#include "game/base/cards.h"

namespace varnel {
namespace {

// onScore needs exactly this many tricks, and four times as many plays, before a hand can be
// scored.
constexpr int kTricks = 6;

// A card code as the game deals it: rank 2..14 in decimal without leading zero, then one of
// the four suit letters in lower case.
bool wellFormed(std::string_view code) {
    // The code is rebuilt from its parsed rank and suit and compared to itself, so anything the
    // parse would accept but the game never deals, such as extra characters, fails the final
    // comparison; suitIndexOf giving 0 marks an unknown suit letter.
    const int rank = rankOf(code);
    return rank >= 2 && rank <= 14 && suitIndexOf(suitOf(code)) != 0 &&
           code == std::to_string(rank) + suitLetterOf(suitIndexOf(suitOf(code)));
}

// Cards joined by single spaces inside brackets, for messages; an empty list gives "[]".
std::string listText(const std::vector<std::string>& cards) {
    std::string text;
    for (const std::string& card : cards) text += (text.empty() ? "" : " ") + card;
    return "[" + text + "]";
}

std::vector<std::string> entriesOf(const StringList& list) {
    std::vector<std::string> out;
    for (std::string_view entry : list) out.emplace_back(entry);
    return out;
}

// Takes a copy and returns it sorted, so duplicates sit side by side for adjacent_find and two
// lists compare equal whatever their order.
std::vector<std::string> sorted(std::vector<std::string> cards) {
    std::sort(cards.begin(), cards.end());
    return cards;
}

bool holds(const std::vector<std::string>& cards, std::string_view card) {
    return std::find(cards.begin(), cards.end(), card) != cards.end();
}

}  // namespace

bool HandCheck::trump(std::string_view code) const {
    return suitOf(code) == trump_ || code == offJack_;
}

int HandCheck::strength(std::string_view code, char ledSuit) const {
    // Trumps above every other card: the jack of trumps above the off-jack, the off-jack
    // above the ten of trumps. Then the led suit by rank; anything else cannot win.
    if (code == offJack_) return 100 + 21;
    // Trump ranks 2..14 become 104..128, so the jack of trumps is 122, above the off-jack at 121,
    // which is above the ten at 120.
    if (suitOf(code) == trump_) return 100 + 2 * rankOf(code);
    // Led-suit cards keep their ranks 2..14 and so stay below every trump.
    if (suitOf(code) == ledSuit) return rankOf(code);
    return 0;
}

void HandCheck::onDeal(int hand, int dealer, const TableState& state) {
    // A deal before the previous hand's onScore means a hand never finished.
    expect(!inHand_, [&] {
        return "hand " + std::to_string(hand) + " was dealt while hand " + std::to_string(hand_) +
               " was still running";
    });
    inHand_ = true;
    hand_ = hand;
    dealer_ = dealer;
    // The first hand seen may come in the middle of a game (a game taken up again): the score
    // lines and the games won already on the table are those of the hands before it.
    if (!seenAHand_) {
        seenAHand_ = true;
        for (int t = 1; t <= 2; ++t) {
            auto& lines = lines_[static_cast<std::size_t>(t)];
            lines.clear();
            for (std::string_view line : state.Score[t]) lines.push_back(numberOf(line));
            gamesWon_[static_cast<std::size_t>(t)] = numberOf(state.GameWon[t].at(0));
        }
    }
    // A high bid of 0 means only passes so far; it decides whether trump is forced.
    bids_ = highBid_ = highBidder_ = bid_ = bidder_ = 0;
    trump_ = '\0';
    offJack_.clear();
    trick_.clear();
    toPlay_ = tricks_ = plays_ = 0;
    for (auto& cards : won_) cards.clear();
    expect(dealer >= 1 && dealer <= 4,
           [&] { return "dealer " + std::to_string(dealer) + " is no player"; });

    // Every dealt card goes into one list so that a card dealt to two players shows up as a
    // duplicate once it is sorted.
    std::vector<std::string> all;
    for (int p = 1; p <= 4; ++p) {
        dealt_[static_cast<std::size_t>(p)] = entriesOf(state.List2[p]);
        const auto& cards = dealt_[static_cast<std::size_t>(p)];
        expect(cards.size() == static_cast<std::size_t>(kHandSize),
               [&] { return "player " + std::to_string(p) + " was dealt " + listText(cards); });
        for (const std::string& card : cards) {
            expect(wellFormed(card), [&] { return "dealt card \"" + card + "\" is no card"; });
            all.push_back(card);
        }
    }
    all = sorted(all);
    expect(std::adjacent_find(all.begin(), all.end()) == all.end(),
           [&] { return "the dealt cards are not distinct: " + listText(all); });
}

void HandCheck::onBid(int player, int bid) {
    // Bidding starts at the seat after the dealer and ends with the dealer: dealer 4 with no bids
    // yet gives (4 + 0) % 4 + 1 = 1, and dealer 2 after three bids gives (2 + 3) % 4 + 1 = 2.
    const int expected = (dealer_ + bids_) % 4 + 1;
    expect(player == expected, [&] {
        return "player " + std::to_string(player) + " bid in the turn of player " +
               std::to_string(expected);
    });
    // 0 is a pass; any other bid must be 2 to 5 and strictly above the high bid, so matching the
    // high bid is refused.
    expect(bid == 0 || (bid >= 2 && bid <= 5 && bid > highBid_), [&] {
        return "player " + std::to_string(player) + " bid " + std::to_string(bid) +
               " over a high bid of " + std::to_string(highBid_);
    });
    // Because the comparison is strict, passes never move the high bidder.
    if (bid > highBid_) {
        highBid_ = bid;
        highBidder_ = player;
    }
    ++bids_;
    expect(bids_ <= 4, [&] { return "a fifth bid"; });
}

void HandCheck::onTrump(int bidder, int bid, int suit, bool forced) {
    expect(bids_ == 4, [&] { return std::to_string(bids_) + " bids before trump was named"; });
    // Trump is forced exactly when all four passed, and then the dealer must take it at 2.
    expect(forced == (highBid_ == 0), [&] {
        return forced ? "a forced bid after a bid of " + std::to_string(highBid_)
                      : "no forced bid after four passes";
    });
    const int expectedBidder = forced ? dealer_ : highBidder_;
    const int expectedBid = forced ? 2 : highBid_;
    expect(bidder == expectedBidder && bid == expectedBid, [&] {
        return "player " + std::to_string(bidder) + " named trump at " + std::to_string(bid) +
               ", not player " + std::to_string(expectedBidder) + " at " +
               std::to_string(expectedBid);
    });
    expect(suit >= 1 && suit <= 4, [&] { return "trump suit " + std::to_string(suit); });
    bidder_ = bidder;
    bid_ = bid;
    trump_ = suitLetterOf(suit);
    // The off-jack is the jack, rank 11, of the suit that partnerSuitLetter pairs with trump.
    offJack_ = std::string("11") + partnerSuitLetter(trump_);
}

void HandCheck::onDraw(const TableState& state) {
    expect(trump_ != '\0', [&] { return "cards drawn before trump was named"; });
    std::vector<std::string> all;
    for (int p = 1; p <= 4; ++p) {
        const auto index = static_cast<std::size_t>(p);
        held_[index] = entriesOf(state.List2[p]);
        const auto& hand = held_[index];
        const std::string who = "player " + std::to_string(p);
        expect(hand.size() == static_cast<std::size_t>(kHandSize),
               [&] { return who + " holds " + listText(hand) + " after the draw"; });
        // The discard keeps exactly the trumps (the off-jack among them); the rest is drawn
        // from the stock, which holds no card dealt to anyone.
        for (const std::string& card : dealt_[index]) {
            // A dealt card must still be held if it is a trump and gone if it is not.
            expect(trump(card) == holds(hand, card), [&] {
                return who + (trump(card) ? " lost the trump " : " kept the side card ") + card;
            });
        }
        for (const std::string& card : hand) {
            all.push_back(card);
            expect(wellFormed(card), [&] { return who + " drew \"" + card + "\", no card"; });
            // A card not kept from this player's own deal was drawn, and so must be in no one's
            // deal.
            if (holds(dealt_[index], card)) continue;
            for (int q = 1; q <= 4; ++q) {
                expect(!holds(dealt_[static_cast<std::size_t>(q)], card), [&] {
                    return who + " drew " + card + ", dealt to player " + std::to_string(q);
                });
            }
        }
    }
    all = sorted(all);
    expect(std::adjacent_find(all.begin(), all.end()) == all.end(),
           [&] { return "the hands after the draw are not distinct: " + listText(all); });
    // The first lead falls to the seat after the dealer.
    toPlay_ = dealer_ % 4 + 1;
}

void HandCheck::onPlay(int player, std::string_view card, int rule, bool /*fallback*/) {
    const std::string who = "player " + std::to_string(player);
    expect(player == toPlay_,
           [&] { return who + " played in the turn of player " + std::to_string(toPlay_); });
    // The player indexes held_, so an out-of-range seat stops the check here; the turn check above
    // does not stop it.
    if (!expect(player >= 1 && player <= 4, [&] { return who + " is no player"; })) return;
    auto& hand = held_[static_cast<std::size_t>(player)];
    const std::string code(card);
    const auto found = std::find(hand.begin(), hand.end(), code);
    // A card not in the hand leaves the hand and the trick as they were.
    if (!expect(found != hand.end(), [&] {
            return who + " played " + code + " from " + listText(hand) + " (rule " +
                   std::to_string(rule) + ")";
        })) {
        return;
    }
    // Who holds a card of the suit led must follow it or play a trump; the off-jack counts as
    // a trump, not as a card of its printed suit.
    if (!trick_.empty()) {
        // Any trump, the off-jack included, counts as the trump suit when following.
        const auto effective = [this](std::string_view c) { return trump(c) ? trump_ : suitOf(c); };
        const char led = effective(trick_.front());
        // The hand still holds the played card here, which does no harm: a card of the led suit
        // satisfies the rule anyway.
        const bool couldFollow = std::any_of(
            hand.begin(), hand.end(), [&](const std::string& c) { return effective(c) == led; });
        // A trump may always be played, even by a player who could follow.
        expect(!couldFollow || effective(code) == led || trump(code), [&] {
            return who + " played " + code + " on a lead of " + trick_.front() + " from " +
                   listText(hand) + " (rule " + std::to_string(rule) + ")";
        });
    }
    hand.erase(found);
    trick_.push_back(code);
    ++plays_;
    // Seats go round 1 to 4 and then back to 1.
    toPlay_ = player % 4 + 1;
}

void HandCheck::onTrick(int leader, const StringList& cards, int winner) {
    const std::vector<std::string> played = entriesOf(cards);
    // The trick reported must be the four plays, in the order they were made.
    expect(played == trick_ && played.size() == 4,
           [&] { return "trick " + listText(played) + " after the plays " + listText(trick_); });
    // Four plays in turn order end at the seat before the leader.
    expect(toPlay_ == leader, [&] {
        return "trick led by player " + std::to_string(leader) + " but the next seat is player " +
               std::to_string(toPlay_);
    });
    if (played.size() == 4) {
        // As in onPlay, a trump led makes the trump suit the led suit.
        const char ledSuit = trump(played.front()) ? trump_ : suitOf(played.front());
        std::size_t best = 0;
        // A strict comparison keeps the first strongest card; off-suit cards score 0 and never
        // beat the lead.
        for (std::size_t k = 1; k < played.size(); ++k) {
            if (strength(played[k], ledSuit) > strength(played[best], ledSuit)) best = k;
        }
        // The winning position is counted on from the leader: leader 3 with the best card at index
        // 2 gives (3 - 1 + 2) % 4 + 1 = 1.
        const int expected = (leader - 1 + static_cast<int>(best)) % 4 + 1;
        expect(winner == expected, [&] {
            return "trick " + listText(played) + " led by player " + std::to_string(leader) +
                   " went to player " + std::to_string(winner) + ", not " +
                   std::to_string(expected);
        });
    }
    // Only a valid seat can index won_; a bad winner has already been reported above.
    if (winner >= 1 && winner <= 4) {
        auto& won = won_[static_cast<std::size_t>(teamOf(winner))];
        won.insert(won.end(), played.begin(), played.end());
    }
    ++tricks_;
    trick_.clear();
    // The winner leads the next trick, and the next turn check in onPlay depends on this.
    toPlay_ = winner;
}

void HandCheck::onScore(const TableState& s) {
    expect(inHand_, [&] { return "a hand was scored that was never dealt"; });
    inHand_ = false;
    // Six tricks and 24 plays, and every hand emptied, before the points are checked.
    expect(tricks_ == kTricks && plays_ == 4 * kTricks, [&] {
        return std::to_string(tricks_) + " tricks and " + std::to_string(plays_) + " plays";
    });
    for (int p = 1; p <= 4; ++p) {
        expect(held_[static_cast<std::size_t>(p)].empty(), [&] {
            return "player " + std::to_string(p) + " still holds " +
                   listText(held_[static_cast<std::size_t>(p)]);
        });
    }

    // What each team took, counted from the tricks.
    struct Taken {
        int high = 0, low = 14, value = 0;  // a team without trump-suit cards: 0 and 14
        bool jack = false, offJack = false;
    };
    std::array<Taken, 3> taken{};
    for (int t = 1; t <= 2; ++t) {
        const auto team = static_cast<std::size_t>(t);
        // The cards the table records for each team must match, as a multiset, the tricks this
        // check saw it win.
        expect(sorted(entriesOf(s.WinPlays[t])) == sorted(won_[team]), [&] {
            return "team " + std::to_string(t) + " is recorded with " +
                   listText(entriesOf(s.WinPlays[t])) + " but won " + listText(won_[team]);
        });
        for (const std::string& card : won_[team]) {
            Taken& k = taken[team];
            k.value += gameValue(card);
            if (card == offJack_) k.offJack = true;
            // Only cards printed in the trump suit count for High, Low and Jack; the off-jack's
            // printed suit is not trump_, so it counts only for Off-Jack and Game.
            if (suitOf(card) != trump_) continue;
            k.high = std::max(k.high, rankOf(card));
            k.low = std::min(k.low, rankOf(card));
            if (rankOf(card) == 11) k.jack = true;
        }
    }
    // The team each point goes to, 0 for nobody. High and Low are always awarded: on equal
    // ranks (no trump-suit card taken by either, or the one taken counting for both) to team 2.
    const struct {
        const char* name;
        int team;
    } points[] = {
        {"High", taken[1].high > taken[2].high ? 1 : 2},
        {"Jack", taken[1].jack   ? 1
                 : taken[2].jack ? 2
                                 : 0},
        {"Off-Jack", taken[1].offJack   ? 1
                     : taken[2].offJack ? 2
                                        : 0},
        {"Low", taken[2].low > taken[1].low ? 1 : 2},
        {"Game", taken[1].value == taken[2].value  ? 0
                 : taken[1].value > taken[2].value ? 1
                                                   : 2},
    };
    // The table lists each team's point names in List2[3] and List2[4].
    std::array<std::vector<std::string>, 3> names;
    for (int t = 1; t <= 2; ++t) names[static_cast<std::size_t>(t)] = entriesOf(s.List2[t + 2]);
    // For example, team 1 taking the king of trumps and team 2 the ace gives High 13 against 14,
    // so High goes to team 2.
    for (const auto& point : points) {
        const bool one = holds(names[1], point.name);
        const bool two = holds(names[2], point.name);
        // A point listed for both teams gives 3, which matches no expected team, so it is always a
        // violation.
        const int awarded = one && two ? 3 : one ? 1 : two ? 2 : 0;
        expect(awarded == point.team, [&] {
            return std::string(point.name) + " went to " +
                   (awarded == 0 ? "nobody" : "team " + std::to_string(awarded)) +
                   "; team 1 took " + listText(won_[1]) + ", team 2 " + listText(won_[2]) +
                   ", trump " + std::string(1, trump_);
        });
    }
    const auto count = [&](std::size_t team) { return static_cast<long>(names[team].size()); };
    // The five points can be split, but together they never add up to more than five.
    expect(count(1) + count(2) <= 5, [&] { return "more than five points awarded"; });

    // The score lines: the points taken, or minus the bid for a bidding team that fell short.
    long totals[3] = {0, 0, 0};
    for (int t = 1; t <= 2; ++t) {
        const auto team = static_cast<std::size_t>(t);
        // A bidding team that falls short scores minus its bid: a bid of 3 with two points taken
        // gives a line of -3.
        const bool set = teamOf(bidder_) == t && count(team) < bid_;
        lines_[team].push_back(set ? -bid_ : static_cast<int>(count(team)));
        std::vector<int> recorded;
        for (std::string_view line : s.Score[t]) recorded.push_back(numberOf(line));
        expect(recorded == lines_[team],
               [&] { return "team " + std::to_string(t) + "'s score lines differ"; });
        // The total is the sum of the lines of the current game only, since the lines are cleared
        // when a game ends.
        totals[t] = std::accumulate(lines_[team].begin(), lines_[team].end(), 0L);
        expect(numberOf(s.ScoreTotal[t].at(0)) == totals[t], [&] {
            return "team " + std::to_string(t) + "'s total " + s.ScoreTotal[t].at(0).str() +
                   " is not the sum of its lines, " + std::to_string(totals[t]);
        });
    }
    // A game ends once a total reaches 11: the team strictly ahead wins it, and the next hand
    // starts a new game (a tie starts one too, without a winner).
    if (totals[1] >= 11 || totals[2] >= 11) {
        // On equal totals neither team's game count goes up.
        if (totals[1] != totals[2]) ++gamesWon_[totals[1] > totals[2] ? 1 : 2];
        // The next hand's lines start a new game, so the table's score lines must be reset at the
        // same point.
        lines_[1].clear();
        lines_[2].clear();
    }
    for (int t = 1; t <= 2; ++t) {
        // The games won on the table must equal the count kept here, which started from the first
        // deal seen.
        expect(numberOf(s.GameWon[t].at(0)) == gamesWon_[static_cast<std::size_t>(t)], [&] {
            return "team " + std::to_string(t) + " is shown with " + s.GameWon[t].at(0).str() +
                   " games won, not " + std::to_string(gamesWon_[static_cast<std::size_t>(t)]);
        });
    }
}

}  // namespace varnel
