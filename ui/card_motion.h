#pragma once

#include <QEasingCurve>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QTimer>
#include <vector>

class QWidget;

namespace varnel {

class QtHost;

// Cards in motion: a played card travels from its hand to its place in the trick, and a
// finished trick gathers toward the player who took it before the table clears. Motion is
// presentation only: it moves the widgets that show the table state, never the state, and
// the window starts each movement so that it ends inside the game's own pause. Input is
// never held back: a change of the table during a movement settles it at once.
//
// Every movement is timed on the game's clock, so where a card stands is a function of the
// game's time alone: on the window's real clock a frame timer runs while something moves (and
// one single-shot timer while a gather waits to start, which costs nothing); on a virtual clock
// the cards are placed whenever the test moves the time.
class CardMotion final : public QObject {
    Q_OBJECT
public:
    explicit CardMotion(QtHost& host, QObject* parent = nullptr);

    // Off: nothing moves, every card is drawn at its place at once.
    void setEnabled(bool enabled);
    bool enabled() const { return enabled_; }

    // `card` has just appeared at `home`; it travels there from `from` for `seconds` of the
    // game's time, starting now.
    void travel(QWidget* card, const QRect& from, const QRect& home, double seconds);
    // The cards (each at its home) move together toward `towards` from the game's time `start`
    // to `end` (from now when `start` has passed; not at all when `end` has), and stay there
    // until settle().
    void gather(const std::vector<std::pair<QWidget*, QRect>>& cards, const QPoint& towards,
                double start, double end);

    // Every movement ends at once and every card is back at its home; a pending gather is
    // dropped.
    void settle();

    // For the tests: a card is travelling or a trick is gathering (or about to).
    bool moving() const { return active_; }
    bool gatherPending() const;
    // The fraction of the way to the winner a gathered trick travels.
    static constexpr double kGatherReach = 0.6;
    // How often the cards are placed while they move on the real clock, in milliseconds.
    static constexpr int kFrame = 16;

private:
    struct Move {
        QPointer<QWidget> card;
        QRect from, to, home;
    };
    void run(std::vector<Move> moves, double start, double end);
    // Places the cards where the game's time has them, and asks for the next frame.
    void update();
    void place(double progress);

    QtHost& host_;
    QTimer frame_;
    QEasingCurve easing_{QEasingCurve::OutCubic};
    std::vector<Move> moves_;  // the movement running or waiting, or the last one (for settle)
    double start_ = 0.0, end_ = 0.0;
    bool active_ = false;  // moves_ has not reached its end yet
    bool enabled_ = true;
};

}  // namespace varnel
