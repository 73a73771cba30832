/*
 * Tests the hand simulator and the hand checker. The simulation tests run simulate() with a seed
 * and options, read the JSON-lines trace it writes, and compare traces and report counters between
 * runs to check the order of events within a hand, replay from a seed, alarm-by-alarm equivalence
 * and expert play. The checker test records the flow's callbacks from seeded demo hands into a
 * vector of variants and replays them into a HandCheck. For each fault, it alters one event of
 * hand 3 in a copy of that recording, replays the copy, and expects the violation to name hand 3
 * and contain a given piece of text.
 */
#include "tools/sim/simulation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <variant>

#include "game/base/cards.h"
#include "game/flow/headless_host.h"
#include "game/flow/table.h"
#include "tools/sim/hand_check.h"

namespace varnel {
namespace {

using nlohmann::json;

TEST(Simulation, TraceReadsInTheOrderOfAHand) {
    std::ostringstream trace;
    const SimulationReport report = simulate({.seed = 5, .hands = 40, .trace = &trace});
    EXPECT_EQ(report.hands, 40);
    EXPECT_EQ(report.incompleteHands, 0);
    EXPECT_EQ(report.reneges, 0);
    // Six tricks of four plays make 24 plays a hand, so 40 hands give 960.
    EXPECT_EQ(report.plays, 40 * 24);

    // Each hand: deal, four bids, trump, draw, then six times four plays and a trick, score.
    std::istringstream lines(trace.str());
    std::string line;
    // Collects one letter per event since the last deal and is compared only when the next deal
    // arrives, so the final hand's shape is never checked here.
    std::string shape;
    int hands = 0;
    while (std::getline(lines, line)) {
        const json event = json::parse(line);
        const std::string ev = event.at("ev");
        if (ev == "deal") {
            // The first deal finds shape empty, so no comparison is made before a hand has run.
            if (!shape.empty()) {
                EXPECT_EQ(shape,
                          "BBBBTD"
                          "PPPPXPPPPXPPPPXPPPPXPPPPXPPPPXS")
                    << hands;
            }
            shape.clear();
            ++hands;
            // Hand numbers start at 1 and rise by one per deal, in step with this counter.
            EXPECT_EQ(event.at("hand"), hands);
            EXPECT_EQ(event.at("hands").at("3").size(), 6u);
        } else if (ev == "bid") {
            shape += 'B';
        } else if (ev == "trump") {
            shape += 'T';
            EXPECT_EQ(event.at("suit").get<std::string>().size(), 1u);
        } else if (ev == "draw") {
            shape += 'D';
            for (const char* p : {"1", "2", "3", "4"})
                EXPECT_EQ(event.at("hands").at(p).size(), 6u);
        } else if (ev == "play") {
            shape += 'P';
            EXPECT_TRUE(event.at("rule").is_number());
        } else if (ev == "trick") {
            shape += 'X';
            EXPECT_EQ(event.at("cards").size(), 4u);
        } else if (ev == "score") {
            shape += 'S';
            EXPECT_TRUE(event.at("games_won").contains("2"));
        }
    }
    // The count is of deal events, and at least, not exactly, 40 are required.
    EXPECT_GE(hands, 40);
}

TEST(Simulation, ASeedReproducesTheGame) {
    std::ostringstream a, b;
    simulate({.seed = 11, .hands = 25, .trace = &a});
    simulate({.seed = 11, .hands = 25, .trace = &b});
    // Equal seeds and options must give byte-identical traces.
    EXPECT_EQ(a.str(), b.str());
}

// Waits passing at once play the same hands as waits through the host's alarm, one by one:
// the same events in the same order, with the rules and with the expert, and the same count
// of hands where a run stops.
TEST(Simulation, WaitsPassingAtOncePlayTheSameHands) {
    const SimulationOptions runs[] = {
        {.seed = 3, .hands = 300},
        {.seed = 2, .hands = 3, .expertTeam1 = ExpertRole::All, .samples = 8},
        {.seed = 4, .hands = 50, .check = true},
    };
    // Taken by value because runs is const and each pass sets trace and alarmByAlarm on this copy.
    for (SimulationOptions options : runs) {
        std::ostringstream ahead, alarms;
        options.trace = &ahead;
        const SimulationReport a = simulate(options);
        options.trace = &alarms;
        options.alarmByAlarm = true;
        const SimulationReport b = simulate(options);
        EXPECT_EQ(ahead.str(), alarms.str()) << options.seed;
        EXPECT_EQ(a.hands, b.hands);
        // Also checks that the run reached every requested hand.
        EXPECT_EQ(a.hands, options.hands);
        EXPECT_EQ(a.ruleCodes, b.ruleCodes);
        EXPECT_EQ(a.fallbackPlays, b.fallbackPlays);
        EXPECT_TRUE(a.violation.empty()) << a.violation;
    }
}

// The expert on either team, in each of its roles: every play follows suit and every hand
// passes the checker, the expert's plays carry its own rule code, a seed replays the games
// exactly, and from the second hand on the cards are dealt as in the rules' game of the same
// seed (the expert's edge is measured deal by deal; its source is seeded from the game's
// before the first deal).
TEST(Simulation, ExpertTeamsPlayLegallyAndReplay) {
    // Picks deal lines by text, leaving out hand 1; the comma in the pattern keeps hands 10 to 19
    // in, and the match depends on the trace's compact JSON with no blanks.
    const auto deals = [](const std::string& trace) {
        std::string found;
        std::istringstream lines(trace);
        for (std::string line; std::getline(lines, line);) {
            const bool deal = line.find("\"ev\":\"deal\"") != std::string::npos;
            if (deal && line.find("\"hand\":1,") == std::string::npos) found += line + "\n";
        }
        return found;
    };
    std::ostringstream standard;
    simulate({.seed = 7, .hands = 3, .trace = &standard});
    struct Case {
        ExpertRole team1, team2;
        long expertPlays;  // one team's twelve plays a hand when it plays the cards
    };
    // Team 2 in the Cards role also expects 36 plays (3 hands × 12), while the Bidding role
    // expects no play under code 1000.
    const Case cases[] = {{ExpertRole::All, ExpertRole::None, 3 * 12},
                          {ExpertRole::None, ExpertRole::All, 3 * 12},
                          {ExpertRole::Bidding, ExpertRole::None, 0},
                          {ExpertRole::None, ExpertRole::Cards, 3 * 12}};
    for (const Case& c : cases) {
        std::ostringstream a, b;
        SimulationOptions options{.seed = 7,
                                  .hands = 3,
                                  .expertTeam1 = c.team1,
                                  .expertTeam2 = c.team2,
                                  .samples = 4,
                                  .check = true};
        options.trace = &a;
        const SimulationReport report = simulate(options);
        options.trace = &b;
        simulate(options);
        EXPECT_EQ(a.str(), b.str());
        // Every case is compared with the rules-only trace of seed 7, from hand 2 on.
        EXPECT_EQ(deals(a.str()), deals(standard.str()));
        EXPECT_TRUE(report.violation.empty()) << report.violation;
        EXPECT_EQ(report.incompleteHands, 0);
        EXPECT_EQ(report.reneges, 0);
        // A rule code with no entry counts as zero plays.
        const auto expert = report.ruleCodes.find(1000);
        EXPECT_EQ(expert == report.ruleCodes.end() ? 0 : expert->second, c.expertPlays);
    }
}

// The flow's events of a few demo hands, with copies of the table where an event carries it,
// to be replayed into a check with one fault put in.
struct Deal {
    int hand, dealer;
    // A copy of the table taken at the moment of the event.
    TableState state;
};
struct Bid {
    int player, bid;
};
struct Trump {
    int bidder, bid, suit;
    bool forced;
};
struct Draw {
    TableState state;
};
struct Play {
    int player;
    std::string card;
};
struct Trick {
    int leader;
    StringList cards;
    int winner;
};
struct Score {
    TableState state;
};
using Event = std::variant<Deal, Bid, Trump, Draw, Play, Trick, Score>;

// Keeps each callback as an Event in arrival order; onScore also counts finished hands, which
// recordDemoHands uses to stop.
class Recording final : public FlowObserver {
public:
    void onDeal(int hand, int dealer, const TableState& s) override {
        events.push_back(Deal{hand, dealer, s});
    }
    void onBid(int player, int bid) override { events.push_back(Bid{player, bid}); }
    void onTrump(int bidder, int bid, int suit, bool forced) override {
        events.push_back(Trump{bidder, bid, suit, forced});
    }
    void onDraw(const TableState& s) override { events.push_back(Draw{s}); }
    // The two unnamed arguments are not kept; replay passes 0 and false in their place.
    void onPlay(int player, std::string_view card, int, bool) override {
        events.push_back(Play{player, std::string(card)});
    }
    void onTrick(int leader, const StringList& cards, int winner) override {
        events.push_back(Trick{leader, cards, winner});
    }
    void onScore(const TableState& s) override {
        events.push_back(Score{s});
        ++hands;
    }
    std::vector<Event> events;
    int hands = 0;
};

// Builds a headless table with a seeded source, starts the demo and fires the host's alarms one at
// a time.
std::vector<Event> recordDemoHands(std::uint64_t seed, int hands) {
    HeadlessHost host;
    Table table(host, std::make_unique<SeededRandom>(seed));
    host.attach(table);
    Recording recording;
    table.setObserver(&recording);
    table.programStart();
    table.gameDemo();
    // Stops once the wanted number of hands is scored, or when fireNextAlarm reports nothing left,
    // in which case fewer hands come back.
    while (recording.hands < hands && host.fireNextAlarm()) {
    }
    return recording.events;
}

// Feeds every event, in order, to a fresh HandCheck; the if constexpr chain picks the one matching
// call for each alternative.
HandCheck replay(const std::vector<Event>& events) {
    HandCheck check;
    for (const Event& event : events) {
        std::visit(
            [&check](const auto& e) {
                using E = std::decay_t<decltype(e)>;
                if constexpr (std::is_same_v<E, Deal>) check.onDeal(e.hand, e.dealer, e.state);
                if constexpr (std::is_same_v<E, Bid>) check.onBid(e.player, e.bid);
                if constexpr (std::is_same_v<E, Trump>)
                    check.onTrump(e.bidder, e.bid, e.suit, e.forced);
                if constexpr (std::is_same_v<E, Draw>) check.onDraw(e.state);
                if constexpr (std::is_same_v<E, Play>) check.onPlay(e.player, e.card, 0, false);
                if constexpr (std::is_same_v<E, Trick>) check.onTrick(e.leader, e.cards, e.winner);
                if constexpr (std::is_same_v<E, Score>) check.onScore(e.state);
            },
            event);
    }
    return check;
}

// Where the n-th event (from 0) of type E in hand `hand` stands.
template <class E>
std::size_t index(const std::vector<Event>& events, int hand, int n = 0) {
    // Holds the hand of the latest Deal; events before the first deal count as hand 0.
    int inHand = 0;
    for (std::size_t i = 0; i < events.size(); ++i) {
        if (const auto* deal = std::get_if<Deal>(&events[i])) inHand = deal->hand;
        // The post-decrement counts matches down: with n = 2 the first two matches leave n at 1
        // and then 0, and the third returns.
        if (inHand == hand && std::holds_alternative<E>(events[i]) && n-- == 0) return i;
    }
    // Reached when the hand is absent or has fewer than n + 1 events of type E.
    throw std::out_of_range("no such event");
}

template <class E>
E& nth(std::vector<Event>& events, int hand, int n) {
    // The reference points into the vector and is only good until it is resized.
    return std::get<E>(events[index<E>(events, hand, n)]);
}

// Real hands pass the check; each kind of fault put into hand 3 of them is found there.
TEST(HandCheck, FindsEachFaultInTheHandItHappens) {
    // Twelve hands of seed 4, so hand 3 and the deal of hand 4 are in the recording.
    const std::vector<Event> hands = recordDemoHands(4, 12);
    const HandCheck clean = replay(hands);
    // A recording that already fails would make every fault's result meaningless, so the test
    // stops here.
    ASSERT_FALSE(clean.failed()) << clean.violation();

    const struct {
        const char* fault;
        std::function<void(std::vector<Event>&)> put;
        const char* said;  // a piece of the violation's text
    } faults[] = {
        {"a card dealt twice",
         [](std::vector<Event>& e) {
             TableState& s = nth<Deal>(e, 3, 0).state;
             // Player 1's first card is written over player 2's first, so the deal holds that card
             // twice.
             s.List2[2].set(0, s.List2[1].at(0));
         },
         "not distinct"},
        {"a bid out of turn",
         [](std::vector<Event>& e) { nth<Bid>(e, 3, 1).player = nth<Bid>(e, 3, 0).player; },
         "in the turn of"},
        {"a side card kept through the discard",
         [](std::vector<Event>& e) {
             const Deal& deal = nth<Deal>(e, 3, 0);
             const Trump& trump = nth<Trump>(e, 3, 0);
             TableState& drawn = nth<Draw>(e, 3, 0).state;
             // Takes the first dealt card, scanning players 1 to 4, that is neither of the trump
             // suit nor of rank 11, and writes it over the last card that player holds after the
             // draw.
             const char trumpLetter = suitLetterOf(trump.suit);
             for (int p = 1; p <= 4; ++p) {
                 for (std::string_view card : deal.state.List2[p]) {
                     if (suitOf(card) != trumpLetter && rankOf(card) != 11) {
                         drawn.List2[p].set(drawn.List2[p].count() - 1, card);
                         return;
                     }
                 }
             }
         },
         "kept the side card"},
        {"a card played that was not held",
         [](std::vector<Event>& e) {
             // The fifth play of hand 3, the first of its second trick, is given the card already
             // played first in the hand.
             Play& play = nth<Play>(e, 3, 4);
             play.card = nth<Play>(e, 3, 0).card;
         },
         "played"},
        {"a trick given to the wrong player",
         [](std::vector<Event>& e) {
             Trick& trick = nth<Trick>(e, 3, 2);
             // Maps 1→2, 2→3, 3→4 and 4→1, so the winner is always a different player in 1..4.
             trick.winner = trick.winner % 4 + 1;
         },
         "went to player"},
        {"a point given to the wrong team",
         [](std::vector<Event>& e) {
             TableState& s = nth<Score>(e, 3, 0).state;
             // When list 3 does not open with "High", list 4's first entry is removed instead, and
             // "High" is appended to list 3.
             const bool first = s.List2[3].at(0) == "High";
             StringList& from = s.List2[first ? 3 : 4];
             from.removeAt(0);
             s.List2[first ? 4 : 3].append("High");
         },
         "High went to"},
        {"a score line off by one",
         [](std::vector<Event>& e) {
             TableState& s = nth<Score>(e, 3, 0).state;
             const int last = s.Score[1].count() - 1;
             // Raises the last entry of Score[1] by one, leaving the totals as they were.
             s.Score[1].set(last, std::to_string(numberOf(s.Score[1].at(last)) + 1));
         },
         "score lines differ"},
        {"a total that is not the sum of its lines",
         [](std::vector<Event>& e) {
             TableState& s = nth<Score>(e, 3, 0).state;
             // Lowers the first entry of ScoreTotal[2] by one, so it no longer matches its lines.
             s.ScoreTotal[2].set(0, std::to_string(numberOf(s.ScoreTotal[2].at(0)) - 1));
         },
         "not the sum of its lines"},
        {"a hand dealt inside another",
         [](std::vector<Event>& e) {
             // Hand 4's deal moved in front of hand 3's scoring.
             const auto isScore3 = [&](const Event& x) { return &x == &e[index<Score>(e, 3)]; };
             const std::size_t deal4 = index<Deal>(e, 4);
             // Copied before the erase, which would invalidate e[deal4].
             const Event moved = e[deal4];
             e.erase(e.begin() + static_cast<std::ptrdiff_t>(deal4));
             // Hand 4's deal comes after hand 3's score, so the erase does not shift it, and the
             // moved deal lands just before that score.
             e.insert(std::find_if(e.begin(), e.end(), isScore3), moved);
         },
         "still running"},
    };
    for (const auto& f : faults) {
        // Each fault starts from an untouched copy of the recording.
        std::vector<Event> events = hands;
        f.put(events);
        const HandCheck check = replay(events);
        EXPECT_TRUE(check.failed()) << f.fault;
        // The fault must be reported against hand 3, where it was put.
        EXPECT_EQ(check.violationHand(), 3) << f.fault << ": " << check.violation();
        EXPECT_NE(check.violation().find(f.said), std::string::npos)
            << f.fault << ": " << check.violation();
    }
}

}  // namespace
}  // namespace varnel
