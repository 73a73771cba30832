#include "game/rules/hand_valuation.h"

#include <algorithm>
#include <array>
#include <bit>
#include <vector>

#include "game/base/cards.h"

namespace varnel {

void fillWorksheet(TableState& s, int player, int suitIndex) {
    const char letter = suitLetterOf(suitIndex);
    const ShortText offJack = offJackOf(letter);
    s.List3.clear();
    for (std::string_view code : s.List2[player]) {
        if (code == offJack) {
            s.List3.append("J");
        } else if (suitOf(code) == letter) {
            s.List3.append(NumberText(rankOf(code)));
        }
    }
}

namespace {

// One entry of a worksheet: the off-jack's "J", or a card of the candidate suit by its rank.
struct WorksheetEntry {
    bool offJack;
    int rank;
};

WorksheetEntry readEntry(std::string_view entry) {
    if (entry == "J") return {true, 0};
    return {false, numberOf(entry)};
}

// The highest rank below `below` and above `above`; 0 when there is none.
int highestBetween(const std::vector<WorksheetEntry>& worksheet, int below, int above) {
    int best = 0;
    for (const WorksheetEntry& entry : worksheet) {
        if (entry.offJack) continue;
        const int r = entry.rank;
        if (r < below && r > above && r > best) best = r;
    }
    return best;
}

// The second, third and fourth from the top and low already found, `highestBetween(below,
// above)` searching the suit's ranks.
template <class HighestBetween>
void addLowerFigures(SuitFigures& f, HighestBetween highestBetween) {
    f.second = highestBetween(f.top, f.low);
    f.third = highestBetween(f.second, f.low);
    f.fourth = highestBetween(f.third, f.low);
    // An honour as the low card with nothing between it and the top counts as the second.
    if (f.second == 0 && f.low > 10) {
        f.second = f.low;
        f.low = 0;
    }
}

SuitFigures figuresOf(const std::vector<WorksheetEntry>& worksheet) {
    SuitFigures f;
    bool anyRank = false;
    int top = 0;
    int low = 0;
    for (const WorksheetEntry& entry : worksheet) {
        ++f.count;
        if (entry.offJack) {
            f.offJack = true;
            continue;
        }
        const int rank = entry.rank;
        top = anyRank ? std::max(top, rank) : rank;
        low = anyRank ? std::min(low, rank) : rank;
        anyRank = true;
    }
    if (anyRank) {
        f.top = top;
        if (f.count >= 3) f.low = low;
    }
    addLowerFigures(
        f, [&worksheet](int below, int above) { return highestBetween(worksheet, below, above); });
    return f;
}

// The candidate suit whose off-jack `code` is (offJackOf of that suit's letter), 0 for none.
int offJackCandidate(const ShortText& code) {
    if (code.size() != 3 || code.view().substr(0, 2) != "11") return 0;
    switch (code.back()) {
        case 'h':
        case 'd':
        case 'c':
        case 's': return partnerSuitIndex(suitIndexOf(code.back()));
        default: return 0;
    }
}

// One candidate suit of a dealt hand read as a set: its ranks as bits, with how many entries
// its worksheet would have and whether one is the off-jack's "J". Every figure is a search
// for the highest or lowest rank in a range, which on a set of ranks is one bit search; the
// worksheet's order does not matter to any of them.
struct RankSet {
    static constexpr int kHighestRank = 15;
    unsigned ranks = 0;
    int count = 0;
    bool offJack = false;
};

// The highest rank of `ranks` strictly between `above` and `below` (both 0..15), as
// highestBetween finds it on the worksheet; 0 when there is none.
int highestRankBetween(unsigned ranks, int below, int above) {
    const unsigned inRange = ranks & ((1u << below) - 1u) & ~((2u << above) - 1u);
    return inRange == 0 ? 0 : static_cast<int>(std::bit_width(inRange)) - 1;
}

SuitFigures figuresOf(const RankSet& set) {
    return figuresOfRanks(set.ranks, set.count, set.offJack);
}

// The figures of player p's hand in each candidate suit, in suit order, as the worksheets
// fillWorksheet writes give them, read from the hand as sets of ranks. List3 is left empty,
// as filling and clearing it suit by suit leaves it.
// Saves 9.7 % of the simulator's instructions (callgrind, varnel-sim --hands 2000).
std::array<SuitFigures, 5> figuresBySuit(TableState& s, int player) {
    std::array<SuitFigures, 5> figures{};
    const StringList& hand = s.List2[player];
    // A card is the "J" of the suit whose off-jack it is and a rank of its own suit (never
    // the same suit).
    std::array<RankSet, 5> sets;
    bool dealtRanks = true;  // every rank 0..15, as in any dealt hand
    for (const ShortText& code : hand) {
        if (const int candidate = offJackCandidate(code)) {
            RankSet& set = sets[static_cast<std::size_t>(candidate)];
            ++set.count;
            set.offJack = true;
        }
        if (const int suit = suitIndexOf(suitOf(code))) {
            const int rank = rankOf(code);
            dealtRanks = dealtRanks && rank >= 0 && rank <= RankSet::kHighestRank;
            RankSet& set = sets[static_cast<std::size_t>(suit)];
            ++set.count;
            set.ranks |= 1u << (rank & RankSet::kHighestRank);
        }
    }
    if (dealtRanks) {
        for (std::size_t suit = 1; suit <= 4; ++suit) figures[suit] = figuresOf(sets[suit]);
        s.List3.clear();
        return figures;
    }
    // Other texts, from a table read from a file, go through the worksheets themselves.
    for (int suit = 1; suit <= 4; ++suit) {
        fillWorksheet(s, player, suit);
        figures[static_cast<std::size_t>(suit)] = suitFigures(s.List3);
    }
    s.List3.clear();
    return figures;
}

}  // namespace

SuitFigures figuresOfRanks(unsigned ranks, int count, bool offJack) {
    SuitFigures f;
    f.count = count;
    f.offJack = offJack;
    if (ranks != 0) {
        f.top = static_cast<int>(std::bit_width(ranks)) - 1;
        if (f.count >= 3) f.low = std::countr_zero(ranks);
    }
    addLowerFigures(
        f, [ranks](int below, int above) { return highestRankBetween(ranks, below, above); });
    return f;
}

SuitFigures suitFigures(const StringList& worksheet) {
    std::vector<WorksheetEntry> entries;
    entries.reserve(static_cast<std::size_t>(worksheet.count()));
    for (std::string_view entry : worksheet) entries.push_back(readEntry(entry));
    return figuresOf(entries);
}

std::string bidText(int bid) { return bid <= 0 ? "Pass" : std::to_string(bid); }

BidRule firstBidRule(const SuitFigures& f, int cur) {
    constexpr int A = 14, K = 13, Q = 12, J = 11;
    const auto any = [](int rank, std::initializer_list<int> figures) {
        return std::find(figures.begin(), figures.end(), rank) != figures.end();
    };
    // "J" in these conditions is the candidate suit's own Jack, never the off-jack.
    if (f.top == A && any(K, {f.second, f.third, f.low}) && any(Q, {f.third, f.low}) &&
        f.count >= 4 && cur < 4)
        return {1, 4, false};
    if (f.top == A && f.second == K && f.offJack && cur < 3) return {2, 3, true};
    if (f.top == A && f.second == Q && f.offJack && cur < 3) return {3, 3, false};
    if (f.top == A && any(K, {f.second, f.low}) && cur < 3) return {4, 3, f.count >= 3};
    if (f.top == A && any(Q, {f.second, f.low}) && cur < 3) return {5, 3, false};
    if (f.top == A && f.low == 2 && (f.offJack || any(J, {f.second, f.third})) && cur < 2)
        return {6, 2, true};
    if (f.top == A && f.second == 10 && cur < 2) return {7, 2, false};
    if (f.top == Q && f.offJack && any(J, {f.second, f.third, f.fourth, f.low}) && cur < 2)
        return {8, 2, true};
    if (f.top == K && any(Q, {f.second, f.third}) &&
        (f.offJack || any(J, {f.second, f.third, f.fourth, f.low})) && cur < 2)
        return {9, 2, true};
    if (f.top == K && any(Q, {f.second, f.third, f.low}) && cur < 2) return {10, 2, false};
    if (f.top == K && f.offJack && any(J, {f.second, f.low}) && f.count >= 3 && cur < 2)
        return {11, 2, true};
    if (f.top == A && (f.offJack || any(J, {f.second, f.low})) && cur < 2) return {12, 2, true};
    if (f.top == A && f.second > 2 && f.low > 1 && cur < 2) return {13, 2, false};
    if (f.top == Q && (f.offJack || f.second == J) && f.low == 2 && cur < 2) return {14, 2, false};
    if (f.top == K && f.low == 2 && any(J, {f.second, f.third}) && cur < 2) return {15, 2, false};
    return {};
}

HandValue valueHand(TableState& s, int player, int high) {
    return valueOfFigures(figuresBySuit(s, player), high);
}

HandValue valueOfFigures(const std::array<SuitFigures, 5>& figures, int high) {
    HandValue best;
    for (int suit = 1; suit <= 4; ++suit) {
        const BidRule rule = firstBidRule(figures[static_cast<std::size_t>(suit)], best.bid);
        if (rule.rule != 0) best = {rule.value, suit, rule.risky};
    }
    if (best.bid > 0 && best.risky && best.bid == high) best.bid += 1;
    return best;
}

int computerBidDecision(int value, int high, bool fourthBidder) {
    if (value <= high) return 0;
    if (fourthBidder) return high == 0 ? 2 : high + 1;
    return value;
}

int trumpLadderCategory(const SuitFigures& f) {
    constexpr int A = 14, K = 13, Q = 12, J = 11;
    if (f.top == A && f.count >= 2 && (f.offJack || f.second == K || f.low == K)) return 16;
    if (f.top == A && f.count >= 2 && (f.offJack || f.second >= 10)) return 15;
    if (f.top == A) return 14;
    if (f.top == K && f.count >= 2 && (f.offJack || f.second == Q)) return 13;
    if (f.top == K && f.count >= 2) return 12;
    if (f.top == K) return 11;
    if (f.top == Q && f.count >= 2) return 10;
    if (f.top == J && f.offJack) return 9;
    if (f.count >= 2 && f.second <= 9 && (f.offJack || f.top == 10)) return 8;
    if (f.top == 9 && f.count >= 2) return 7;
    if (f.top == 8 && f.count >= 2) return 6;
    if (f.top == 7 && f.count >= 2) return 5;
    if (f.count == 2) return 4;
    if (f.count == 1) return 3;
    if (f.count >= 3) return 1;
    return 0;
}

int trumpLadder(TableState& s, int player) { return trumpLadderOf(figuresBySuit(s, player)); }

int trumpLadderOf(const std::array<SuitFigures, 5>& figures) {
    int bestSuit = 0;
    int bestCategory = 0;
    for (int suit = 1; suit <= 4; ++suit) {
        const int category = trumpLadderCategory(figures[static_cast<std::size_t>(suit)]);
        if (category > bestCategory) {
            bestCategory = category;
            bestSuit = suit;
        }
    }
    return bestSuit;
}

int highBid(const TableState& s) {
    int high = 0;
    for (int p = 1; p <= 4; ++p) high = std::max(high, numberOf(s.Bids[p]));
    return high;
}

}  // namespace varnel
