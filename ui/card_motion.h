#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QTimer>
#include <QVariantAnimation>
#include <vector>

class QWidget;

namespace varnel {

// Cards in motion: a played card travels from its hand to its place in the trick, and a
// finished trick gathers toward the player who took it before the table clears. Motion is
// presentation only: it moves the widgets that show the table state, never the state, and
// the window starts each movement so that it ends inside the game's own pause. Input is
// never held back: a change of the table during a movement settles it at once. While
// nothing moves no timer runs (a gather waits on one single-shot timer, which costs nothing).
class CardMotion final : public QObject {
    Q_OBJECT
public:
    explicit CardMotion(QObject* parent = nullptr);

    // Off: nothing moves, every card is drawn at its place at once.
    void setEnabled(bool enabled);
    bool enabled() const { return enabled_; }

    // `card` has just appeared at `home`; it travels there from `from` for `seconds`.
    void travel(QWidget* card, const QRect& from, const QRect& home, double seconds);
    // The cards (each at its home) move together toward `towards` for `seconds`, starting in
    // `startIn` seconds, and stay there until settle().
    void gather(const std::vector<std::pair<QWidget*, QRect>>& cards, const QPoint& towards,
                double startIn, double seconds);

    // Every movement ends at once and every card is back at its home; a pending gather is
    // dropped.
    void settle();

    // For the tests: a card is travelling or a trick is gathering (or about to).
    bool moving() const;
    bool gatherPending() const { return gatherStart_.isActive(); }
    // The fraction of the way to the winner a gathered trick travels.
    static constexpr double kGatherReach = 0.6;

signals:
    // A travel or a gather has reached its end.
    void arrived();

private:
    struct Move {
        QPointer<QWidget> card;
        QRect from, to, home;
    };
    void run(std::vector<Move> moves, double seconds);
    void place(double progress);

    QVariantAnimation animation_;
    QTimer gatherStart_;
    std::vector<Move> moves_;    // the movement running, or the last one (for settle)
    std::vector<Move> pending_;  // a gather waiting for its start
    double pendingSeconds_ = 0.0;
    bool enabled_ = true;
};

}  // namespace varnel
