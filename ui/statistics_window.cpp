// File > Statistics with its charts: the part varnel-statistics, a plugin loaded when the
// window is first asked for, so that the program starts without the chart libraries.
#include "ui/statistics_window.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLegendMarker>
#include <QLineSeries>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>
#include <QValueAxis>
#include <functional>

#include "ui/game_record.h"
#include "ui/game_title.h"
#include "ui/question_box.h"
#include "ui/record_figures.h"
#include "ui/table_places.h"
#include "ui/window_parts.h"

namespace varnel {
namespace {

const QColor kTeam1Line{0, 120, 150};  // the team colours of the table, dark enough to read
const QColor kTeam2Line{170, 130, 0};

struct Row {
    QString name;
    std::function<QString(const RecordFigures::Part&)> value;
};

QString number(long n) { return QString::number(n); }

// A mean of no hands is no number.
QString perHand(const RecordFigures::Part& p, int team) {
    return p.hands > 0 ? QString::number(p.pointsPerHand(team), 'f', 2) : QStringLiteral("–");
}

const std::vector<Row>& rows() {
    const QString team1 = teamName(1), team2 = teamName(2);
    static const std::vector<Row> all = {
        {QStringLiteral("Games played"), [](const auto& p) { return number(p.games); }},
        {QStringLiteral("Games won by ") + team1, [](const auto& p) { return number(p.wins[1]); }},
        {QStringLiteral("Games won by ") + team2, [](const auto& p) { return number(p.wins[2]); }},
        {QStringLiteral("Longest run of games won by ") + team1,
         [](const auto& p) { return number(p.longestRun[1]); }},
        {QStringLiteral("Longest run of games won by ") + team2,
         [](const auto& p) { return number(p.longestRun[2]); }},
        {QStringLiteral("Hands played"), [](const auto& p) { return number(p.hands); }},
        {QStringLiteral("Points per hand, ") + team1, [](const auto& p) { return perHand(p, 1); }},
        {QStringLiteral("Points per hand, ") + team2, [](const auto& p) { return perHand(p, 2); }},
        {QStringLiteral("Your bids made"), [](const auto& p) { return number(p.made[0]); }},
        {QStringLiteral("Your bids set"), [](const auto& p) { return number(p.set[0]); }},
        {QStringLiteral("Bids made by ") + team1, [](const auto& p) { return number(p.made[1]); }},
        {QStringLiteral("Bids set of ") + team1, [](const auto& p) { return number(p.set[1]); }},
        {QStringLiteral("Bids made by ") + team2, [](const auto& p) { return number(p.made[2]); }},
        {QStringLiteral("Bids set of ") + team2, [](const auto& p) { return number(p.set[2]); }},
    };
    return all;
}

// Each hand's points as the mean of its last ten (or all before it, for the first nine): the
// points of single hands jump between 0 and 5 too much to read.
std::vector<double> averageOfTen(const std::vector<int>& points) {
    std::vector<double> mean;
    double sum = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        sum += points[i];
        if (i >= 10) sum -= points[i - 10];
        mean.push_back(sum / static_cast<double>(std::min<std::size_t>(i + 1, 10)));
    }
    return mean;
}

// A line through `values` at hands 1, 2, …; a game's running total starts from 0 at hand 0.
template <class Number>
QLineSeries* line(const std::vector<Number>& values, const QString& name, const QColor& colour,
                  Qt::PenStyle style, bool fromNought = false) {
    auto* series = new QLineSeries;
    series->setName(name);
    if (fromNought) series->append(0.0, 0.0);
    for (std::size_t i = 0; i < values.size(); ++i) {
        series->append(static_cast<double>(i + 1), values[i]);
    }
    QPen pen(colour);
    pen.setWidthF(2.0);
    pen.setStyle(style);
    series->setPen(pen);
    series->setPointsVisible(values.size() < 30);  // a game's hands as dots, the first one too
    return series;
}

// An axis of whole numbers: nice steps, and a tick on each number of a short range, so that
// no two ticks read the same.
void wholeTicks(QValueAxis* axis) {
    axis->setLabelFormat(QStringLiteral("%d"));
    axis->applyNiceNumbers();
    if (axis->max() - axis->min() <= 10) {
        axis->setTickType(QValueAxis::TicksDynamic);
        axis->setTickAnchor(axis->min());
        axis->setTickInterval(axis->max() - axis->min() <= 5 ? 1 : 2);
    }
}

// A chart of line series over the hands, its axes fitted to them.
QChart* lineChart(const QString& title, const std::vector<QLineSeries*>& series, int hands,
                  int first = 1) {
    auto* chart = new QChart;
    chart->setTitle(title);
    auto* x = new QValueAxis;
    x->setTitleText(QStringLiteral("Hand"));
    x->setLabelFormat(QStringLiteral("%d"));
    x->setRange(first, std::max(first + 1, hands));
    // A tick on every hand of a game; on every tenth or so of a longer run.
    x->setTickType(QValueAxis::TicksDynamic);
    x->setTickAnchor(first);
    x->setTickInterval(hands <= 16 ? 1 : hands <= 40 ? 5 : 10);
    auto* y = new QValueAxis;
    y->setLabelFormat(QStringLiteral("%d"));
    double low = 0, high = 1;
    for (QLineSeries* s : series) {
        for (const QPointF& p : s->points()) {
            low = std::min(low, p.y());
            high = std::max(high, p.y());
        }
    }
    y->setRange(low, axisTop(high));  // the highest line clear of the top border
    wholeTicks(y);
    chart->addAxis(x, Qt::AlignBottom);
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    for (QLineSeries* s : series) {
        chart->addSeries(s);
        s->attachAxis(x);
        s->attachAxis(y);
    }
    return chart;
}

class ChartedStatistics final : public StatisticsWindow {
public:
    ChartedStatistics(RecordedHands& record, QWidget* parent);

    void refresh() override;
    void setScale(double scale) override;
    QPushButton* resetButton() const override { return reset_; }
    QString figure(const QString& row, int column) const override;
    QSize sizeHint() const override;

private:
    void askReset();
    void showFigures(const RecordFigures& f);
    void showCharts(const RecordFigures& f);

    RecordedHands& record_;
    QScrollArea* scroll_ = nullptr;  // the figures and charts, scrolled on a small screen
    QGridLayout* grid_ = nullptr;
    QLabel* meanOfTen_ = nullptr;  // what the points-per-hand chart's lines are
    std::array<QChartView*, 3> charts_{};
    QPushButton* reset_ = nullptr;
    double scale_ = 1.0;
};

ChartedStatistics::ChartedStatistics(RecordedHands& record, QWidget* parent)
    : StatisticsWindow(parent, Qt::Window), record_(record) {
    setWindowTitle(gameTitle() + QStringLiteral(" - Statistics"));
    setAccessibleName(QStringLiteral("Statistics"));
    auto* window = new QVBoxLayout(this);
    // Everything but the reset button scrolls, so that the window fits its screen at any zoom
    // and the button is always in reach.
    scroll_ = new QScrollArea(this);
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget(scroll_);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* top = new QHBoxLayout;
    grid_ = new QGridLayout;
    top->addLayout(grid_);
    for (std::size_t i = 0; i < charts_.size(); ++i) {
        charts_[i] = new QChartView(content);
        charts_[i]->setRenderHint(QPainter::Antialiasing);
    }
    top->addWidget(charts_[0], 1);
    layout->addLayout(top);
    auto* bottom = new QGridLayout;
    bottom->addWidget(charts_[1], 0, 0);
    bottom->addWidget(charts_[2], 0, 1);
    meanOfTen_ = new QLabel(QString::fromUtf8(kMeanOfTenCaption), content);
    meanOfTen_->setWordWrap(true);
    bottom->addWidget(meanOfTen_, 1, 1);
    charts_[2]->setToolTip(meanOfTen_->text());
    bottom->setRowStretch(0, 1);
    layout->addLayout(bottom, 1);
    scroll_->setWidget(content);
    window->addWidget(scroll_, 1);
    reset_ = new QPushButton(QStringLiteral("&Reset statistics"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(reset_);
    window->addLayout(buttons);
    connect(reset_, &QPushButton::clicked, this, [this] { askReset(); });

    const QStringList columns = {QStringLiteral("Standard"), QStringLiteral("Expert"),
                                 QStringLiteral("All")};
    for (int c = 0; c < 3; ++c) {
        auto* head = new QLabel(QStringLiteral("<b>%1</b>").arg(columns[c]), content);
        head->setAlignment(Qt::AlignRight);
        grid_->addWidget(head, 0, c + 1);
    }
    int r = 1;
    for (const Row& row : rows()) {
        grid_->addWidget(new QLabel(row.name, content), r, 0);
        for (int c = 0; c < 3; ++c) {
            auto* value = new QLabel(content);
            value->setAlignment(Qt::AlignRight);
            value->setAccessibleName(row.name + QStringLiteral(", ") + columns[c]);
            grid_->addWidget(value, r, c + 1);
        }
        ++r;
    }
    grid_->setRowStretch(r, 1);
    setScale(1.0);
    refresh();
}

void ChartedStatistics::refresh() {
    const RecordFigures f = figuresOf(record_.hands());
    showFigures(f);
    showCharts(f);
}

void ChartedStatistics::showFigures(const RecordFigures& f) {
    const RecordFigures::Part* parts[] = {&f.standard, &f.expert, &f.all};
    int r = 1;
    for (const Row& row : rows()) {
        for (int c = 0; c < 3; ++c) {
            auto* value = static_cast<QLabel*>(grid_->itemAtPosition(r, c + 1)->widget());
            value->setText(row.value(*parts[c]));
        }
        ++r;
    }
}

QString ChartedStatistics::figure(const QString& row, int column) const {
    for (int r = 1; r < grid_->rowCount(); ++r) {
        QLayoutItem* name = grid_->itemAtPosition(r, 0);
        if (name && static_cast<QLabel*>(name->widget())->text() == row) {
            return static_cast<QLabel*>(grid_->itemAtPosition(r, column + 1)->widget())->text();
        }
    }
    return {};
}

void ChartedStatistics::showCharts(const RecordFigures& f) {
    const auto hands = [](const RecordFigures::Totals& t) {
        return static_cast<int>(t.byTeam[1].size());
    };
    QChart* totals =
        lineChart(QStringLiteral("Running totals (the last game dashed)"),
                  {line(f.currentGame.byTeam[1], teamName(1), kTeam1Line, Qt::SolidLine, true),
                   line(f.currentGame.byTeam[2], teamName(2), kTeam2Line, Qt::SolidLine, true),
                   line(f.lastGame.byTeam[1], teamName(1) + QStringLiteral(", last game"),
                        kTeam1Line, Qt::DashLine, true),
                   line(f.lastGame.byTeam[2], teamName(2) + QStringLiteral(", last game"),
                        kTeam2Line, Qt::DashLine, true)},
                  std::max(hands(f.currentGame), hands(f.lastGame)), 0);
    // The last game's lines are told by their dashes: the legend names each team once.
    const QList<QAbstractSeries*> lines = totals->series();
    for (qsizetype i = 2; i < lines.size(); ++i) {
        for (QLegendMarker* marker : totals->legend()->markers(lines[i])) marker->setVisible(false);
    }

    auto* made = new QBarSet(QStringLiteral("Made"));
    auto* set = new QBarSet(QStringLiteral("Set"));
    made->setColor(QColor(60, 150, 60));
    set->setColor(QColor(190, 60, 50));
    for (std::size_t i = 0; i < 3; ++i) {
        *made << static_cast<double>(f.all.made[i]);
        *set << static_cast<double>(f.all.set[i]);
    }
    auto* bars = new QBarSeries;
    bars->append(made);
    bars->append(set);
    auto* bids = new QChart;
    bids->setTitle(QStringLiteral("Bids made and set"));
    bids->addSeries(bars);
    auto* who = new QBarCategoryAxis;
    // Short names that fit under the bars; the rows above say which team is which.
    who->append({QStringLiteral("You"), QStringLiteral("Their team"), QStringLiteral("Your team")});
    bids->addAxis(who, Qt::AlignBottom);
    bars->attachAxis(who);
    auto* count = new QValueAxis;
    count->setLabelFormat(QStringLiteral("%d"));
    long most = 1;
    for (std::size_t i = 0; i < 3; ++i) most = std::max({most, f.all.made[i], f.all.set[i]});
    count->setRange(0, axisTop(static_cast<double>(most)));
    wholeTicks(count);
    bids->addAxis(count, Qt::AlignLeft);
    bids->legend()->setAlignment(Qt::AlignBottom);
    bars->attachAxis(count);

    QChart* recent =
        lineChart(QStringLiteral("Points per hand, the last 100 hands"),
                  {line(averageOfTen(f.recentPoints[1]), teamName(1), kTeam1Line, Qt::SolidLine),
                   line(averageOfTen(f.recentPoints[2]), teamName(2), kTeam2Line, Qt::SolidLine)},
                  static_cast<int>(f.recentPoints[1].size()));
    // Single hands jump between 0 and 5: each point is the mean of ten hands, as the caption
    // under the chart says.
    for (QAbstractAxis* axis : recent->axes(Qt::Vertical)) {
        axis->setTitleText(QStringLiteral("Mean of ten"));  // short, to fit the axis
    }

    QChart* made3[] = {totals, bids, recent};
    const std::array<ChartWords, 3> words = chartWords(f);
    for (std::size_t i = 0; i < charts_.size(); ++i) {
        QChart* old = charts_[i]->chart();
        charts_[i]->setChart(made3[i]);
        delete old;
        charts_[i]->setAccessibleName(words[i].name + QStringLiteral(" chart"));
        charts_[i]->setAccessibleDescription(words[i].description);
    }
    setScale(scale_);
}

void ChartedStatistics::setScale(double scale) {
    scale_ = scale;
    QFont type = font();
    type.setPointSizeF(layout::kMedium * scale);
    setFont(type);
    grid_->setHorizontalSpacing(static_cast<int>(14 * scale));
    for (QChartView* view : charts_) {
        view->setMinimumSize(static_cast<int>(380 * scale), static_cast<int>(260 * scale));
        if (QChart* chart = view->chart()) {
            QFont title = type;
            title.setBold(true);
            chart->setTitleFont(title);
            chart->legend()->setFont(type);
            for (QAbstractAxis* axis : chart->axes()) {
                axis->setLabelsFont(type);
                axis->setTitleFont(type);
            }
        }
    }
    // The inner layouts measure their parts afresh (before the window is first shown, nothing
    // else tells them that the type and the charts' sizes have changed).
    for (QLayout* inner : findChildren<QLayout*>()) inner->invalidate();
    resize(sizeHint());
}

// The whole of the figures and charts, unless the screen is smaller: then as much as the
// screen's free area holds (less the title bar and borders), the rest scrolled to.
QSize ChartedStatistics::sizeHint() const {
    const QMargins margins = layout()->contentsMargins();
    const QSize around(
        margins.left() + margins.right(),
        margins.top() + margins.bottom() + layout()->spacing() + reset_->sizeHint().height());
    const QSize whole =
        scroll_->widget()->sizeHint().expandedTo(scroll_->widget()->minimumSizeHint()) + around;
    if (screen() == nullptr) return whole;
    const QSize room = screen()->availableGeometry().size() - QSize(16, 40);
    // A scroll bar that one way needs takes room the other way.
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    QSize size = whole;
    if (size.height() > room.height()) size.rwidth() += bar;
    if (size.width() > room.width()) size.rheight() += bar;
    return size.boundedTo(room);
}

void ChartedStatistics::askReset() {
    askYesNo(this, windowTitle(), QString::fromUtf8(kResetQuestion), [this] {
        record_.reset();
        refresh();
    });
}

}  // namespace

// The plugin's object: what the program finds when it loads the part.
class StatisticsPlugin final : public QObject, public StatisticsPart {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "io.github.varnel.StatisticsPart/1")
    Q_INTERFACES(varnel::StatisticsPart)
public:
    StatisticsWindow* window(RecordedHands& record, QWidget* parent) override {
        return new ChartedStatistics(record, parent);
    }
};

}  // namespace varnel

#include "statistics_window.moc"
