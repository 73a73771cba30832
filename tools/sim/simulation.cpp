#include "tools/sim/simulation.h"

#include <array>
#include <chrono>
#include <cmath>
#include <iomanip>
#include <nlohmann/json.hpp>
#include <ostream>

#include "game/base/cards.h"
#include "game/flow/headless_host.h"
#include "game/flow/table.h"
#include "game/rules/person_play.h"
#include "tools/sim/hand_check.h"

namespace varnel {
namespace {

using nlohmann::json;

std::string suitLetterText(int suit) {
    const char letter = suitLetterOf(suit);
    return letter ? std::string(1, letter) : std::string();
}

json handsJson(const TableState& s) {
    json out = json::object();
    for (int p = 1; p <= 4; ++p) out[std::to_string(p)] = s.List2[p].entries();
    return out;
}

// Counts what happens in each hand and writes the trace.
class Recorder final : public FlowObserver {
public:
    Recorder(const TableState& state, SimulationReport& report, std::ostream* trace,
             HandCheck* check, long hands)
        : state_(state), report_(report), trace_(trace), check_(check), hands_(hands) {}

    // Whether the run goes on: hands left, no failed check, the trace writable. Only the
    // events below change it.
    bool goesOn() const {
        return report_.hands < hands_ && !(check_ && check_->failed()) &&
               (trace_ == nullptr || trace_->good());
    }
    // The host's flag to keep up to date after every event, or none.
    void keepRunningAhead(bool* runAhead) {
        runAhead_ = runAhead;
        afterEvent();
    }

    void onDeal(int hand, int dealer, const TableState& hands) override {
        if (check_) check_->onDeal(hand, dealer, hands);
        bids_ = plays_ = tricks_ = 0;
        write([&] {
            return json{
                {"ev", "deal"}, {"hand", hand}, {"dealer", dealer}, {"hands", handsJson(hands)}};
        });
        afterEvent();
    }
    void onBid(int player, int bid) override {
        if (check_) check_->onBid(player, bid);
        ++bids_;
        write([&] {
            return json{
                {"ev", "bid"}, {"player", player}, {"bid", bid > 0 ? std::to_string(bid) : "Pass"}};
        });
        afterEvent();
    }
    void onTrump(int bidder, int bid, int suit, bool forced) override {
        if (check_) check_->onTrump(bidder, bid, suit, forced);
        report_.bidsByValue[bid] += 1;
        report_.trumps[suit] += 1;
        if (forced) ++report_.forcedBids;
        write([&] {
            return json{{"ev", "trump"},
                        {"bidder", bidder},
                        {"bid", std::to_string(bid)},
                        {"suit", suitLetterText(suit)},
                        {"forced", forced}};
        });
        afterEvent();
    }
    void onDraw(const TableState& hands) override {
        if (check_) check_->onDraw(hands);
        write([&] { return json{{"ev", "draw"}, {"hands", handsJson(hands)}}; });
        afterEvent();
    }
    void onPlay(int player, std::string_view card, int rule, bool fallback) override {
        if (check_) check_->onPlay(player, card, rule, fallback);
        ++plays_;
        ++report_.plays;
        if (fallback) {
            ++report_.fallbackPlays;
        } else if (rule >= 0 && rule < kCountedCodes) {
            ++codeCounts_[static_cast<std::size_t>(rule)];
        } else {
            report_.ruleCodes[rule] += 1;
        }
        // A play that is not the lead must follow the rule of following. The card played
        // decides nothing about whether the hand held the led suit (when it is of the led
        // suit it follows anyway), so the hand left after the play is enough to ask.
        const TableState& s = state_;
        if (s.PlayPile.count() > 1 &&
            !followsSuitRule(s, s.PlayPile.at(0), s.List2[player], card)) {
            ++report_.reneges;
        }
        write([&] {
            return json{{"ev", "play"},
                        {"player", player},
                        {"card", card},
                        {"rule", rule},
                        {"fallback", fallback}};
        });
        afterEvent();
    }
    void onTrick(int leader, const StringList& cards, int winner) override {
        if (check_) check_->onTrick(leader, cards, winner);
        ++tricks_;
        write([&] {
            return json{{"ev", "trick"},
                        {"leader", leader},
                        {"cards", cards.entries()},
                        {"winner", winner}};
        });
        afterEvent();
    }
    void onScore(const TableState& s) override {
        if (check_) check_->onScore(s);
        ++report_.hands;
        if (bids_ != 4 || plays_ != 24 || tricks_ != 6) ++report_.incompleteHands;
        const int bidTeam = teamOf(s.BidWinner);
        const int bid = numberOf(s.Bids[s.BidWinner]);
        if (s.List2[bidTeam + 2].count() >= bid) ++report_.bidsMade;
        report_.points[1] += s.List2[3].count();
        report_.points[2] += s.List2[4].count();
        const double pointGap = s.List2[3].count() - s.List2[4].count();
        report_.pointDifference += pointGap;
        report_.pointDifferenceSquares += pointGap * pointGap;
        const double scoreGap = numberOf(s.Score[1].at(s.Score[1].count() - 1)) -
                                numberOf(s.Score[2].at(s.Score[2].count() - 1));
        report_.scoreDifference += scoreGap;
        report_.scoreDifferenceSquares += scoreGap * scoreGap;
        for (int t = 1; t <= 2; ++t) {
            report_.gamesWon[t] = numberOf(s.GameWon[t].at(0));
        }
        if (trace_) {
            json points, score, total, won;
            for (int t = 1; t <= 2; ++t) {
                const std::string key = std::to_string(t);
                points[key] = s.List2[t + 2].entries();
                score[key] = numberOf(s.Score[t].at(s.Score[t].count() - 1));
                total[key] = numberOf(s.ScoreTotal[t].at(0));
                won[key] = numberOf(s.GameWon[t].at(0));
            }
            write([&] {
                return json{{"ev", "score"},
                            {"points", points},
                            {"score", score},
                            {"total", total},
                            {"games_won", won}};
            });
        }
        afterEvent();
    }

    // Adds the plays counted by rule code to the report.
    void finish() {
        for (std::size_t code = 0; code < codeCounts_.size(); ++code) {
            if (codeCounts_[code] != 0) {
                report_.ruleCodes[static_cast<int>(code)] += codeCounts_[code];
            }
        }
        codeCounts_.fill(0);
    }

private:
    void afterEvent() {
        if (runAhead_) *runAhead_ = goesOn();
    }

    // Rule codes below this are counted in place rather than in the report's map, which
    // would be searched at every play.
    static constexpr int kCountedCodes = 1000;

    // Builds the event only when there is a trace to write it to.
    template <class MakeEvent>
    void write(MakeEvent&& make) {
        if (trace_) *trace_ << make().dump() << '\n';
    }

    const TableState& state_;
    SimulationReport& report_;
    std::ostream* trace_;
    HandCheck* check_;
    long hands_;
    bool* runAhead_ = nullptr;
    int bids_ = 0, plays_ = 0, tricks_ = 0;
    std::array<long, kCountedCodes> codeCounts_{};
};

}  // namespace

SimulationReport simulate(const SimulationOptions& options) {
    SimulationReport report;
    HeadlessHost host;
    Table table(host, std::make_unique<SeededRandom>(options.seed));
    host.attach(table);
    HandCheck check;
    Recorder recorder(table.state(), report, options.trace, options.check ? &check : nullptr,
                      options.hands);
    table.setObserver(&recorder);
    if (options.expertTeam1 != ExpertRole::None || options.expertTeam2 != ExpertRole::None) {
        ExpertSeats seats = ExpertSeats::teams(options.expertTeam1, options.expertTeam2);
        seats.samples = options.samples;
        table.setExpertSeats(seats);
    }
    table.programStart();

    // Until the hands are played (or a check fails, or the trace cannot be written) every
    // wait passes at once unless each is to go through the host's alarm; the loop then
    // stops at the same point between two waits either way.
    if (!options.alarmByAlarm) recorder.keepRunningAhead(&host.runAhead);

    const auto start = std::chrono::steady_clock::now();
    if (options.hands > 0) table.gameDemo();  // zero hands: not even a deal
    while (recorder.goesOn() && table.handRunning() && !host.shutDownRequested) {
        if (!host.fireNextAlarm()) break;
    }
    if (check.failed()) {
        report.violation = check.violation();
        report.violationHand = check.violationHand();
    }
    report.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    recorder.finish();
    return report;
}

namespace {

// Mean and the half-width of its 95 % interval, from a sum and a sum of squares over n.
void printMeanWithInterval(std::ostream& out, double sum, double squares, double n) {
    const double mean = sum / n;
    const double variance = n > 1 ? (squares - n * mean * mean) / (n - 1) : 0.0;
    out << mean << " +- " << 1.96 * std::sqrt(std::max(variance, 0.0) / n) << " (95 %)\n";
}

}  // namespace

void printReport(const SimulationReport& r, std::ostream& out) {
    const double hands = r.hands > 0 ? static_cast<double>(r.hands) : 1.0;
    out << std::fixed << std::setprecision(2);
    out << "hands: " << r.hands << " in " << r.seconds << " s (" << std::setprecision(0)
        << (r.seconds > 0 ? static_cast<double>(r.hands) / r.seconds : 0) << " hands per second)\n"
        << std::setprecision(2);
    // Without hands there is nothing to average.
    if (r.hands == 0) return;
    out << "incomplete hands: " << r.incompleteHands << "\n";
    out << "winning bids:";
    for (const auto& [bid, n] : r.bidsByValue) out << "  " << bid << ": " << n;
    out << "  (forced: " << r.forcedBids << ")\n";
    out << "trumps:";
    for (const auto& [suit, n] : r.trumps) out << "  " << suitName(suit) << ": " << n;
    out << "\n";
    out << "bid made: " << 100.0 * static_cast<double>(r.bidsMade) / hands << " %\n";
    out << "points per hand: team 1 " << static_cast<double>(r.points[1]) / hands << ", team 2 "
        << static_cast<double>(r.points[2]) / hands << "\n";
    out << "point difference per hand (team 1 - team 2): ";
    printMeanWithInterval(out, r.pointDifference, r.pointDifferenceSquares, hands);
    out << "score difference per hand (team 1 - team 2): ";
    printMeanWithInterval(out, r.scoreDifference, r.scoreDifferenceSquares, hands);
    out << "games won: team 1 " << r.gamesWon[1] << ", team 2 " << r.gamesWon[2] << "\n";
    out << "computer plays: " << r.plays << ", by the fallback play: " << r.fallbackPlays
        << ", off the led suit while able to follow: " << r.reneges << "\n";
    out << "plays decided by rule code:\n";
    for (const auto& [code, n] : r.ruleCodes) {
        out << "  " << std::setw(4) << code << ": " << n << "\n";
    }
}

}  // namespace varnel
