#pragma once

#include <QWidget>

#include "game/expert/decision_record.h"
#include "game/expert/hand_review.h"

class QKeyEvent;
class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace varnel {

class Host;

// Options > "Review the Hand": the person's decisions of the last hand in order, each with
// the expert's choice and its cost or "Well played", the trick's cards and the person's cards
// (every hand only when all were on show). The review is worked out away from the event loop
// by the host; meanwhile the window says "Reviewing the hand…". It follows the table's zoom.
class HandReviewWindow final : public QWidget {
    Q_OBJECT
public:
    HandReviewWindow(Host& host, QWidget* parent);

    // Reviews the hand of `record` and shows the window; a review still being worked out is
    // dropped.
    void review(const expert::DecisionRecord& record);
    // The window's size and type for the table drawn `scale` times its size.
    void setScale(double scale);

    // A review is being worked out.
    bool reviewing() const { return reviewing_; }
    // The decisions' lines on show, in order.
    QStringList lines() const { return lines_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;  // Esc closes the window

private:
    void showReview(const expert::HandReview& review);
    void addDecision(const expert::ReviewedDecision& decision);

    Host& host_;
    QLabel* contract_;
    QLabel* status_;
    QScrollArea* scroll_;
    QVBoxLayout* decisions_;
    QStringList lines_;
    int asked_ = 0;  // the reviews asked for: only the last one's result is shown
    bool reviewing_ = false;
    double scale_ = 1.0;
};

}  // namespace varnel
