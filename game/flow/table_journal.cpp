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

bool Table::replay(const Journal& journal) {
    auto* seeded = dynamic_cast<SeededRandom*>(random_.get());
    if (seeded == nullptr || journal.events.empty() || isShutDown()) return false;
    abandonHand();
    question_ = Question::None;
    flow_.setHeld(false);
    // What the replay changes besides the hand, given back when the journal does not play back:
    // the table is then as it was, and starts as a fresh one does.
    const TableState stateBefore = state_;
    const SeededRandom::Position randomBefore = seeded->position();
    std::unique_ptr<SeededRandom> expertBefore = std::move(expertRandom_);
    const ExpertSeats seatsBefore = flow_.expertSeats;
    const int handNumberBefore = flow_.handNumber;
    const expert::DecisionRecord recordBefore = flow_.record;
    const Flow::LastTrick lastTrickBefore = flow_.lastTrick;
    const HandStart& start = journal.start;
    state_ = start.state;
    *seeded = SeededRandom(start.random);
    if (start.expertRandom) expertRandom_ = std::make_unique<SeededRandom>(*start.expertRandom);
    flow_.expertSeats = start.expertSeats;
    flow_.expertRandom = expertRandom_.get();
    flow_.handNumber = start.handNumber;

    // The hand is played on its own clock, each event at the very time it came: a wait's end
    // is compared with the same numbers as it was. The front end's clock then goes on from
    // the journal's last time, so that the waits still running keep what was left of them.
    ReplayHost replay(start.time);
    useHost(replay);
    replaying_ = true;
    bool played = true;
    try {
        for (const JournalEvent& event : journal.events) {
            replay.setTime(event.time);
            if (!playBack(event, replay)) {
                played = false;
                break;
            }
        }
    } catch (...) {
        played = false;
    }
    replaying_ = false;
    useHost(frontEnd_);
    if (played) played = frontEnd_.setClock(journal.events.back().time);
    if (!played) {
        abandonHand();
        question_ = Question::None;
        flow_.setHeld(false);
        // A close answered Yes in the journal shut down the replay's host, not the program.
        flow_.cancelShutDown();
        journal_.reset();
        state_ = stateBefore;
        *seeded = SeededRandom(randomBefore);
        expertRandom_ = std::move(expertBefore);
        flow_.expertSeats = seatsBefore;
        flow_.expertRandom = expertRandom_.get();
        flow_.handNumber = handNumberBefore;
        flow_.record = recordBefore;
        flow_.lastTrick = lastTrickBefore;
        host_->tableChanged();
        return false;
    }
    journal_ = journal;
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
