/*
 * Waits out the person's turn in the play, blinking the play prompt and opening a reminder message
 * each time the reminder interval passes without a card. It returns once the seat's card lies in
 * the trick or play stops.
 */
#include <algorithm>
#include <string>

#include "game/base/cards.h"
#include "game/flow/phases.h"
#include "game/flow/timings.h"
#include "game/rules/computer_turn.h"
#include "game/rules/person_play.h"

namespace varnel {

Task<> personTurn(Flow& flow) {
    TableState& s = flow.state;
    if (s.DemoMode) co_return;
    const int seat = s.CurrentPlayer;
    if (!personsSeat(s, seat) || s.Image1[trickSlot(seat)].visible) co_return;
    if (!s.List2[seat].empty()) {
        s.PlayerFourDisplay = kPlayPrompt;
        s.shown.prompt = true;
    }
    markPersonTrumpVoid(s, seat);
    s.ClickedSlot = 31;
    flow.changed();

    const auto played = [&s, seat] { return s.Image1[trickSlot(seat)].visible || s.StopPlay; };
    double start = flow.now();
    double nextBlink = start + timings::kBlink;
    while (true) {
        // Wakes at the next blink or the reminder, whichever comes first, or as soon as a card is
        // played.
        co_await flow.waitUntil(std::min(nextBlink, start + timings::kReminder), played);
        if (played()) co_return;

        const double now = flow.now();
        if (now >= nextBlink) {
            while (nextBlink <= now) nextBlink += timings::kBlink;
            if (s.PlayerFourDisplay == kPlayPrompt) {
                s.PlayerFourDisplay.clear();
                s.shown.prompt = false;
            } else if (!s.List2[seat].empty()) {
                s.PlayerFourDisplay = kPlayPrompt;
                s.shown.prompt = true;
            }
        }
        flow.changed();
        // The same sum as the wait's deadline: `now - start` may fall a rounding short of the
        // reminder's time when the clock stands exactly at that deadline.
        if (now >= start + timings::kReminder) {
            co_await flow.message("It is Player " + std::to_string(seat) + " Turn to Play!");
            // The reminder's interval counts again from the moment the message is answered.
            start = flow.now();
        }
    }
}

}  // namespace varnel
