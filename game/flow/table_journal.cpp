// The table's journal: what it notes of its hand, and the hand played again from it.
#include "game/flow/replay_host.h"
#include "game/flow/table.h"

namespace varnel {

void Table::addObserver(FlowObserver& observer) {
    if (flow_.observer == nullptr) {
        flow_.observer = &observer;
        return;
    }
    if (flow_.observer != &fan_) {
        fan_.add(*flow_.observer);
        flow_.observer = &fan_;
    }
    fan_.add(observer);
}

void Table::keepJournal() { keepJournal_ = dynamic_cast<SeededRandom*>(random_.get()) != nullptr; }

const Journal* Table::journal() const {
    if (!keepJournal_ || !journal_ || state_.DemoMode) return nullptr;
    return &*journal_;
}

HandStart Table::handStart() {
    HandStart start;
    start.state = state_;
    start.random = static_cast<const SeededRandom&>(*random_).position();
    if (expertRandom_) start.expertRandom = expertRandom_->position();
    start.expertSeats = flow_.expertSeats;
    start.handNumber = flow_.handNumber;
    start.time = host_->now();
    return start;
}

Table::Event Table::note(JournalEvent::Kind kind, int value, bool mayBeginHand) {
    // An event within an event (none of the front ends makes one) keeps the outer one's time.
    const double time = flow_.now();
    if (!keepJournal_ || replaying_) return Event(flow_, time);
    lastInput_ = {kind, value, time};
    if (mayBeginHand) {
        before_ = handStart();
        before_->time = lastInput_.time;  // the clock may have moved on since
    }
    // The demo's hands are not kept: nothing of them is noted.
    if (journal_ && !state_.DemoMode) journal_->events.push_back(lastInput_);
    return Event(flow_, time);
}

void Table::useHost(Host& host) {
    host_ = &host;
    flow_.host = &host;
}

bool Table::playBack(const JournalEvent& event, ReplayHost& replay) {
    using Kind = JournalEvent::Kind;
    const int v = event.value;
    switch (event.kind) {
        case Kind::Alarm: onAlarm(); break;
        case Kind::ComputeDone: return replay.finish(v);
        case Kind::StartGame: startGameClicked(); break;
        case Kind::Ok: okClicked(v); break;
        case Kind::SelectBid: selectBidOption(v); break;
        case Kind::SelectTrump: selectTrump(v); break;
        case Kind::Picture: pictureClicked(v); break;
        case Kind::Redeal: redeal(); break;
        case Kind::GameDemo: gameDemo(); break;
        case Kind::ShowAllCards: showAllCards(); break;
        case Kind::SelectBack: selectCardBack(v); break;
        case Kind::ChangeBack: changeCardBack(v); break;
        case Kind::Exit: exitCommand(); break;
        case Kind::CloseBox: closeBoxClicked(); break;
        case Kind::Answer:
            if (v < 0 || v > static_cast<int>(Answer::No)) return false;
            replay.takeMessage();
            answerMessage(static_cast<Answer>(v));
            break;
        case Kind::Players:
            if (v < 0 || v > static_cast<int>(ComputerPlayers::Expert)) return false;
            setComputerPlayers(static_cast<ComputerPlayers>(v));
            break;
        default: return false;
    }
    return !replay.shutDownAsked;
}

void Table::reset() {
    abandonHand();
    question_ = Question::None;
    flow_.setHeld(false);
    state_ = TableState();
    flow_.lastTrick = {};  // no trick of the old game to look back on
    flow_.record = {};
    journal_.reset();
    before_.reset();
    host_->tableChanged();
}

namespace {

// Where a close answered Yes begins at the journal's very end: the close box or File > Exit,
// the answer Yes, then at most what the host reported as the program shut down (its alarm, a
// computation finished), which a shut table does nothing with. The journal's size when it ends
// otherwise. The hand's first event is the input that began it, never the close.
std::size_t closeAtEnd(const std::vector<JournalEvent>& events) {
    using Kind = JournalEvent::Kind;
    std::size_t end = events.size();
    while (end > 0 &&
           (events[end - 1].kind == Kind::Alarm || events[end - 1].kind == Kind::ComputeDone)) {
        --end;
    }
    if (end < 3) return events.size();
    const JournalEvent& question = events[end - 2];
    const JournalEvent& answer = events[end - 1];
    if ((question.kind != Kind::CloseBox && question.kind != Kind::Exit) ||
        answer.kind != Kind::Answer || answer.value != static_cast<int>(Answer::Yes)) {
        return events.size();
    }
    return end - 2;
}

}  // namespace

struct Table::Saved {
    TableState state;
    SeededRandom::Position random;
    std::optional<SeededRandom::Position> expertRandom;
    ExpertSeats expertSeats;
    int handNumber = 0;
    expert::DecisionRecord record;
    Flow::LastTrick lastTrick;
};

Table::Saved Table::saved() const {
    Saved s{state_,           static_cast<const SeededRandom&>(*random_).position(),
            std::nullopt,     flow_.expertSeats,
            flow_.handNumber, flow_.record,
            flow_.lastTrick};
    if (expertRandom_) s.expertRandom = expertRandom_->position();
    return s;
}

void Table::rollBack(const Saved& saved) {
    abandonHand();
    question_ = Question::None;
    flow_.setHeld(false);
    // A close answered Yes in the journal shut down the replay's host, not the program.
    flow_.cancelShutDown();
    journal_.reset();
    state_ = saved.state;
    static_cast<SeededRandom&>(*random_) = SeededRandom(saved.random);
    expertRandom_.reset();
    if (saved.expertRandom) expertRandom_ = std::make_unique<SeededRandom>(*saved.expertRandom);
    flow_.expertSeats = saved.expertSeats;
    flow_.expertRandom = expertRandom_.get();
    flow_.handNumber = saved.handNumber;
    flow_.record = saved.record;
    flow_.lastTrick = saved.lastTrick;
}

void Table::beginFrom(const HandStart& start) {
    state_ = start.state;
    static_cast<SeededRandom&>(*random_) = SeededRandom(start.random);
    expertRandom_.reset();
    if (start.expertRandom) expertRandom_ = std::make_unique<SeededRandom>(*start.expertRandom);
    flow_.expertSeats = start.expertSeats;
    flow_.expertRandom = expertRandom_.get();
    flow_.handNumber = start.handNumber;
}

// Plays the journal's events `from` to `to` again on `replay`, each at the very time it came.
// False when one does not play back, or closes the program unless `closing`.
bool Table::playEvents(const Journal& journal, std::size_t from, std::size_t to, ReplayHost& replay,
                       bool closing) {
    useHost(replay);
    replaying_ = true;
    bool played = true;
    try {
        for (std::size_t i = from; i < to; ++i) {
            const JournalEvent& event = journal.events[i];
            replay.setTime(event.time);
            if (!playBack(event, replay) && !(closing && replay.shutDownAsked)) {
                played = false;
                break;
            }
        }
    } catch (...) {
        played = false;
    }
    replaying_ = false;
    useHost(frontEnd_);
    return played;
}

bool Table::replay(const Journal& journal, std::optional<TableState>* closed) {
    if (closed != nullptr) closed->reset();
    if (dynamic_cast<SeededRandom*>(random_.get()) == nullptr || journal.events.empty() ||
        isShutDown()) {
        return false;
    }
    abandonHand();
    question_ = Question::None;
    flow_.setHeld(false);
    // The table as it was, given back when the journal does not play back: it then starts as a
    // fresh one does.
    const Saved before = saved();

    // A close answered Yes at the end is played too, to see that it was the question and its
    // Yes that shut the program down; the hand is then played again up to the question.
    const std::size_t closeAt = closeAtEnd(journal.events);
    const std::size_t size = journal.events.size();
    if (closeAt < size) {
        beginFrom(journal.start);
        ReplayHost replay(journal.start.time);
        const bool asked =
            playEvents(journal, 0, closeAt + 1, replay) && question_ != Question::None;
        const bool shut =
            asked && playEvents(journal, closeAt + 1, size, replay, true) && isShutDown();
        if (shut && closed != nullptr) *closed = state_;
        rollBack(before);
        if (!shut) {
            host_->tableChanged();
            return false;
        }
    }
    Journal taken;
    if (closeAt < size) {
        taken.start = journal.start;
        taken.events.assign(journal.events.begin(),
                            journal.events.begin() + static_cast<std::ptrdiff_t>(closeAt));
    }
    const Journal& played = closeAt < size ? taken : journal;

    // The hand is played on its own clock, each event at the very time it came: a wait's end
    // is compared with the same numbers as it was. The front end's clock then goes on from
    // the journal's last time, so that the waits still running keep what was left of them.
    beginFrom(played.start);
    ReplayHost replay(played.start.time);
    if (!playEvents(played, 0, played.events.size(), replay) ||
        !frontEnd_.setClock(played.events.back().time)) {
        rollBack(before);
        if (closed != nullptr) closed->reset();
        host_->tableChanged();
        return false;
    }
    journal_ = played;
    before_.reset();

    // Carry on with the front end. A close question left open is answered No: the person
    // closed the game, and is back.
    std::optional<Message> open = replay.takeMessage();
    if (question_ != Question::None) {
        answerMessage(Answer::No);
        open.reset();
    }
    for (auto& done : replay.takeUnfinished()) done();
    if (open && flow_.messageOpen()) host_->showMessage(*open);
    flow_.armAlarmAgain();
    host_->tableChanged();
    return true;
}

}  // namespace varnel
