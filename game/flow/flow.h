#pragma once

#include <algorithm>
#include <array>
#include <coroutine>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "game/base/random_source.h"
#include "game/base/table_state.h"
#include "game/expert/computer_players.h"
#include "game/expert/decision_record.h"
#include "game/expert/knowledge.h"
#include "game/flow/host.h"
#include "game/flow/observer.h"
#include "game/flow/task.h"
#include "game/rules/computer_turn.h"

namespace varnel {

// What the phases of a hand work with: the table state, the random source, the host, and
// the waits. A wait suspends the hand; the flow resumes it when its condition holds or its
// time is up. Conditions are tested again whenever the table is poked (an input event or a
// message box's answer) and when the host's alarm goes off, never in a loop.
class Flow {
public:
    static constexpr double kForever = std::numeric_limits<double>::infinity();

    Flow(TableState& state, RandomSource& random, Host& host);
    Flow(const Flow&) = delete;
    Flow& operator=(const Flow&) = delete;

    TableState& state;
    RandomSource& random;
    // The host the hand runs on: the front end's, or for a while the one a hand is played
    // again on.
    Host* host;
    FlowObserver* observer = nullptr;
    ChooseCardFn chooseCard = chooseCardByRules;
    // The seats whose card the expert decides, away from the event loop, and the source its
    // decisions draw their seeds from.
    ExpertSeats expertSeats;
    RandomSource* expertRandom = nullptr;
    // Each seat's six cards as dealt, before the discard.
    expert::DealtHands dealt;
    // The person's decisions of the hand, for its review (decision_notes.h notes them).
    expert::DecisionRecord record;
    int handNumber = 0;  // hands started since the program started
    // The tricks of a hand are being played: the person's clicks count only then.
    bool inPlay = false;
    // The last complete trick of the hand: each player's card (1..4) and the winner; winner 0
    // before the first trick of a hand is complete.
    struct LastTrick {
        std::array<ShortText, 5> cards{};
        int winner = 0;
        friend bool operator==(const LastTrick&, const LastTrick&) = default;
    } lastTrick;
    // While a complete trick waits on the table: the time at which it is cleared; 0 otherwise.
    // The window gathers the cards toward the winner just before then.
    double trickClearsAt = 0.0;
    // The seat whose bid or card comes next (1..4), 0 while nobody is to act (dealing,
    // the discard, a finished trick, between hands).
    int toAct = 0;
    // The computations handed to the host and finished away from the hand, numbered from 0
    // since the journal began: the journal notes each as it comes back.
    int computesAway = 0;
    std::function<void(int)> computeFinished;
    void setToAct(int seat) {
        if (toAct == seat) return;
        toAct = seat;
        changed();
    }

    // Ends the program once the current call has returned (asks the host once).
    void shutDown();
    bool isShutDown() const { return shutDown_; }
    // Takes back a shut-down that only a journal played again asked for (of its own host).
    void cancelShutDown() { shutDown_ = false; }

    // The game's clock; while the table handles one event it stands at the event's time.
    double now() { return eventTime_ ? *eventTime_ : host->now(); }
    // The clock as the table handles an event: everything the hand does for it sees this
    // time, as it does when the journal plays the event again, however long the work takes
    // on the host's own clock. Gives back what it stood at, for the event's end.
    std::optional<double> holdClock(std::optional<double> time) {
        return std::exchange(eventTime_, time);
    }
    void changed() { host->tableChanged(); }

    // Suspends until `done()` holds or the clock reaches `deadline`. Does not suspend at all
    // when `done()` already holds.
    template <class Done>
    struct WaitAwaiter {
        Flow& flow;
        double deadline;
        Done done;
        bool await_ready() { return done() || flow.passesAtOnce(deadline); }
        void await_suspend(std::coroutine_handle<> hand) { flow.suspend(hand, deadline, done); }
        void await_resume() noexcept {}
    };
    template <class Done>
    WaitAwaiter<Done> waitUntil(double deadline, Done done) {
        return {*this, deadline, std::move(done)};
    }
    // What a pause waits for besides its time: a confirmed close.
    struct CloseConfirmed {
        const TableState* state;
        bool operator()() const { return state->ExitRequested; }
    };
    // A pause of the hand: `seconds` of elapsed time, ended early by a confirmed close.
    WaitAwaiter<CloseConfirmed> pause(double seconds) {
        return waitUntil(now() + seconds, CloseConfirmed{&state});
    }

    // Shows a message box and suspends until it is answered.
    struct MessageAwaiter {
        Flow& flow;
        Message message;
        bool await_ready() noexcept { return false; }
        void await_suspend(std::coroutine_handle<> hand);
        Answer await_resume() noexcept { return flow.lastAnswer_; }
    };
    MessageAwaiter message(std::string text, Buttons buttons = Buttons::Ok) {
        return {*this, Message{std::move(text), buttons}};
    }

    // The computation the hand waits for: it is current while its token is this one, and
    // a hand abandoned or a flow destroyed lets it go by replacing or clearing the token.
    struct ComputeToken {
        bool finished = false;
    };
    // Whether the computation the hand waits for has finished, or a close was confirmed.
    struct ComputeDone {
        const TableState* state = nullptr;
        std::shared_ptr<ComputeToken> token;
        bool operator()() const;
    };
    // Runs `work` through the host's compute and suspends until it has finished, or until a
    // close is confirmed. Does not suspend when the host has run the work at once. Gives
    // whether the work has finished: when not, its result must be left alone (the work may
    // still be writing it).
    struct ComputeAwaiter {
        Flow& flow;
        std::function<void()> work;
        bool finished = false;
        bool await_ready() noexcept { return false; }
        bool await_suspend(std::coroutine_handle<> hand);
        bool await_resume() noexcept;
    };
    ComputeAwaiter compute(std::function<void()> work) { return {*this, std::move(work)}; }

    // A refused card: the person's prompt goes away `timings::kRefusedPrompt` seconds from
    // now (the person's turn blinks it back).
    void hidePromptSoon();

    // Makes any prompt change that is due, then resumes the suspended hand if its wait is
    // over. Returns whether it resumed.
    bool poke();
    // The hand's message box has been answered: resumes the hand.
    bool answer(Answer answer);
    // Forgets a suspended hand (its frames are being destroyed by their owner).
    void forget();

    bool waiting() const { return wait_.has_value(); }
    bool messageOpen() const { return messageHand_ != nullptr; }
    // The time at which the suspended hand's wait runs out (kForever when it has no limit).
    double deadline() const { return wait_ ? wait_->deadline : kForever; }
    // When the flow next needs the host's alarm: the earlier of the wait's deadline and a
    // pending prompt change (kForever for neither).
    double nextWake() const;
    // While the table shows a modal question of its own, the hand is not resumed.
    void setHeld(bool held) { held_ = held; }
    // Asks the host for the alarm the hand needs, as a wait does: for a host that takes over
    // a suspended hand.
    void armAlarmAgain() { armAlarm(); }
    // Whether a wait until `deadline` ends at once, the host having moved its clock there as
    // its alarm would: only for a wait with a limit, and only while nothing of the flow's own
    // could come first (no message box, no prompt to hide, no question holding the flow).
    bool passesAtOnce(double deadline) {
        if (deadline == kForever || held_ || messageHand_ || promptHideAt_ != kForever ||
            !host->passTo(deadline)) {
            return false;
        }
        // The event being handled goes on at the deadline, as the alarm's would have.
        if (eventTime_) eventTime_ = std::max(*eventTime_, deadline);
        return true;
    }

private:
    struct PendingWait {
        std::coroutine_handle<> hand;
        double deadline;
        std::function<bool()> done;
    };
    std::optional<PendingWait> wait_;
    // When the prompt shown for a refused card is to go away again.
    double promptHideAt_ = kForever;
    std::coroutine_handle<> messageHand_;
    Answer lastAnswer_ = Answer::Ok;
    bool held_ = false;
    bool running_ = false;
    std::optional<double> eventTime_;
    bool shutDown_ = false;
    std::shared_ptr<ComputeToken> compute_;

    void suspend(std::coroutine_handle<> hand, double deadline, std::function<bool()> done);
    void resume(std::coroutine_handle<> hand);
    // The one place that asks the host for its alarm: at nextWake(), when there is one.
    void armAlarm();
};

}  // namespace varnel
