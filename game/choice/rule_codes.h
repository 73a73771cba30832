#pragma once

#include <span>

namespace varnel {

// The families of the card choice's rules: where in the decision a rule sits.
enum class RuleFamily {
    Start,              // written at the start of every decision (stays for the person's seat)
    OneCardOrTwoJacks,  // the two Jacks only, or one card left
    ForcedAnswer,       // forced answers to a trump lead
    LastSeat,           // last to play, or second to play at risk
    PartnerSequence,    // the partner holds or leads the trick
    MiddleSeat,         // second or third to play
    Leading,            // leading a trick
    PointCardSave,      // saving a point card (the 2, the 3, a Jack)
    LowTrump,           // playing low trumps
    CheapestTrump,      // the cheapest trump that does the work
    TrumpResponse,      // answering with a trump
    Overtake,           // overtaking the trick's trump
    LastTrump,          // the last trump step
    SideSuits,          // following suit, discarding, leading a side suit
    PlayStepDefault,    // a play step's own code, when no rule wrote one
};

struct RuleCode {
    int code;
    RuleFamily family;  // for a code shared by rules of two families, the first of them
};

// Every code the card choice can leave in PlayNumber, in ascending order.
std::span<const RuleCode> ruleCodes();

// The entry of `code`, or nullptr for a code the card choice never writes.
const RuleCode* findRuleCode(int code);

}  // namespace varnel
