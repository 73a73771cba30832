// A hand played again from its journal comes back to the very point it stood at: the table
// state, the message open, the time left of the wait, and from there the same game on.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/json/kept_game.h"
#include "game/json/table_json.h"
#include "tests/game/flow/table_fixture.h"

namespace varnel::testing {
namespace {

// One step of a person's game, the same for every table it is given: answers a message, bids,
// names trump, plays, deals, and now and then something else a person does (the reminder, Show
// All Cards, a card back, Redeal, a close answered No, the expert players and back).
void playStep(TableFixture& f, int step) {
    f.runUntil([&] {
        return f.s().shown.bidPanel || f.s().shown.trumpPanel || f.personToPlay() ||
               f.s().shown.resultPanel || f.host.heldComputations() > 0;
    });
    if (f.host.heldComputations() > 0) {
        f.host.finishComputations();
    } else if (f.host.open) {
        f.host.answer(f.host.open->buttons == Buttons::YesNo ? Answer::No : Answer::Ok);
    } else if (f.s().shown.bidPanel) {
        f.table.selectBidOption(2 + step % 5);
        if (step % 3 != 0) f.table.okClicked(0);  // otherwise the 60 seconds run out
    } else if (f.s().shown.trumpPanel) {
        f.table.selectTrump(1 + step % 4);
        f.table.okClicked(1);
    } else if (f.personToPlay()) {
        switch (step % 11) {
            case 1: f.host.advance(26); break;  // the reminder
            case 2: f.table.showAllCards(); break;
            case 3: f.table.changeCardBack(1 + step % 6); break;
            case 4: f.table.closeBoxClicked(); break;
            case 5: f.table.pictureClicked(99); break;
            default: break;
        }
        if (!f.host.open) f.playFirstAllowed();
    } else if (f.s().shown.resultPanel) {
        f.table.okClicked(2);
    } else if (f.s().shown.startButton) {
        f.table.startGameClicked();
    }
    if (step == 40) f.table.setComputerPlayers(ComputerPlayers::Expert);
    if (step == 90) f.table.setComputerPlayers(ComputerPlayers::Standard);
    if (step == 130) f.table.redeal();
}

// What must be the same after a replay: the table state's JSON form, the message open, the
// seat to act, and how long the running wait still has.
struct Point {
    nlohmann::json state;
    Shown shown;
    std::optional<std::string> message;
    int toAct = 0;
    double waitLeft = 0;

    explicit Point(TableFixture& f)
        : state(toJson(f.s())),
          shown(f.s().shown),
          message(f.host.open ? std::optional(f.host.open->text) : std::nullopt),
          toAct(f.table.seatToAct()),
          waitLeft(f.table.nextDeadline() - f.host.now()) {}
};

void expectSame(const Point& a, const Point& b, int step) {
    EXPECT_EQ(a.state, b.state) << "step " << step;
    EXPECT_TRUE(a.shown == b.shown) << "step " << step;
    EXPECT_EQ(a.message, b.message) << "step " << step;
    EXPECT_EQ(a.toAct, b.toAct) << "step " << step;
    if (std::isfinite(a.waitLeft) || std::isfinite(b.waitLeft)) {
        EXPECT_NEAR(a.waitLeft, b.waitLeft, 1e-6) << "step " << step;
    }
}

// The person's decisions noted for the review come back with the hand played again.
void expectSameRecord(const expert::DecisionRecord& a, const expert::DecisionRecord& b, int step) {
    ASSERT_EQ(a.decisions.size(), b.decisions.size()) << "step " << step;
    for (std::size_t i = 0; i < a.decisions.size(); ++i) {
        const expert::PersonsDecision& x = a.decisions[i];
        const expert::PersonsDecision& y = b.decisions[i];
        EXPECT_TRUE(x.kind == y.kind && x.bid == y.bid && x.suit == y.suit && x.card == y.card &&
                    x.trick == y.trick && x.bids.size() == y.bids.size() &&
                    x.dealt.hand[4] == y.dealt.hand[4])
            << "step " << step << ", decision " << i;
        EXPECT_EQ(toJson(x.before), toJson(y.before)) << "step " << step << ", decision " << i;
    }
    ASSERT_EQ(a.tricks.size(), b.tricks.size()) << "step " << step;
    for (std::size_t i = 0; i < a.tricks.size(); ++i) {
        EXPECT_EQ(a.tricks[i].cards, b.tricks[i].cards) << "step " << step << ", trick " << i;
    }
    EXPECT_EQ(a.allCardsShown, b.allCardsShown) << "step " << step;
    EXPECT_EQ(a.scored, b.scored) << "step " << step;
}

TEST(Journal, AHandPlaysAgainToEveryPointItStoodAt) {
    TableFixture original(std::make_unique<SeededRandom>(11));
    original.table.keepJournal();
    original.host.holdComputations = true;         // the expert's decisions come back later
    EXPECT_EQ(original.table.journal(), nullptr);  // nothing before the first hand
    int replays = 0;
    bool computedAway = false;  // an expert decision came back in a journal played again
    for (int step = 0; step < 200; ++step) {
        playStep(original, step);
        const Journal* journal = original.table.journal();
        ASSERT_NE(journal, nullptr) << "step " << step;
        // A new program, started a while later, reads the game kept: its table is the hand as
        // it stood.
        const std::string kept = keptGameText(*journal, original.s());
        TableFixture again(std::make_unique<SeededRandom>(999), 5000.0);
        again.table.keepJournal();
        again.host.holdComputations = true;
        ASSERT_EQ(restoreKeptGame(again.table, kept), "") << "step " << step;
        ++replays;
        for (const JournalEvent& e : journal->events) {
            computedAway = computedAway || e.kind == JournalEvent::Kind::ComputeDone;
        }
        Point stood(original);
        std::vector<JournalEvent> events = journal->events;
        if (stood.message == "Do You Want to Close?") {
            // The person closed the game and is back: the question is answered No.
            stood.message.reset();
            events.push_back({JournalEvent::Kind::Answer, int(Answer::No), events.back().time});
        }
        expectSame(stood, Point(again), step);
        expectSameRecord(original.table.decisionRecord(), again.table.decisionRecord(), step);
        EXPECT_EQ(again.table.journal()->events, events) << "step " << step;

        // From a few of those points both play on alike to the end of the next hand.
        if (step % 37 == 5) {
            TableFixture twin(std::make_unique<SeededRandom>(3), 100.0);
            twin.table.keepJournal();
            twin.host.holdComputations = true;
            ASSERT_TRUE(twin.table.replay(*journal));
            TableFixture copy(std::make_unique<SeededRandom>(11));  // a second original
            copy.table.keepJournal();
            copy.host.holdComputations = true;
            for (int k = 0; k <= step; ++k) playStep(copy, k);
            for (int k = step + 1; k < step + 30; ++k) {
                playStep(copy, k);
                playStep(twin, k);
                expectSame(Point(copy), Point(twin), k);
            }
        }
    }
    EXPECT_EQ(replays, 200);
    EXPECT_TRUE(computedAway);
    EXPECT_GE(original.recorder.scores, 3);
}

// A journal that does not play back (a computation that never was, an answer no message has)
// is refused, and the table is left to start afresh.
TEST(Journal, AJournalThatDoesNotPlayBackIsRefused) {
    TableFixture original(std::make_unique<SeededRandom>(4));
    original.table.keepJournal();
    for (int step = 0; step < 6; ++step) playStep(original, step);
    ASSERT_NE(original.table.journal(), nullptr);
    const Journal good = *original.table.journal();
    for (const JournalEvent& bad : {JournalEvent{JournalEvent::Kind::ComputeDone, 7, 0.0},
                                    JournalEvent{JournalEvent::Kind::Answer, 9, 0.0},
                                    JournalEvent{static_cast<JournalEvent::Kind>(77), 0, 0.0}}) {
        Journal broken = good;
        broken.events.push_back({bad.kind, bad.value, broken.events.back().time});
        TableFixture again(std::make_unique<SeededRandom>(4));
        again.table.keepJournal();
        EXPECT_FALSE(again.table.replay(broken));
        EXPECT_FALSE(again.table.handRunning());
        EXPECT_EQ(again.table.journal(), nullptr);
    }
}

}  // namespace
}  // namespace varnel::testing

namespace varnel::testing {
namespace {

// A game an earlier version kept after a close answered Yes (the close's question and its Yes
// the journal's last events, the table as the close left it) is taken back to where the
// question was asked: the same game, panel and wait as a kill then would have left, and the
// same game on from there. The same close anywhere but at the end, or such a file spoiled
// otherwise, is refused.
TEST(Journal, AGameClosedWithYesIsTakenBackToTheQuestion) {
    using Close = void (Table::*)();
    for (const Close close : {&Table::closeBoxClicked, &Table::exitCommand}) {
        TableFixture original(std::make_unique<SeededRandom>(8));
        original.table.keepJournal();
        original.host.holdComputations = true;
        for (int step = 0; step < 12; ++step) playStep(original, step);
        original.acknowledgeMessages();
        const Point asked(original);
        const std::vector<JournalEvent> before = original.table.journal()->events;
        const std::string killed = keptGameText(*original.table.journal(), original.s());
        (original.table.*close)();
        ASSERT_TRUE(original.host.open && original.host.open->text == "Do You Want to Close?");
        original.host.answer(Answer::Yes);
        ASSERT_TRUE(original.host.shutDownRequested);
        const std::string closed = keptGameText(*original.table.journal(), original.s());
        const auto spoiled = [&closed](const std::function<void(nlohmann::json&)>& spoil) {
            nlohmann::json document = nlohmann::json::parse(closed);
            spoil(document);
            return document.dump();
        };

        const std::string afterAlarm = spoiled([](auto& d) {
            d["events"].push_back({0, 0, d["events"].back()[2]});
        });
        for (const std::string& text : {closed, afterAlarm}) {
            TableFixture again(std::make_unique<SeededRandom>(999), 5000.0);
            again.table.keepJournal();
            again.host.holdComputations = true;
            ASSERT_EQ(restoreKeptGame(again.table, text), "");
            EXPECT_FALSE(again.table.isShutDown());
            EXPECT_FALSE(again.host.shutDownRequested);
            expectSame(asked, Point(again), 12);
            EXPECT_EQ(again.table.journal()->events, before);
            // The game a kill before the question kept plays on alike.
            TableFixture fromKill(std::make_unique<SeededRandom>(2), 5000.0);
            fromKill.table.keepJournal();
            fromKill.host.holdComputations = true;
            ASSERT_EQ(restoreKeptGame(fromKill.table, killed), "");
            for (int k = 12; k < 40; ++k) {
                playStep(fromKill, k);
                playStep(again, k);
                expectSame(Point(fromKill), Point(again), k);
            }
        }

        const struct {
            const char* what;
            std::function<void(nlohmann::json&)> spoil;
            const char* says;
        } cases[] = {
            {"played on after the close",
             [](auto& d) {
                 d["events"].push_back({6, 99, d["events"].back()[2]});
             },
             "does not play back"},
            {"answered Yes twice",
             [](auto& d) {
                 d["events"].push_back({14, 1, d["events"].back()[2]});
             },
             "does not play back"},
            {"no question before the Yes",
             [](auto& d) {
                 auto& events = d["events"];
                 events.erase(events.end() - 2);
             },
             "another table"},
            {"a computation that never was before the close",
             [](auto& d) {
                 auto& events = d["events"];
                 events.insert(events.end() - 2, nlohmann::json::array({1, 7, events.back()[2]}));
             },
             "does not play back"},
            {"scores changed", [](auto& d) { d["now"]["state"]["GamePts"] = 3; }, "another table"},
        };
        for (const auto& c : cases) {
            TableFixture again(std::make_unique<SeededRandom>(1));
            again.table.keepJournal();
            const std::string why = restoreKeptGame(again.table, spoiled(c.spoil));
            EXPECT_NE(why.find(c.says), std::string::npos) << c.what << ": " << why;
            EXPECT_FALSE(again.table.isShutDown()) << c.what;
        }
    }
}

// A kept game that is not whole or not true is refused, whatever is wrong with it, and the
// table then starts as a fresh one does: Start Game deals. Each case is a real kept file with
// one thing spoiled.
TEST(Journal, ABadKeptGameIsRefused) {
    TableFixture original(std::make_unique<SeededRandom>(8));
    original.table.keepJournal();
    for (int step = 0; step < 12; ++step) playStep(original, step);
    const std::string good = keptGameText(*original.table.journal(), original.s());
    const auto refused = [](const std::string& text) {
        TableFixture again(std::make_unique<SeededRandom>(1));
        again.table.keepJournal();
        const std::string why = restoreKeptGame(again.table, text);
        if (!why.empty()) {
            again.table.reset();
            again.table.programStart();
            again.table.startGameClicked();
            again.runUntil([&] { return again.s().shown.bidPanel; });
            EXPECT_TRUE(again.table.handRunning()) << why;
            EXPECT_FALSE(again.table.isShutDown()) << why;
        }
        return why;
    };
    ASSERT_EQ(refused(good), "");

    for (std::size_t cut = 0; cut < good.size() - 2; cut += 10) {
        EXPECT_NE(refused(good.substr(0, cut)), "") << "cut at " << cut;
    }
    const auto spoiled = [&good](const std::function<void(nlohmann::json&)>& spoil) {
        nlohmann::json document = nlohmann::json::parse(good);
        spoil(document);
        return document.dump();
    };
    const struct {
        const char* what;
        std::function<void(nlohmann::json&)> spoil;
        const char* says;
    } cases[] = {
        {"a newer version", [](auto& d) { d["version"] = 2; }, "newer version"},
        {"another format", [](auto& d) { d["format"] = "something else"; }, "not a kept game"},
        {"no events", [](auto& d) { d["events"] = nlohmann::json::array(); }, "the events"},
        {"an event out of order",
         [](auto& d) {
             d["events"].push_back({0, 0, -5.0});
         },
         "before the one"},
        {"a bid option 7",
         [](auto& d) {
             d["events"].push_back({4, 7, 1e6});
         },
         "out of range"},
        {"a deck of 25 cards", [](auto& d) { d["now"]["state"]["List1"].push_back("1"); },
         "another table"},
        {"a card twice",
         [](auto& d) {
             auto& hand = d["now"]["state"]["List2"]["4"];
             if (hand.size() >= 2) hand[1] = hand[0];
         },
         "another table"},
        {"a player out of range", [](auto& d) { d["now"]["state"]["CurrentPlayer"] = 9; }, ""},
        {"scores changed", [](auto& d) { d["now"]["state"]["GamePts"] = 3; }, "another table"},
        {"an unknown key", [](auto& d) { d["now"]["state"]["Cheat"] = 1; }, "unknown key"},
    };
    for (const auto& c : cases) {
        const std::string why = refused(spoiled(c.spoil));
        EXPECT_NE(why, "") << c.what;
        EXPECT_NE(why.find(c.says), std::string::npos) << c.what << ": " << why;
    }
    EXPECT_NE(refused(""), "");
    EXPECT_NE(refused("not json"), "");
}

}  // namespace
}  // namespace varnel::testing

namespace varnel::testing {
namespace {

// A window's clock on a busy machine: it moves on between any two readings, also while the
// table is still handling one event, and now and then it leaps (the program was not running).
class DriftingHost final : public Host {
public:
    static constexpr double kDrift = 1e-7;  // seconds the clock moves at each reading

    void attach(Table& table) { table_ = &table; }
    double now() override {
        clock += kDrift;
        if (leapAfter >= 0 && leapAfter-- == 0) clock += leap;
        return clock;
    }
    void wakeAt(double time) override { alarm = time; }
    void showMessage(const Message& message) override { open = message; }
    void tableChanged() override {}
    void shutDown() override {}

    // Sets off the next alarm, the clock moved to it; false with none due or a box open.
    bool fireNextAlarm() {
        if (!alarm || open) return false;
        clock = std::max(clock, *alarm);
        alarm.reset();
        table_->onAlarm();
        return true;
    }

    double clock = 0.0;
    double leap = 0.0;   // the next leap, after as many readings as `leapAfter` says
    int leapAfter = -1;  // -1: none to come
    std::optional<double> alarm;
    std::optional<Message> open;

private:
    Table* table_ = nullptr;
};

// A click that comes a moment before a pause runs out is handled at its own time, however far
// the clock leaps while the table handles it: the hand waits for the pause's end, as it does
// when the journal plays the click again at the time it noted, and the game kept plays back
// to the same table to the end of the hand. (A card clicked in the pause before the person's
// turn is played at once.)
TEST(Journal, AClickJustBeforeAPauseEndsPlaysBackAlike) {
    DriftingHost host;
    Table table(host, std::make_unique<SeededRandom>(5));
    host.attach(table);
    table.keepJournal();
    table.programStart();
    table.startGameClicked();
    const TableState& s = table.state();
    const auto click = [&] {
        for (int slot = 19; slot <= 24; ++slot) {
            if (personMayPlay(s, slot)) {
                table.pictureClicked(slot);
                return;
            }
        }
    };
    // Plays the person's part, alarm by alarm, until `stop` holds or the hand is scored.
    const auto playUntil = [&](const std::function<bool()>& stop) {
        for (int step = 0; step < 2000 && !stop() && !s.shown.resultPanel; ++step) {
            if (host.open) {
                host.open.reset();
                table.answerMessage(Answer::Ok);
            } else if (s.shown.bidPanel) {
                table.selectBidOption(5);
                table.okClicked(0);
            } else if (s.shown.trumpPanel) {
                table.selectTrump(1);
                table.okClicked(1);
            } else if (table.personToPlay() && s.shown.prompt) {
                click();
            } else if (!host.fireNextAlarm()) {
                return;
            }
        }
    };
    // The pause before the person's turn, the card already playable: its end is the alarm.
    playUntil([&] { return table.personToPlay() && !s.shown.prompt; });
    ASSERT_TRUE(table.personToPlay());
    ASSERT_TRUE(host.alarm);
    // The click is noted a moment before the pause's end; the clock leaps past the end while
    // the card is being played.
    host.clock = *host.alarm - 1e-4;
    host.leap = 1e-3;
    host.leapAfter = 1;
    const int before = s.PlayPile.count();
    click();
    ASSERT_EQ(s.PlayPile.count(), before + 1);
    playUntil([] { return false; });
    ASSERT_TRUE(s.shown.resultPanel);

    TableFixture again(std::make_unique<SeededRandom>(1));
    again.table.keepJournal();
    EXPECT_EQ(restoreKeptGame(again.table, keptGameText(*table.journal(), s)), "");
}

}  // namespace
}  // namespace varnel::testing
