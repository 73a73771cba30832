#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "game/base/random_source.h"
#include "game/base/table_state.h"
#include "game/expert/computer_players.h"
#include "game/expert/expert_choice.h"
#include "game/flow/flow.h"
#include "game/flow/host.h"
#include "game/flow/journal.h"
#include "game/flow/observer.h"
#include "game/flow/task.h"

namespace varnel {

// The card table as a front end sees it: the table state, and everything a person can do
// to it. Each input is handled at once and returns; a hand in progress runs between its
// waits. One hand runs at a time: "Redeal", the demo switch and the "Deal" button end the
// running hand before they start another.
//
// While a message box is open (the hand's own or the question "Do You Want to Close?"),
// the table takes no other input: message boxes are modal.
class Table {
public:
    Table(Host& host, std::unique_ptr<RandomSource> random);
    ~Table();
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    TableState& state() { return state_; }
    const TableState& state() const { return state_; }
    void setObserver(FlowObserver* observer) { flow_.observer = observer; }
    // Another observer beside the one there is, if any.
    void addObserver(FlowObserver& observer);
    // A hand is being played again from its journal: what it does has happened before.
    bool replaying() const { return replaying_; }
    void setCardChoice(ChooseCardFn chooser) { flow_.chooseCard = std::move(chooser); }

    // Who plays the computer seats (players 1 to 3, and player 4 in the demo): the numbered
    // rules, the default, or the expert. Takes effect from the next card decision.
    void setComputerPlayers(ComputerPlayers players);
    // The expert on some seats only, with its number of sampled deals (the simulator's teams).
    void setExpertSeats(const ExpertSeats& seats);
    ComputerPlayers computerPlayers() const {
        return flow_.expertSeats.any() ? ComputerPlayers::Expert : ComputerPlayers::Standard;
    }
    // The expert's view of `seat`'s card at the table as it stands (for the Hint): every card
    // the seat may play with its mean value, best first. Changes nothing at the table.
    expert::ExpertAdvice expertAdvice(int seat);

    // The first values of the table when the program starts.
    void programStart();
    // Where the card pictures are (CardsDir) and the location the prompt shows (Text2).
    void setPictureDirectory(std::string cardsDir, std::string text2);
    // Program start with the card back found: hand slots 1 to 24 show it.
    void showCardBacks();

    // The buttons: "Start Game", the bid dialog's and the trump dialog's "Ok" (0 and 1) and
    // the result panel's "Deal" (2).
    void startGameClicked();
    void okClicked(int which);
    void selectBidOption(int option);  // Option2: 2..5 "Bid n", kPassOption "Pass"
    void selectTrump(int suit);        // Option1: 1..4

    // A click on picture slot 1..28, or on the table area around them.
    void pictureClicked(int slot);
    void tableAreaClicked();

    // The menu commands and the window's close box.
    void redeal();
    void gameDemo();
    void showAllCards();
    // A choice 1..6 of the card back panel (CardBackSelect), and "Change" with the choice
    // (selected first).
    void selectCardBack(int choice);
    void changeCardBack(int choice);
    void exitCommand();
    void closeBoxClicked();

    // The answer to the open message box.
    void answerMessage(Answer answer);

    // From the next hand on, the table keeps the journal of its hand: what a hand needs to be
    // played again to the point it stands at. Needs the game's source to be a SeededRandom.
    void keepJournal();
    // The journal of the hand as it stands; none before the first hand is kept, during the
    // demo (which is not kept) or without a kept journal.
    const Journal* journal() const;
    // Plays the journal's hand again from its start to where it ends, then goes on from there
    // with the front end, its clock set to the journal's last time: a computation running
    // when the journal ended is made again, a message then open is shown again. False when
    // the journal does not play back or the front end's clock cannot be set (the table is
    // then to start afresh).
    //
    // A journal that ends with the question "Do You Want to Close?" answered Yes (and what the
    // host reported as the program shut down), as an earlier version kept a game closed that
    // way, is taken back to where the question was asked: the game as a kill then would have
    // left it. It is played to its end first, to see that the close was that question and its
    // Yes; `closed`, when given, is then told the table as the close left it (and is empty
    // for any other journal).
    bool replay(const Journal& journal, std::optional<TableState>* closed = nullptr);
    // Back to the table as the program makes it, before its start: no hand, nothing kept.
    void reset();

    // The host's alarm: a wait's time may be up.
    void onAlarm();

    bool handRunning() const { return static_cast<bool>(root_); }
    // The hands dealt so far (the kept game's count once it is taken up): it grows at each deal.
    int handsDealt() const { return flow_.handNumber; }
    // The tricks of a hand are being played.
    bool inPlay() const { return flow_.inPlay; }
    // The seat whose bid or card comes next, 0 while nobody is to act.
    int seatToAct() const { return flow_.toAct; }
    // The person's decisions of the current hand, or of the last one until the next starts.
    const expert::DecisionRecord& decisionRecord() const { return flow_.record; }
    // The hand's last complete trick (winner 0 before the first).
    const Flow::LastTrick& lastTrick() const { return flow_.lastTrick; }
    // When the complete trick on the table is cleared; 0 while none waits to be.
    double trickClearsAt() const { return flow_.trickClearsAt; }
    bool messageOpen() const { return flow_.messageOpen() || question_ != Question::None; }
    bool isShutDown() const { return flow_.isShutDown(); }
    // The person is to play a card: player 4 in the play, not in the demo, and no card of
    // theirs in the trick yet. It holds from the pause before the turn (a click then plays at
    // once) until the card is down, while a message box is open too.
    bool personToPlay() const;
    // Whether a click on the person's card in hand slot 19..24 would play it now.
    bool personMayClick(int slot) const;
    // When the running hand's wait runs out (Flow::kForever: it waits for the person).
    double nextDeadline() const { return flow_.deadline(); }

private:
    enum class Question { None, CloseBox, Exit };

    Host& frontEnd_;
    Host* host_;  // the front end's host, or a replay's while a hand is played again
    std::unique_ptr<RandomSource> random_;
    TableState state_;
    Flow flow_;
    Task<> root_;
    // The expert's own source for its sampled deals, seeded from the game's source the first
    // time the expert is chosen; the rules' games never draw for it.
    std::unique_ptr<SeededRandom> expertRandom_;
    ObserverFan fan_;
    Question question_ = Question::None;
    bool keepJournal_ = false;
    bool replaying_ = false;
    std::optional<Journal> journal_;
    // Before an input that may begin a hand: the table as it was, and the input.
    std::optional<HandStart> before_;
    JournalEvent lastInput_;

    bool acceptsInput() const { return !isShutDown() && !messageOpen(); }
    void run(Task<> root);
    void abandonHand();
    void settle();
    void pokeHand();
    void closeRequest(Question origin);
    void answerClose(Answer answer);
    void afterExitQuestion();
    void setShowCard(bool checked);
    // One input or alarm being handled: the game's clock stands at its time until it has been
    // handled, so that the hand takes the same course when the journal plays it again.
    class [[nodiscard]] Event {
    public:
        Event(Flow& flow, double time) : flow_(flow), outer_(flow.holdClock(time)) {}
        ~Event() { flow_.holdClock(outer_); }
        Event(const Event&) = delete;
        Event& operator=(const Event&) = delete;

    private:
        Flow& flow_;
        std::optional<double> outer_;
    };
    // Notes an input or an alarm in the journal (`mayBeginHand` for those that may begin a
    // hand, whose table is then noted first), and holds the clock for its handling.
    Event note(JournalEvent::Kind kind, int value = 0, bool mayBeginHand = false);
    HandStart handStart();
    void useHost(Host& host);
    bool playBack(const JournalEvent& event, class ReplayHost& replay);
    // What a replay changes besides the hand, given back when the journal does not play back.
    struct Saved;
    Saved saved() const;
    void rollBack(const Saved& saved);
    void beginFrom(const HandStart& start);
    bool playEvents(const Journal& journal, std::size_t from, std::size_t to,
                    class ReplayHost& replay, bool closing = false);

    Task<> startGameHandler();
    Task<> dealHandler();
    Task<> demoLoop();
    Task<> handAfterDemo();
};

}  // namespace varnel
