/*
 * Animates card widgets from one rectangle to another over a span of the host's clock, easing each
 * step. `travel` slides one card to its home, and `gather` pulls several cards part of the way
 * toward a point. Every new motion first calls `settle`, which snaps the previous motion's cards
 * to their homes. Frames come from a single-shot timer on the wall clock, or only from the host's
 * `timeMoved` signal when the clock is virtual.
 */
#include "ui/card_motion.h"

#include <QWidget>
#include <algorithm>
#include <cmath>

#include "ui/qt_host.h"

namespace varnel {
namespace {

// Mixes each coordinate linearly and rounds it: from x 0 to x 100 at progress 0.25 gives 25.
QRect between(const QRect& from, const QRect& to, double progress) {
    const auto mix = [progress](int a, int b) {
        return static_cast<int>(std::lround(a + (b - a) * progress));
    };
    return {mix(from.x(), to.x()), mix(from.y(), to.y()), mix(from.width(), to.width()),
            mix(from.height(), to.height())};
}

}  // namespace

CardMotion::CardMotion(QtHost& host, QObject* parent) : QObject(parent), host_(host) {
    frame_.setSingleShot(true);
    frame_.setTimerType(Qt::PreciseTimer);
    connect(&frame_, &QTimer::timeout, this, &CardMotion::update);
    connect(&host_, &QtHost::timeMoved, this, &CardMotion::update);
}

void CardMotion::setEnabled(bool enabled) {
    // Snaps any running motion to its homes before animation stops.
    if (!enabled) settle();
    enabled_ = enabled;
}

void CardMotion::travel(QWidget* card, const QRect& from, const QRect& home, double seconds) {
    settle();
    // With no animation, the card simply jumps to its home.
    if (!enabled_ || seconds <= 0.0 || from == home) {
        card->setGeometry(home);
        return;
    }
    const double now = host_.now();
    run({Move{card, from, home, home}}, now, now + seconds);
}

void CardMotion::gather(const std::vector<std::pair<QWidget*, QRect>>& cards, const QPoint& towards,
                        double start, double end) {
    settle();
    const double now = host_.now();
    // A gather that is disabled, or whose end has already passed, leaves the cards at their homes.
    if (!enabled_ || end <= now) return;
    std::vector<Move> moves;
    for (const auto& [card, home] : cards) {
        // Shifts each card by kGatherReach of the way from its centre toward `towards`, keeping
        // its size.
        const QPoint way = towards - home.center();
        const QRect to = home.translated(static_cast<int>(std::lround(way.x() * kGatherReach)),
                                         static_cast<int>(std::lround(way.y() * kGatherReach)));
        moves.push_back({card, home, to, home});
    }
    run(std::move(moves), std::max(start, now), end);
}

// Snaps each card to `home`, not `to`, so a gathered card returns to its place.
void CardMotion::settle() {
    frame_.stop();
    active_ = false;
    for (const Move& move : moves_) {
        if (move.card && move.card->geometry() != move.home) move.card->setGeometry(move.home);
    }
    moves_.clear();
}

bool CardMotion::gatherPending() const { return active_ && host_.now() < start_; }

void CardMotion::run(std::vector<Move> moves, double start, double end) {
    moves_ = std::move(moves);
    start_ = start;
    end_ = end;
    active_ = true;
    for (const Move& move : moves_) {
        if (move.card) move.card->raise();  // over the hand it leaves
    }
    update();
}

void CardMotion::update() {
    if (!active_) return;
    const double now = host_.now();
    const bool wallClock = !host_.virtualClock();
    if (now < start_) {
        // A gather waiting for its start: one timer until then.
        if (wallClock) {
            // Host time runs `speed` times faster than wall time, so the wait is scaled down and
            // rounded up to at least 1 ms.
            const double wait = (start_ - now) / host_.speed();
            frame_.start(std::max(1, static_cast<int>(std::ceil(wait * 1000.0))));
        }
        return;
    }
    const double progress = std::clamp((now - start_) / (end_ - start_), 0.0, 1.0);
    place(easing_.valueForProgress(progress));
    // A finished gather leaves its cards at `to` until the next `settle`.
    if (progress >= 1.0) {
        active_ = false;
        frame_.stop();
    } else if (wallClock) {
        frame_.start(kFrame);
    }
}

void CardMotion::place(double progress) {
    for (const Move& move : moves_) {
        if (!move.card) continue;
        const QRect at = between(move.from, move.to, progress);
        if (move.card->geometry() != at) move.card->setGeometry(at);
    }
}

}  // namespace varnel
