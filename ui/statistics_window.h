#pragma once

#include <QWidget>
#include <array>

class QChartView;
class QGridLayout;
class QLabel;
class QPushButton;

namespace varnel {

// Asked before "Reset statistics" starts a new record.
inline constexpr char kResetQuestion[] =
    "Reset the statistics? The record so far is kept in a copy.";

class GameRecord;
struct RecordFigures;

// File > Statistics: the record of every game in figures (by the computer players' strength)
// and pictures: the running totals of the current and last games, bids made against bids set,
// the points of the last 100 hands. "Reset statistics" asks first and keeps a copy.
class StatisticsWindow final : public QWidget {
    Q_OBJECT
public:
    StatisticsWindow(GameRecord& record, QWidget* parent);

    // Reads the record again and redraws everything.
    void refresh();
    // Draws the window `scale` times its size, as the table.
    void setScale(double scale);

    QPushButton* resetButton() const { return reset_; }
    // The figure in `row` ("Games played", …) and `column` (0 Standard, 1 Expert, 2 All).
    QString figure(const QString& row, int column) const;

private:
    void askReset();
    void showFigures(const RecordFigures& f);
    void showCharts(const RecordFigures& f);

    GameRecord& record_;
    QGridLayout* grid_ = nullptr;
    std::array<QChartView*, 3> charts_{};
    QPushButton* reset_ = nullptr;
    double scale_ = 1.0;
};

}  // namespace varnel
