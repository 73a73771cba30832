#include "game/choice/rule_reasons.h"

#include <algorithm>
#include <utility>

#include "game/choice/rule_codes.h"

namespace varnel {
namespace {

// The sentence of each family.
std::string_view familyReason(RuleFamily family) {
    switch (family) {
        case RuleFamily::Start: return "Any card will do here";
        case RuleFamily::OneCardOrTwoJacks: return "Play your last card";
        case RuleFamily::ForcedAnswer: return "Answer the trump lead as you must";
        case RuleFamily::LastSeat: return "Last to play: win the trick cheaply, or give the least";
        case RuleFamily::PartnerSequence: return "Your partner holds the trick: keep your strength";
        case RuleFamily::MiddleSeat: return "Cover the trick with a trump that can hold it";
        case RuleFamily::Leading: return "Lead to draw out the trumps still against you";
        case RuleFamily::PointCardSave: return "Save a point card: your partner holds the trick";
        case RuleFamily::LowTrump: return "Play a low trump and keep the high ones";
        case RuleFamily::CheapestTrump: return "Take it with your cheapest trump that does the job";
        case RuleFamily::TrumpResponse: return "Answer the trick with the trump it calls for";
        case RuleFamily::Overtake: return "Overtake the trump in the trick";
        case RuleFamily::LastTrump: return "Play a trump you can spare";
        case RuleFamily::SideSuits: return "Throw your lowest side card";
        case RuleFamily::PlayStepDefault: return "Play the card the situation calls for";
    }
    return "";
}

// Codes whose own sentence says more than their family's.
constexpr std::pair<int, std::string_view> kOwnReasons[] = {
    {32, "Take Low with your 2"},
    {33, "Save your 3 of trumps: the 2 is gone"},
    {34, "Save your Jack: your partner holds the trick"},
    {54, "Lead a side suit and keep your trumps"},
    {58, "Draw trumps with your highest"},
    {59, "Draw trumps with your highest"},
    {62, "Lead a side suit and keep your trumps"},
    {80, "Lead a side suit and keep your trumps"},
    {101, "Lead the off-jack before your Jack"},
    {160, "Throw your lowest side card"},
    {200, "Take Low with your 2"},
    {205, "Take Low with your 2"},
    {553, "Play your Off-Jack"},
    {555, "Play your 3 of trumps and keep the 2 for Low"},
    {557, "Play a trump"},
    {558, "Play your Off-Jack"},
    {900, "Lead your lowest side card"},
    {901, "Lead your lowest side card"},
    {910, "Take the trick with your top trump: you won the bid"},
};

}  // namespace

std::string_view reasonFor(int ruleCode) {
    const auto own =
        std::ranges::find(kOwnReasons, ruleCode, &std::pair<int, std::string_view>::first);
    if (own != std::ranges::end(kOwnReasons)) return own->second;
    const RuleCode* code = findRuleCode(ruleCode);
    return code != nullptr ? familyReason(code->family) : std::string_view();
}

}  // namespace varnel
