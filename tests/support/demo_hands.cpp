/*
 * Runs demo hands on a headless table. The constructor wires the host to the table and the scoring
 * observer, then starts the demo. playHands raises the observer's target and fires the host's
 * alarms one by one until that many more hands are scored or the table stops.
 */
#include "tests/support/demo_hands.h"

#include <memory>
#include <utility>

#include "game/base/random_source.h"

namespace varnel {

DemoHands::DemoHands(std::uint64_t seed, ChooseCardFn cardChoice, Pace pace)
    : scores_(host_, pace), table_(host_, std::make_unique<SeededRandom>(seed)) {
    host_.attach(table_);
    table_.setObserver(&scores_);
    table_.setCardChoice(std::move(cardChoice));
    host_.runAhead = pace == Pace::RunAhead;
    table_.programStart();
    table_.gameDemo();
}

long DemoHands::playHands(long hands) {
    const long before = scores_.scored;
    scores_.target = before + hands;
    // Set again on each call because Scores::onScore turns runAhead off once the previous target
    // was reached.
    host_.runAhead = scores_.pace == Pace::RunAhead;
    while (scores_.scored < scores_.target && table_.handRunning() && host_.fireNextAlarm()) {
    }
    return scores_.scored - before;
}

std::vector<TableState> collectPositions(std::uint64_t seed, long hands) {
    std::vector<TableState> taken;
    // The state is copied before the rules choose, so each entry shows the position as the seat
    // saw it.
    DemoHands demo(seed, [&taken](TableState& s, RandomSource& random) {
        taken.push_back(s);
        return chooseCardByRules(s, random);
    });
    demo.playHands(hands);
    return taken;
}

}  // namespace varnel
