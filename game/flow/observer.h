#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/base/string_list.h"
#include "game/base/table_state.h"

namespace varnel {

// Told of the events of a hand as they happen; the simulator's summary and trace listen.
class FlowObserver {
public:
    virtual ~FlowObserver() = default;
    // The hands are List2(1..4) of the state.
    virtual void onDeal(int /*hand*/, int /*dealer*/, const TableState& /*state*/) {}
    virtual void onBid(int /*player*/, int /*bid*/) {}  // 0 = "Pass"
    virtual void onTrump(int /*bidder*/, int /*bid*/, int /*suit*/, bool /*forced*/) {}
    virtual void onDraw(const TableState& /*state*/) {}
    virtual void onPlay(int /*player*/, std::string_view /*card*/, int /*rule*/,
                        bool /*fallback*/) {}
    virtual void onTrick(int /*leader*/, const StringList& /*cards*/, int /*winner*/) {}
    // The hand has been scored: the point names stand in List2(3) and List2(4), the score
    // lines, totals and games won are up to date.
    virtual void onScore(const TableState& /*state*/) {}
};

// Tells each of several observers of every event, in the order they were added.
class ObserverFan final : public FlowObserver {
public:
    void add(FlowObserver& observer) { to_.push_back(&observer); }
    void onDeal(int hand, int dealer, const TableState& s) override {
        for (FlowObserver* o : to_) o->onDeal(hand, dealer, s);
    }
    void onBid(int player, int bid) override {
        for (FlowObserver* o : to_) o->onBid(player, bid);
    }
    void onTrump(int bidder, int bid, int suit, bool forced) override {
        for (FlowObserver* o : to_) o->onTrump(bidder, bid, suit, forced);
    }
    void onDraw(const TableState& s) override {
        for (FlowObserver* o : to_) o->onDraw(s);
    }
    void onPlay(int player, std::string_view card, int rule, bool fallback) override {
        for (FlowObserver* o : to_) o->onPlay(player, card, rule, fallback);
    }
    void onTrick(int leader, const StringList& cards, int winner) override {
        for (FlowObserver* o : to_) o->onTrick(leader, cards, winner);
    }
    void onScore(const TableState& s) override {
        for (FlowObserver* o : to_) o->onScore(s);
    }

private:
    std::vector<FlowObserver*> to_;
};

}  // namespace varnel
