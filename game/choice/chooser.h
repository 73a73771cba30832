#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/base/random_source.h"
#include "game/base/table_state.h"
#include "game/choice/choose_card.h"
#include "game/choice/facts.h"

namespace varnel {

// The card named by the rules, handed to the play steps. Everything starts empty (0, false,
// no letter) at each decision and keeps what a rule last wrote until the decision ends.
struct ChoiceValues {
    int PlayRank = 0;          // a trump rank for the trump play step
    bool PlayOffJack = false;  // the trump play step plays the off-jack instead
    int CardRank = 0;          // a card of any suit for the card play step ...
    char CardSuit = '\0';      // ... of this suit letter
    int CardSuitIndex = 0;     // ... or of this suit index, which wins over CardSuit
    int SuitCardRank = 0;      // a card of CardSuit for the suit-card play step
    int SuitTop = 0;           // highest rank held in the suit last examined
    bool CanFollow = false;    // p holds a card of the led suit other than the off-jack
    int SideHigh = 0;          // highest side card
    char SideHighSuit = '\0';  // and its suit
    int SideLow = 0;           // lowest side card; its suit goes to CardSuit
};

// One decision of the computer's card choice for CurrentPlayer. The rule families live in
// one file each: the entry and the hand-over bound (choose_card.cpp), the leading rules
// (leading.cpp), the following rules (following.cpp), the shared trump sequences
// (trump_sequences.cpp), following suit, discards and side-suit leads (side_suits.cpp) and
// the play steps (play_steps.cpp).
//
// Every rule writes its code and then hands over: to a play step, which plays and ends the
// decision, or to another sequence. A hand-over is always the last thing a rule does, so
// each sequence function simply returns once it has handed over.
class CardChooser {
public:
    CardChooser(TableState& state, RandomSource& random) : s_(state), random_(random) {}

    // The whole decision, as chooseCard makes it, with its report. Call once, either of them.
    CardChoice run();
    // The same without the report: whether the rules decided (played_ tells whether a card
    // was played).
    bool play();
    bool played() const { return played_; }

    // How many hand-overs between sequences the decision made, and whether it was cut short
    // by the bound on them.
    int handOvers() const { return handOvers_; }
    bool cutShort() const { return cutShort_; }

    // The most hand-overs one decision may make. A decision that ends makes at most about a
    // dozen; past this bound the rules are going round in a cycle and the decision ends with
    // nothing played, leaving the last code written.
    static constexpr int kHandOverLimit = 40;

private:
    // choose_card.cpp
    void decide();
    bool handOver();

    // leading.cpp
    void leadingRules();
    bool myTeamWonBid() const;
    bool partnerWonBid() const;
    bool otherTeamWonBid() const;

    // following.cpp
    void followingRules();
    void lastSeatRules();
    void partnerSequence();
    void middleSeatRules();
    void middleSeatTrumpOrSave();
    void middleSeatSaveAtRisk();
    void middleSeatPartnerHolds();

    // trump_sequences.cpp
    void pointCardSave();
    void lowTrumpSequenceWithEntryTest();
    void lowTrumpSequence();
    void cheapestTrump();
    void cheapestTrumpAboveLow();
    void trumpResponse();
    void trumpResponseWithTrumpLed();
    void overtake();
    bool spendBelowJack(int lowCode, int secondCode, int topCode);
    void lastTrump();

    // side_suits.cpp
    void noTrumpFallback();
    void discard();
    void discardBesideOffJack();
    bool followSuit(int suitIndex);
    void sideSuitLead();
    void sideSuitSearch();

    // play_steps.cpp
    void rule(int code);
    void defaultCode(int code);
    void playTrump(int rank);
    void playOffJack();
    void trumpPlayStep(bool offJackEntry);
    void playCard(int rank, char suit);
    void playCardOfSuit(int rank, int suitIndex);
    void cardPlayStep();
    bool tryCardPlay();
    void playSuitCard(int rank, char suit);
    bool trySuitCardPlay();
    void playAt(int position);
    std::optional<int> positionOf(const ShortText& code) const;
    const StringList& ranksOfSuit(int suitIndex) const;

    TableState& s_;
    RandomSource& random_;
    Facts f;
    ChoiceValues c;
    bool played_ = false;
    ShortText card_;
    int handOvers_ = 0;
    bool cutShort_ = false;
};

}  // namespace varnel
