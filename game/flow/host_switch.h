#pragma once

#include <functional>
#include <utility>

#include "game/flow/host.h"

namespace varnel {

// The host the table talks to, passed on to the host of the moment: the front end's, or for
// a while the one a hand is played again on.
class HostSwitch final : public Host {
public:
    explicit HostSwitch(Host& host) : to_(&host) {}

    void use(Host& host) { to_ = &host; }

    double now() override { return to_->now(); }
    void wakeAt(double time) override { to_->wakeAt(time); }
    void showMessage(const Message& message) override { to_->showMessage(message); }
    void tableChanged() override { to_->tableChanged(); }
    void shutDown() override { to_->shutDown(); }
    bool passTo(double time) override { return to_->passTo(time); }
    bool setClock(double time) override { return to_->setClock(time); }
    bool compute(std::function<void()> work, std::function<void()> done) override {
        return to_->compute(std::move(work), std::move(done));
    }

private:
    Host* to_;
};

}  // namespace varnel
