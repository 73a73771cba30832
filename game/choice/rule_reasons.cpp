#include "game/choice/rule_reasons.h"

#include <algorithm>
#include <array>
#include <utility>

#include "game/base/cards.h"
#include "game/base/set_text.h"
#include "game/choice/facts.h"
#include "game/choice/rule_codes.h"
#include "game/rules/person_play.h"
#include "game/rules/suit_split.h"
#include "game/rules/trick.h"

namespace varnel {
namespace {

// The sentences. The message line shows one line in its own type, so each is kept to at most
// 33 characters: at the window's first size the line holds 315 pixels of text, and none of
// these is wider than 300.

// Whatever the rules meant: the card is the only one there is, or may be played.
constexpr std::string_view kLastCard = "Play your last card";
constexpr std::string_view kOnlyLegal = "The only card you may play";
constexpr std::string_view kOnlyTrump = "Trump led: must play your trump";
constexpr std::string_view kOffJackForced = "Trump led: your off-jack must go";

// The partner holds the trick and keeps it.
constexpr std::string_view kPartnerSave2 = "Partner has it: save the 2";
constexpr std::string_view kPartnerSave3 = "Partner has it: save the 3";
constexpr std::string_view kPartnerSaveJack = "Partner has it: save the Jack";
constexpr std::string_view kPartnerSaveOffJack = "Partner has it: save the off-jack";
constexpr std::string_view kPartnerTen = "Partner has it: give it your 10";
constexpr std::string_view kPartnerGame = "Partner has it: add to Game";
constexpr std::string_view kPartnerLow = "Partner has it: play low";
constexpr std::string_view kPartnerLowTrump = "Partner has it: play a low trump";
constexpr std::string_view kPartnerLowest = "Partner has it: play your lowest";
constexpr std::string_view kPartnerSpare = "Partner has it: a spare trump";
constexpr std::string_view kPartnerSaveLow = "Partner has it: save Low";

// The card takes the trick.
constexpr std::string_view kTake2 = "Trump with the 2 to win Low";
constexpr std::string_view kTake3 = "Trump with the 3: it may be Low";
constexpr std::string_view kTakeJack = "Your Jack takes it, point and all";
constexpr std::string_view kTakeOffJack = "Off-jack takes it, point and all";
constexpr std::string_view kTakePoints = "Overtrump for the point card";
constexpr std::string_view kSurePoints = "Make sure of the point card";
constexpr std::string_view kTopSure = "Your top trump wins it for sure";
constexpr std::string_view kCheapest = "Win it with your cheapest trump";
constexpr std::string_view kHigh = "Win it high so that it holds";
constexpr std::string_view kTrumpPartners = "Make sure of the trick: trump it";
constexpr std::string_view kOverPartner = "Draw trumps over your partner";
constexpr std::string_view kFollowHigh = "Follow high to win the trick";

// The card cannot take the trick from the opponents.
constexpr std::string_view kLose2 = "Can't win it: give up the 2";
constexpr std::string_view kLose3 = "Can't win it: give up the 3";
constexpr std::string_view kLoseJack = "Can't win it: give up the Jack";
constexpr std::string_view kLoseOffJack = "Can't win: give up the off-jack";
constexpr std::string_view kKeepPoints = "Can't win: keep your point cards";
constexpr std::string_view kLoseLowest = "Can't win it: play your lowest";
constexpr std::string_view kLoseSpare = "Can't win it: play a spare trump";

// The card lets the opponents have the trick though another card of the seat would take it.
constexpr std::string_view kLetGoPoint = "Let it go, point card and all";
constexpr std::string_view kLetGoLowest = "Let it go: play your lowest";
constexpr std::string_view kLetGoSpare = "Let it go: play a spare trump";

// Side cards when following.
constexpr std::string_view kFollowKeepTrumps = "Follow suit, keep your trumps";
constexpr std::string_view kFollowHighest = "Follow suit with your highest";
constexpr std::string_view kThrowLowest = "Can't follow: throw your lowest";
constexpr std::string_view kThrowSide = "Can't follow: throw a side card";

// Leading.
constexpr std::string_view kLeadTop = "Draw trumps: lead the top one";
constexpr std::string_view kLeadKeep2 = "Lead a trump, keep the 2 for Low";
constexpr std::string_view kLeadHigh = "Lead high to draw out trumps";
constexpr std::string_view kLeadJack = "Big trumps gone: lead your Jack";
constexpr std::string_view kLeadOffJack = "Big trumps gone: lead off-jack";
constexpr std::string_view kLeadLow = "Lead low to draw out trumps";
constexpr std::string_view kLeadTrump = "Lead a trump to draw out theirs";
constexpr std::string_view kLeadLowKeepJack = "Lead low and keep your Jack";
constexpr std::string_view kLeadLowKeepOffJack = "Lead low and keep the off-jack";
constexpr std::string_view kLeadFewHigh = "Few cards left: lead high";
constexpr std::string_view kLeadLowSide = "Low side card: keep your trumps";
constexpr std::string_view kLeadSide = "Lead a side card, keep trumps";
constexpr std::string_view kLeadNoTrumpLow = "No trumps: lead your lowest";
constexpr std::string_view kLeadNoTrump = "No trumps: lead a side card";

// A rule's own choice between two trumps.
constexpr std::string_view kOffJackFirst = "Off-jack first, keep your Jack";
constexpr std::string_view kPlay3Keep2 = "Play the 3, keep the 2 for Low";
constexpr std::string_view kLead3Keep2 = "Lead the 3, keep the 2 for Low";
constexpr std::string_view kKeepOffJack = "Play the trump, keep the off-jack";
constexpr std::string_view kSpendKeepPoints = "Spend a trump, keep your points";
constexpr std::string_view kLowKeepPoints = "Play low, keep your point cards";
constexpr std::string_view kOnlyOffJack = "The off-jack is your only trump";
constexpr std::string_view kSideNotTrump = "Keep trumps: play a side card";
constexpr std::string_view kNoSideCard = "No side card: spend a trump";

// Each code's sentence, true of the situation in which its rule mostly fires (a code whose
// rule plays on through a shared sequence keeps it when that sequence names no code).
constexpr auto kReasons = std::to_array<std::pair<int, std::string_view>>({
    {0, "No rule fits: a card you may play"},
    {1, kTake2},
    {2, "Give them the 3, not the 2"},
    {4, kOffJackForced},
    {5, kOnlyTrump},
    {7, kPartnerLow},
    {8, "Take the points with the off-jack"},
    {9, kTakePoints},
    {10, kTakeOffJack},
    {11, kTake2},
    {12, kPartnerLowTrump},
    {13, "Partner's trump is low: cover it"},
    {14, kTakePoints},
    {15, "No points at stake: play low"},
    {17, kOnlyTrump},
    {18, kPartnerLowest},
    {19, kPartnerLowest},
    {20, "Take the points with a top trump"},
    {21, "Win it high: your team bid"},
    {22, "Take the points with a top trump"},
    {23, "Can't win it: play a low trump"},
    {24, kSurePoints},
    {25, "Second to play: win it high"},
    {26, kOnlyOffJack},
    {27, "Spend your lowest spare trump"},
    {28, "Draw trumps: you won the bid"},
    {29, "Draw trumps: you won the bid"},
    {30, "Two trumps left: spend the lower"},
    {31, "Only trumps left: play a low one"},
    {32, kPartnerSave2},
    {33, kPartnerSave3},
    {34, kPartnerSaveJack},
    {39, kLead3Keep2},
    {41, "Draw again with your top trump"},
    {42, kLeadLow},
    {43, "Lead the Ace to draw trumps"},
    {44, "Lead the King to draw trumps"},
    {45, "Lead the Queen to draw trumps"},
    {46, "Lead the 10 to draw out trumps"},
    {47, kLeadJack},
    {48, kLeadOffJack},
    {49, kLeadTop},
    {50, "Only trumps: lead your lowest"},
    {51, "Lead low, keep your Low card"},
    {52, kLeadHigh},
    {54, kLeadSide},
    {55, kPartnerSave2},
    {58, "Draw trumps with your highest"},
    {59, "Draw trumps with your highest"},
    {62, kLeadLowSide},
    {66, "Spend your cheapest trump"},
    {67, kLeadHigh},
    {76, "Beat their trump with a top one"},
    {80, kLeadFewHigh},
    {88, kTakePoints},
    {96, "Spend a middle trump"},
    {98, kPlay3Keep2},
    {99, kPartnerSave2},
    {101, kOffJackFirst},
    {102, "Win it and keep your low trump"},
    {103, kOffJackFirst},
    {110, kOverPartner},
    {120, kSurePoints},
    {121, "Can't win it: spend a low trump"},
    {122, kLeadHigh},
    {123, kLeadHigh},
    {124, kLeadJack},
    {125, kLeadKeep2},
    {126, "Trump led: spend your lowest"},
    {132, kTake2},
    {133, kTake3},
    {145, kSpendKeepPoints},
    {146, kSpendKeepPoints},
    {147, kTakeJack},
    {148, "Can't win it: keep your Jack"},
    {149, kPartnerLowest},
    {150, kKeepOffJack},
    {160, kThrowLowest},
    {162, kTakePoints},
    {163, kTakeJack},
    {164, kTakeOffJack},
    {165, kLoseSpare},
    {166, kLoseSpare},
    {167, kLoseSpare},
    {200, "Play the 2 and keep your Jacks"},
    {201, "Only low trumps: play the lowest"},
    {202, kPartnerSaveLow},
    {203, "Play the Jack, keep the off-jack"},
    {204, "Win it with your top trump"},
    {205, kLose2},
    {206, kLose3},
    {311, kLowKeepPoints},
    {401, kLowKeepPoints},
    {402, kLowKeepPoints},
    {403, kLowKeepPoints},
    {404, "No side card: lead a low trump"},
    {405, kLowKeepPoints},
    {408, kPartnerLowest},
    {409, "Trump it low, keep your points"},
    {410, kLowKeepPoints},
    {411, "Beat their trump with a top one"},
    {413, kSideNotTrump},
    {550, "Play the card the rules name"},
    {551, kLastCard},
    {553, kPartnerSaveOffJack},
    {554, kFollowHighest},
    {555, kPlay3Keep2},
    {557, kLowKeepPoints},
    {558, kOnlyOffJack},
    {801, kPartnerSaveOffJack},
    {802, kPartnerSaveOffJack},
    {803, kPartnerSaveOffJack},
    {804, kPartnerSaveOffJack},
    {805, kPartnerSaveOffJack},
    {806, kPartnerSaveOffJack},
    {807, kPartnerSaveOffJack},
    {808, kPartnerSaveOffJack},
    {809, kPartnerSaveOffJack},
    {810, kOverPartner},
    {811, kPartnerSaveOffJack},
    {812, kPartnerSaveOffJack},
    {813, "Save the off-jack while you can"},
    {814, kPartnerSaveOffJack},
    {815, kPartnerSaveOffJack},
    {816, kTakeOffJack},
    {817, kPartnerSaveOffJack},
    {818, kPartnerSaveOffJack},
    {900, kNoSideCard},
    {901, kNoSideCard},
    {902, kSpendKeepPoints},
    {903, kSpendKeepPoints},
    {904, kSpendKeepPoints},
    {905, kSpendKeepPoints},
    {906, kSpendKeepPoints},
    {907, kSideNotTrump},
    {910, "Win it high: you won the bid"},
});

static_assert(std::ranges::is_sorted(kReasons, {}, &std::pair<int, std::string_view>::first));

// What the chosen card does at the table, from the seat's point of view.
struct Situation {
    bool leading = false;           // the trick is empty
    bool trumpLed = false;          // a trump or the off-jack was led
    bool trump = false;             // the card is a trump or the off-jack
    bool offJack = false;           // the card is the off-jack
    bool jack = false;              // the card is the Jack of trump
    int rank = 0;                   // the card's rank
    bool ledSuit = false;           // the card is of the suit led (a side suit)
    bool partnerHolds = false;      // the partner's card takes the trick as it stands
    bool partnerTrumped = false;    // ... and that card is a trump
    bool takes = false;             // the card would take the trick from whoever holds it
    bool cheapestTaker = false;     // no lower card of the seat would take it
    bool canTake = false;           // some card the seat may play would take the trick
    bool topOut = false;            // no trump left out could beat the card
    bool lowest = false;            // no card of the seat of the same kind (trump, side) is lower
    bool pointInTrick = false;      // the 2, the 3 while Low, a Jack lies in the trick
    bool keepsPoint = false;        // the seat keeps another point card
    bool holds2 = false;            // the seat holds the 2 of trump besides
    bool holdsTrump = false;        // the seat holds a trump or the off-jack besides the card
    bool holdsOffJack = false;      // the seat holds the off-jack besides the card
    bool pointCard = false;         // the card is the 2, the 3 while it may be Low, a Jack
    bool onlyCard = false;          // the seat holds this card alone
    bool onlyLegal = false;         // the rule of following leaves just this card
    bool fewCards = false;          // fewer than four cards in hand
    bool last = false;              // the card ends the trick
    bool bigTrumpsGone = false;     // the Ace, King and Queen of trump have been played
    bool otherTrumpsJacks = false;  // the seat's other trumps are Jacks (one at least)
    bool highestSide = false;       // no side card of the seat is higher
    bool otherSide = false;         // the seat holds a side card besides the card
};

// The position in `trick` of the card that takes it, by the trick's resolution on a copy of
// the table whose trump letter is this hand's (the table keeps the last resolved trick's).
int takingPosition(const TableState& before, const StringList& trick) {
    TableState t = before;
    t.PlayPile = trick;
    setText(t.TrumpLetter, std::string_view(before.TrumpSuit).substr(0, 1));
    return winningPosition(t);
}

// The order of trumps in the trick: the Jack above the off-jack above the ten.
int trumpOrder(int rank, bool offJack) { return offJack ? 22 : rank == 11 ? 23 : rank * 2; }

Situation situationOf(const TableState& before, int seat, std::string_view card) {
    Situation s;
    TableState table = before;
    table.CurrentPlayer = seat;
    splitHandBySuit(table);
    const Facts f = analyseTable(table);

    const StringList& hand = before.List2[seat];
    const StringList& trick = before.PlayPile;
    const auto isTrumpCard = [&](std::string_view code) {
        return suitOf(code) == f.trumpLetter || sameCard(code, f.offJack);
    };
    const auto orderOf = [&](std::string_view code) {
        return isTrumpCard(code) ? trumpOrder(rankOf(code), sameCard(code, f.offJack))
                                 : rankOf(code);
    };
    const bool twoOut = numberOf(table.TrumpPlayed[4]) != 2;  // as the analysis left it
    const auto isPointCard = [&](std::string_view code) {
        if (!isTrumpCard(code)) return false;
        const int rank = rankOf(code);
        if (rank == 2 || rank == 11) return true;
        return rank == 3 && twoOut && !f.holdsTrump(2);
    };
    const auto takesWith = [&](std::string_view code) {
        if (trick.empty()) return false;
        StringList played = trick;
        played.append(code);
        return takingPosition(before, played) == trick.count();
    };

    s.leading = trick.empty();
    s.trumpLed = !s.leading && f.trumpWasLed();
    s.trump = isTrumpCard(card);
    s.offJack = sameCard(card, f.offJack);
    s.rank = rankOf(card);
    s.jack = s.trump && !s.offJack && s.rank == 11;
    s.ledSuit = !s.leading && !s.trumpLed && !s.trump && suitOf(card) == suitOf(trick.at(0));
    if (!s.leading) {
        const int position = takingPosition(before, trick);
        const int holder = (before.LeadPlayer - 1 + position) % kPlayers + 1;
        s.partnerHolds = isPartner(seat, holder);
        s.partnerTrumped = s.partnerHolds && isTrumpCard(trick.at(position));
    }
    s.takes = takesWith(card);
    const bool jackGone = before.TrumpPlayed[2].view() == "J" || f.holdsTrump(11);
    s.topOut = s.trump && (s.offJack ? f.TopOut <= 11 && jackGone : s.rank >= f.TopOut);
    s.pointInTrick = f.PointInPile;
    s.pointCard = isPointCard(card);
    s.holds2 = s.trump && s.rank != 2 && f.holdsTrump(2);
    s.holdsOffJack = f.HoldOffJack && !s.offJack;
    s.onlyCard = hand.count() == 1;
    s.last = trick.count() == kPlayers - 1;
    s.bigTrumpsGone = f.TopOut <= 11;
    s.fewCards = hand.count() < 4;
    s.lowest = s.cheapestTaker = s.highestSide = s.otherTrumpsJacks = true;
    const std::string_view led = trick.empty() ? std::string_view() : trick.at(0).view();
    int legal = 0;
    for (std::string_view other : hand) {
        if (followsSuitRule(before, led, hand, other)) {
            ++legal;
            if (!s.canTake && takesWith(other)) s.canTake = true;
        }
        if (sameCard(other, card)) continue;
        const bool sameKind = isTrumpCard(other) == s.trump;
        if (isTrumpCard(other)) {
            s.holdsTrump = true;
            if (rankOf(other) != 11) s.otherTrumpsJacks = false;
        }
        if (isPointCard(other)) s.keepsPoint = true;
        if (sameKind && orderOf(other) < orderOf(card)) {
            s.lowest = false;
            if (s.takes && takesWith(other)) s.cheapestTaker = false;
        }
        if (!isTrumpCard(other)) {
            s.otherSide = true;
            if (rankOf(other) > s.rank) s.highestSide = false;
        }
    }
    s.otherTrumpsJacks = s.otherTrumpsJacks && s.holdsTrump;
    s.onlyLegal = legal == 1 && hand.count() > 1;
    return s;
}

std::string_view leadReason(const Situation& s) {
    if (!s.trump) {
        if (s.fewCards && s.highestSide && s.rank > 11) return kLeadFewHigh;
        const bool low = s.lowest && s.otherSide;
        if (!s.holdsTrump) return low ? kLeadNoTrumpLow : kLeadNoTrump;
        return low ? kLeadLowSide : kLeadSide;
    }
    if (s.topOut) return kLeadTop;
    if ((s.jack || s.offJack) && s.bigTrumpsGone) return s.offJack ? kLeadOffJack : kLeadJack;
    if (s.holds2 && s.rank <= 10) return kLeadKeep2;
    if (s.rank >= 12) return kLeadHigh;
    if (s.lowest && s.otherTrumpsJacks)
        return s.holdsOffJack ? kLeadLowKeepOffJack : kLeadLowKeepJack;
    return s.lowest && s.holdsTrump && s.rank < 10 ? kLeadLow : kLeadTrump;
}

// The partner's card takes the trick as it stands. A card that takes it from the partner
// keeps it for the team: it is told as such only where a player may still come after it.
std::string_view partnersTrickReason(const Situation& s) {
    if (s.takes && s.trump && !s.last && !(s.lowest && !s.pointCard)) {
        if (s.rank == 2 && !s.offJack) return kTake2;
        if (s.pointCard && s.rank == 3) return kTake3;
        if (s.jack) return kTakeJack;
        if (s.offJack) return kTakeOffJack;
        if (!s.partnerTrumped) return kTrumpPartners;
        if (s.pointInTrick) return kSurePoints;
        return kOverPartner;
    }
    if (s.trump) {
        if (s.pointCard) {
            if (s.jack) return kPartnerSaveJack;
            if (s.offJack) return kPartnerSaveOffJack;
            return s.rank == 2 ? kPartnerSave2 : kPartnerSave3;
        }
        if (s.rank == 10) return kPartnerTen;
        return s.lowest ? kPartnerLowest : kPartnerSpare;
    }
    if (s.rank == 10) return kPartnerTen;
    if (gameValueOfRank(s.rank) > 0) return kPartnerGame;
    if (s.ledSuit) return s.holdsTrump ? kFollowKeepTrumps : kFollowHighest;
    return s.lowest ? kThrowLowest : kThrowSide;
}

std::string_view opponentsTrickReason(const Situation& s) {
    if (!s.trump) {
        if (s.ledSuit) {
            if (s.takes) return kFollowHigh;
            return s.holdsTrump ? kFollowKeepTrumps : kFollowHighest;
        }
        return s.lowest ? kThrowLowest : kThrowSide;
    }
    if (s.takes) {
        if (s.rank == 2 && !s.offJack) return kTake2;
        if (s.pointCard && s.rank == 3) return kTake3;
        if (s.jack) return kTakeJack;
        if (s.offJack) return kTakeOffJack;
        if (s.pointInTrick) return kTakePoints;
        if (s.topOut) return kTopSure;
        return s.cheapestTaker ? kCheapest : kHigh;
    }
    if (s.canTake) {
        if (s.pointCard) return kLetGoPoint;
        if (s.keepsPoint) return kLowKeepPoints;
        return s.lowest ? kLetGoLowest : kLetGoSpare;
    }
    if (s.pointCard) {
        if (s.jack) return kLoseJack;
        if (s.offJack) return kLoseOffJack;
        return s.rank == 2 ? kLose2 : kLose3;
    }
    if (s.keepsPoint) return kKeepPoints;
    return s.lowest ? kLoseLowest : kLoseSpare;
}

}  // namespace

std::string_view reasonFor(int ruleCode) {
    const auto* found =
        std::ranges::lower_bound(kReasons, ruleCode, {}, &std::pair<int, std::string_view>::first);
    return found != kReasons.end() && found->first == ruleCode ? found->second : std::string_view();
}

std::string_view reasonFor(int ruleCode, const TableState& before, int seat,
                           std::string_view card) {
    if (reasonFor(ruleCode).empty()) return {};
    const Situation s = situationOf(before, seat, card);
    if (s.onlyCard) return kLastCard;
    if (s.onlyLegal) {
        if (!s.trumpLed) return kOnlyLegal;
        return s.offJack ? kOffJackForced : kOnlyTrump;
    }
    // Rules that choose one of two trumps for a reason the trick does not show.
    switch (ruleCode) {
        case 101:
        case 103:
            if (s.offJack && (s.leading || !s.partnerHolds)) return kOffJackFirst;
            break;
        case 2:
        case 39:
        case 98:
        case 555:
            if (s.trump && s.rank == 3 && s.holds2) return s.leading ? kLead3Keep2 : kPlay3Keep2;
            break;
        case 150:
            if (s.trump && !s.offJack && s.holdsOffJack && (s.partnerHolds || !s.takes)) {
                return kKeepOffJack;
            }
            break;
        default: break;
    }
    if (s.leading) return leadReason(s);
    return s.partnerHolds ? partnersTrickReason(s) : opponentsTrickReason(s);
}

}  // namespace varnel
