#include "card_motion.h"

#include <QWidget>
#include <cmath>

namespace varnel {
namespace {

int milliseconds(double seconds) {
    return std::max(1, static_cast<int>(std::lround(seconds * 1000.0)));
}

QRect between(const QRect& from, const QRect& to, double progress) {
    const auto mix = [progress](int a, int b) {
        return static_cast<int>(std::lround(a + (b - a) * progress));
    };
    return {mix(from.x(), to.x()), mix(from.y(), to.y()), mix(from.width(), to.width()),
            mix(from.height(), to.height())};
}

}  // namespace

CardMotion::CardMotion(QObject* parent) : QObject(parent) {
    animation_.setStartValue(0.0);
    animation_.setEndValue(1.0);
    animation_.setEasingCurve(QEasingCurve::OutCubic);
    connect(&animation_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { place(value.toDouble()); });
    connect(&animation_, &QVariantAnimation::finished, this, [this] {
        place(1.0);
        emit arrived();
    });
    gatherStart_.setSingleShot(true);
    gatherStart_.setTimerType(Qt::PreciseTimer);
    connect(&gatherStart_, &QTimer::timeout, this, [this] {
        std::vector<Move> moves = std::move(pending_);
        pending_.clear();
        run(std::move(moves), pendingSeconds_);
    });
}

void CardMotion::setEnabled(bool enabled) {
    if (!enabled) settle();
    enabled_ = enabled;
}

void CardMotion::travel(QWidget* card, const QRect& from, const QRect& home, double seconds) {
    settle();
    if (!enabled_ || seconds <= 0.0 || from == home) {
        card->setGeometry(home);
        return;
    }
    card->raise();  // over the hand it leaves
    run({Move{card, from, home, home}}, seconds);
}

void CardMotion::gather(const std::vector<std::pair<QWidget*, QRect>>& cards, const QPoint& towards,
                        double startIn, double seconds) {
    settle();
    if (!enabled_ || seconds <= 0.0) return;
    std::vector<Move> moves;
    for (const auto& [card, home] : cards) {
        const QPoint way = towards - home.center();
        const QRect to = home.translated(static_cast<int>(std::lround(way.x() * kGatherReach)),
                                         static_cast<int>(std::lround(way.y() * kGatherReach)));
        moves.push_back({card, home, to, home});
    }
    if (startIn <= 0.0) {
        run(std::move(moves), seconds + startIn);
        return;
    }
    pending_ = std::move(moves);
    pendingSeconds_ = seconds;
    gatherStart_.start(milliseconds(startIn));
}

void CardMotion::settle() {
    gatherStart_.stop();
    pending_.clear();
    animation_.stop();
    for (const Move& move : moves_) {
        if (move.card && move.card->geometry() != move.home) move.card->setGeometry(move.home);
    }
    moves_.clear();
}

bool CardMotion::moving() const {
    return animation_.state() == QAbstractAnimation::Running || gatherStart_.isActive();
}

void CardMotion::run(std::vector<Move> moves, double seconds) {
    animation_.stop();
    // A finished animation keeps its end time: setting the new duration recomputes its value
    // and signals it, which must not place the new cards.
    moves_.clear();
    animation_.setDuration(milliseconds(std::max(seconds, 0.001)));
    moves_ = std::move(moves);
    for (const Move& move : moves_) {
        if (move.card) move.card->raise();
    }
    place(0.0);
    if (seconds <= 0.0) {
        place(1.0);
        emit arrived();
        return;
    }
    animation_.start();
}

void CardMotion::place(double progress) {
    for (const Move& move : moves_) {
        if (!move.card) continue;
        const QRect at = between(move.from, move.to, progress);
        if (move.card->geometry() != at) move.card->setGeometry(at);
    }
}

}  // namespace varnel
