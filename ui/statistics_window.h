#pragma once

#include <QWidget>

class QPushButton;

namespace varnel {

// Asked before "Reset statistics" starts a new record.
inline constexpr char kResetQuestion[] =
    "Reset the statistics? The record so far is kept in a copy.";

// File > Statistics: the record of every game in figures (by the computer players' strength)
// and pictures: the running totals of the current and last games, bids made against bids set,
// the points of the last 100 hands. "Reset statistics" asks first and keeps a copy.
// The window and its charts are the part varnel-statistics (ui/window_parts.h), loaded when
// first asked for: the table window and the tests know it by these calls alone.
class StatisticsWindow : public QWidget {
public:
    using QWidget::QWidget;

    // Reads the record again and redraws everything.
    virtual void refresh() = 0;
    // Draws the window `scale` times its size, as the table.
    virtual void setScale(double scale) = 0;

    virtual QPushButton* resetButton() const = 0;
    // The figure in `row` ("Games played", …) and `column` (0 Standard, 1 Expert, 2 All).
    virtual QString figure(const QString& row, int column) const = 0;
};

}  // namespace varnel
