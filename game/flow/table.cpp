#include "game/flow/table.h"

#include "game/base/cards.h"
#include "game/flow/decision_notes.h"
#include "game/flow/phases.h"
#include "game/rules/person_play.h"
#include "game/rules/scoring.h"

namespace varnel {

Table::Table(Host& host, std::unique_ptr<RandomSource> random)
    : frontEnd_(host), host_(&host), random_(std::move(random)), flow_(state_, *random_, host) {
    flow_.computeFinished = [this](int number) {
        const Event event = note(JournalEvent::Kind::ComputeDone, number);
    };
}

Table::~Table() = default;

void Table::setComputerPlayers(ComputerPlayers players) {
    const Event event = note(JournalEvent::Kind::Players, static_cast<int>(players));
    setExpertSeats(ExpertSeats::all(players));
}

void Table::setExpertSeats(const ExpertSeats& seats) {
    if (seats.any() && !expertRandom_) {
        expertRandom_ = std::make_unique<SeededRandom>(expertSeedFrom(*random_));
    }
    flow_.expertSeats = seats;
    flow_.expertRandom = expertRandom_.get();
}

expert::ExpertAdvice Table::expertAdvice(int seat) {
    // Before the expert has been chosen, the advice samples from a source of its own so that
    // the game's source is left as it is.
    SeededRandom fallback(static_cast<std::uint64_t>(flow_.handNumber));
    RandomSource& sampling = expertRandom_ ? *expertRandom_ : fallback;
    return expert::adviseCard(state_, seat, sampling, flow_.expertSeats.samples, &flow_.dealt);
}

void Table::programStart() {
    TableState& s = state_;
    if (s.ExitRequested) return;
    s.shown.showAllCardsMark = false;
    s.shown.gameDemoMark = false;
    s.CardBack = "b";
    s.Deals = randomWhole(*random_, 4) % 4;  // player 4 is stored as 0
    s.DealerPlayer = s.Deals;
    s.Default.clear();
    host_->tableChanged();
}

void Table::run(Task<> root) {
    abandonHand();
    flow_.computesAway = 0;
    if (before_ && !replaying_) journal_ = Journal{std::move(*before_), {lastInput_}};
    before_.reset();
    root_ = std::move(root);
    root_.start();
    settle();
}

void Table::abandonHand() {
    if (!root_) return;
    root_ = Task<>();  // destroys the suspended hand, frame by frame
    flow_.forget();
    flow_.inPlay = false;
    flow_.toAct = 0;
    TableState& s = state_;
    s.shown.bidPanel = false;
    s.shown.trumpPanel = false;
    s.shown.prompt = false;
    s.PlayerFourDisplay.clear();
    s.Option2 = 0;
    s.OkClicked = false;
}

void Table::settle() {
    if (root_ && root_.done()) {
        Task<> finished = std::move(root_);
        finished.rethrowIfFailed();
    }
    host_->tableChanged();
}

void Table::pokeHand() {
    if (flow_.poke()) settle();
}

Task<> Table::startGameHandler() { co_await startGame(flow_); }

Task<> Table::dealHandler() {
    TableState& s = state_;
    clearFinishedGame(s);
    for (int t = 1; t <= 2; ++t) {
        s.shown.gameWins[t] = false;
        s.GameWins[t].clear();
    }
    co_await startGame(flow_);
    if (closeIfRequested(flow_)) co_return;
    s.UnloadPending = false;
    s.ExitRequested = false;
    s.OkClicked = true;
}

Task<> Table::demoLoop() {
    TableState& s = state_;
    while (s.DemoMode) {
        co_await startGame(flow_);
        if (closeIfRequested(flow_)) co_return;
        s.ExitRequested = false;
        s.UnloadPending = false;
    }
}

Task<> Table::handAfterDemo() {
    co_await startGame(flow_);
    if (state_.ExitRequested) co_return;
    for (int slot = 1; slot <= 18; ++slot) state_.Image1[slot].picture = state_.CardBack;
}

void Table::startGameClicked() {
    const Event event = note(JournalEvent::Kind::StartGame, 0, true);
    if (!acceptsInput() || !state_.shown.startButton) return;
    run(startGameHandler());
}

void Table::okClicked(int which) {
    const Event event = note(JournalEvent::Kind::Ok, which, which == 2);
    if (!acceptsInput()) return;
    TableState& s = state_;
    if (which == 2) {
        // The demo deals on by itself; its result panel's button does nothing.
        if (!s.shown.resultPanel || s.DemoMode) return;
        run(dealHandler());
        return;
    }
    if ((which == 0 && !s.shown.bidPanel) || (which == 1 && !s.shown.trumpPanel)) return;
    // The demo bids and names trump for player 4 by itself: its panels are only on show.
    if (s.DemoMode) return;
    s.OkClicked = true;
    pokeHand();
}

void Table::selectBidOption(int option) {
    const Event event = note(JournalEvent::Kind::SelectBid, option);
    if (!acceptsInput() || !state_.shown.bidPanel || state_.DemoMode || option < 2 ||
        option > kPassOption) {
        return;
    }
    state_.Option2 = option;
    pokeHand();
}

void Table::selectTrump(int suit) {
    const Event event = note(JournalEvent::Kind::SelectTrump, suit);
    if (!acceptsInput() || !state_.shown.trumpPanel || state_.DemoMode || suit < 1 || suit > 4) {
        return;
    }
    state_.Option1 = suit;
    pokeHand();
}

void Table::tableAreaClicked() { pictureClicked(99); }

void Table::pictureClicked(int slot) {
    const Event event = note(JournalEvent::Kind::Picture, slot);
    if (!acceptsInput()) return;
    TableState& s = state_;
    if (s.DemoMode) return;
    // The person on turn: player 4 at a table on one computer.
    const int seat = s.CurrentPlayer;
    if (slot == 99 || !personsSeat(s, seat) || s.Image1[trickSlot(seat)].visible) return;
    // Between hands and during the deal and the bidding the person has nothing to play.
    if (!flow_.inPlay) return;
    // A click that plays a card is the person's decision: the table is noted as it stood.
    const std::size_t noted =
        personMayPlay(s, slot, seat) ? noteDecision(flow_, expert::DecisionKind::Card) : kNotNoted;
    if (!s.List2[seat].empty()) {
        s.PlayerFourDisplay = kPlayPrompt;
        s.shown.prompt = true;
    }
    markPersonTrumpVoid(s, seat);
    s.ClickedSlot = slot;
    if (slot >= handSlot(seat, 0) && slot < handSlot(seat, 0) + kHandSize) {
        if (personMayPlay(s, slot, seat)) {
            playPersonCard(s, slot, seat);
            if (expert::PersonsDecision* decision = notedDecision(flow_, noted)) {
                decision->card = s.PlayPile.at(s.PlayPile.count() - 1).str();
            }
            if (flow_.observer) {
                flow_.observer->onPlay(seat, s.PlayPile.at(s.PlayPile.count() - 1),
                                       numberOf(s.PlayNumber[seat]), false);
            }
        } else {
            flow_.hidePromptSoon();  // refused without a word
        }
    }
    host_->tableChanged();
    pokeHand();
}

bool Table::personToPlay() const {
    return !state_.DemoMode && flow_.inPlay && personsSeat(state_, state_.CurrentPlayer) &&
           !state_.Image1[trickSlot(state_.CurrentPlayer)].visible;
}

bool Table::personMayClick(int slot) const {
    return acceptsInput() && personToPlay() && personMayPlay(state_, slot, state_.CurrentPlayer);
}

void Table::redeal() {
    const Event event = note(JournalEvent::Kind::Redeal, 0, true);
    if (!acceptsInput()) return;
    run(startGameHandler());
}

void Table::setShowCard(bool checked) {
    TableState& s = state_;
    s.Check1 = checked;
    if (s.ExitRequested) return;
    if (!checked) {
        for (int slot = 1; slot <= 18; ++slot) s.Image1[slot].picture = s.CardBack;
        return;
    }
    // Face down, a played card hid any one of its player's pictures, so the cards still
    // held need not sit where they were dealt: the visible pictures take the hand's cards
    // in order. AllCards (once the hands are drawn) follows, so that the next card played
    // hides its own picture.
    for (int p = 1; p <= 3; ++p) {
        int next = 0;
        for (int k = 0; k < kHandSize; ++k) {
            const int slot = handSlot(p, k);
            PictureSlot& picture = s.Image1[slot];
            const std::string_view card =
                picture.visible ? s.List2[p].at(next++).view() : std::string_view();
            if (!card.empty()) picture.picture = card;
            if (s.AllCards.count() == kPlayers * kHandSize) s.AllCards.set(slot - 1, card);
        }
    }
}

void Table::showAllCards() {
    const Event event = note(JournalEvent::Kind::ShowAllCards);
    if (!acceptsInput()) return;
    TableState& s = state_;
    if (s.DemoMode) return;  // the demo shows the faces itself
    s.shown.showAllCardsMark = !s.shown.showAllCardsMark;
    setShowCard(s.shown.showAllCardsMark);
    if (s.shown.showAllCardsMark && handRunning()) noteAllCardsShown(flow_);
    host_->tableChanged();
}

void Table::setPictureDirectory(std::string cardsDir, std::string text2) {
    state_.CardsDir = std::move(cardsDir);
    state_.Text2 = std::move(text2);
    host_->tableChanged();
}

void Table::showCardBacks() {
    for (int slot = 1; slot <= kPlayers * kHandSize; ++slot) {
        state_.Image1[slot].picture = state_.CardBack;
    }
    host_->tableChanged();
}

void Table::selectCardBack(int choice) {
    const Event event = note(JournalEvent::Kind::SelectBack, choice);
    if (!acceptsInput() || choice < 1 || choice > 6) return;
    state_.CardBackSelect = choice;
    host_->tableChanged();
}

void Table::changeCardBack(int choice) {
    const Event event = note(JournalEvent::Kind::ChangeBack, choice);
    if (!acceptsInput() || choice < 1 || choice > 6) return;
    TableState& s = state_;
    s.CardBackSelect = choice;
    s.CardBack = std::string(1, cardBackLetter(choice));
    if (!s.DemoMode) {
        // The backs of players 1 to 3, visible or not, also while all hands are shown.
        for (int slot = 1; slot <= 18; ++slot) s.Image1[slot].picture = s.CardBack;
        // The person's slots only before the first deal or after a hand has been scored:
        // faces in the person's hand stay.
        if (s.List2[4].empty()) {
            for (int slot = 19; slot <= 24; ++slot) {
                if (s.Image1[slot].visible) s.Image1[slot].picture = s.CardBack;
            }
        }
    }
    host_->tableChanged();
}

void Table::gameDemo() {
    const Event event = note(JournalEvent::Kind::GameDemo, 0, true);
    if (!acceptsInput()) return;
    TableState& s = state_;
    s.DemoMode = !s.DemoMode;
    if (s.DemoMode) {
        if (!s.shown.showAllCardsMark) {
            s.shown.showAllCardsMark = true;
            s.shown.gameDemoMark = true;
            setShowCard(true);
        }
        if (!s.ExitRequested) run(demoLoop());
        return;
    }
    setShowCard(false);
    s.shown.showAllCardsMark = false;
    s.shown.gameDemoMark = false;
    if (!s.ExitRequested) run(handAfterDemo());
}

void Table::closeBoxClicked() {
    const Event event = note(JournalEvent::Kind::CloseBox);
    if (!acceptsInput()) return;
    closeRequest(Question::CloseBox);
}

void Table::exitCommand() {
    const Event event = note(JournalEvent::Kind::Exit);
    if (!acceptsInput()) return;
    if (state_.ExitRequested) {
        afterExitQuestion();
    } else {
        closeRequest(Question::Exit);
    }
}

void Table::closeRequest(Question origin) {
    TableState& s = state_;
    if (s.ExitRequested) {
        if (s.UnloadPending && !s.DemoMode) flow_.shutDown();
        return;
    }
    question_ = origin;
    flow_.setHeld(true);  // the hand stands still while the question is open
    host_->showMessage({"Do You Want to Close?", Buttons::YesNo});
}

void Table::answerMessage(Answer answer) {
    const Event event = note(JournalEvent::Kind::Answer, static_cast<int>(answer));
    if (isShutDown()) return;
    if (question_ != Question::None) {
        answerClose(answer);
    } else if (flow_.answer(answer)) {
        settle();
    }
}

void Table::answerClose(Answer answer) {
    TableState& s = state_;
    const Question origin = question_;
    question_ = Question::None;
    flow_.setHeld(false);
    if (answer == Answer::Yes) {
        if (!s.DemoMode && s.UnloadPending) flow_.shutDown();
        s.StopPlay = true;
        s.ExitRequested = true;
        // Every wait ends at once: the running hand unwinds to its closing check.
        pokeHand();
        if (origin == Question::Exit) afterExitQuestion();
        // The close was not cancelled: the window goes, and with it the program.
        flow_.shutDown();
    } else {
        s.StopPlay = false;
        s.ExitRequested = false;
        pokeHand();
    }
    host_->tableChanged();
}

void Table::afterExitQuestion() {
    if (!state_.ExitRequested) return;
    state_.UnloadPending = true;
    closeRequest(Question::Exit);
}

void Table::onAlarm() {
    const Event event = note(JournalEvent::Kind::Alarm);
    if (isShutDown()) return;
    pokeHand();
}

}  // namespace varnel
