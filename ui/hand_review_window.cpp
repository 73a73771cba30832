#include "ui/hand_review_window.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <memory>

#include "game/flow/host.h"
#include "ui/table_places.h"

namespace varnel {
namespace {

const QColor kCostly{255, 224, 224};  // behind a decision that cost a tenth of a point or more

QString textOf(const std::string& text) { return QString::fromStdString(text); }

// A text of the review for a rich-text label: the signs of the red suits in red, a line
// break for each new line.
QString richText(const QString& text) {
    QString html = text.toHtmlEscaped();
    for (const QChar sign : {QChar(0x2665), QChar(0x2666)}) {
        html.replace(sign, QStringLiteral("<span style=\"color:#c00000\">%1</span>").arg(sign));
    }
    return html.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
}

// A label of the review, named for a screen reader by its plain text.
QLabel* reviewLabel(const QString& text, bool bold, QWidget* parent) {
    const QString html = richText(text);
    auto* label = new QLabel(bold ? QStringLiteral("<b>%1</b>").arg(html) : html, parent);
    label->setTextFormat(Qt::RichText);
    label->setWordWrap(true);
    label->setAccessibleName(text);
    return label;
}

}  // namespace

HandReviewWindow::HandReviewWindow(Host& host, QWidget* parent)
    : QWidget(parent, Qt::Dialog), host_(host) {
    setWindowTitle(QStringLiteral("Review the Hand"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    auto* box = new QVBoxLayout(this);
    contract_ = new QLabel(this);
    contract_->setWordWrap(true);
    status_ = new QLabel(QStringLiteral("Reviewing the hand\u2026"), this);
    scroll_ = new QScrollArea(this);
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);  // the lines wrap
    // The scroll area, its view and its scroll bar (in a container of its own), each named for
    // a screen reader.
    scroll_->setAccessibleName(QStringLiteral("Your decisions"));
    scroll_->viewport()->setAccessibleName(QStringLiteral("Your decisions"));
    QScrollBar* bar = scroll_->verticalScrollBar();
    bar->setAccessibleName(QStringLiteral("Scroll the decisions"));
    if (bar->parentWidget() != scroll_)
        bar->parentWidget()->setAccessibleName(bar->accessibleName());
    auto* content = new QWidget(scroll_);
    content->setAccessibleName(QStringLiteral("Your decisions in the order made"));
    decisions_ = new QVBoxLayout(content);
    decisions_->addStretch(1);
    scroll_->setWidget(content);
    box->addWidget(contract_);
    box->addWidget(status_);
    box->addWidget(scroll_, 1);
    setScale(1.0);
}

void HandReviewWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void HandReviewWindow::setScale(double scale) {
    scale_ = scale;
    const QRect at = layout::kReviewWindow.px();
    resize(qRound(at.width() * scale), qRound(at.height() * scale));
    setMinimumSize(at.size() / 2);
    QFont type = font();
    type.setPointSizeF(layout::kMedium * scale);
    setFont(type);
}

void HandReviewWindow::review(const expert::DecisionRecord& record) {
    const int asked = ++asked_;
    showReview({});  // the last review goes at once
    reviewing_ = true;
    status_->show();
    auto result = std::make_shared<expert::HandReview>();
    const bool away = host_.compute([record, result] { *result = expert::reviewHand(record); },
                                    [window = QPointer<HandReviewWindow>(this), asked, result] {
                                        if (window && window->asked_ == asked) {
                                            window->showReview(*result);
                                        }
                                    });
    if (!away) showReview(*result);  // the host has worked it out here
    show();
    raise();
}

void HandReviewWindow::showReview(const expert::HandReview& review) {
    while (decisions_->count() > 1) {
        QLayoutItem* item = decisions_->takeAt(0);
        delete item->widget();
        delete item;
    }
    lines_.clear();
    contract_->setText(textOf(review.contract));
    contract_->setVisible(!review.contract.empty());
    for (const expert::ReviewedDecision& decision : review.decisions) addDecision(decision);
    reviewing_ = false;
    status_->hide();
}

// One decision: its line, in bold and on a pale red ground when it cost something, and below
// it what the table showed.
void HandReviewWindow::addDecision(const expert::ReviewedDecision& decision) {
    auto* frame = new QFrame(scroll_->widget());
    const QString line = textOf(decision.text);
    frame->setAccessibleName(line);
    if (decision.costly()) {
        frame->setAutoFillBackground(true);
        QPalette ground = frame->palette();
        ground.setColor(QPalette::Window, kCostly);
        frame->setPalette(ground);
    }
    auto* box = new QVBoxLayout(frame);
    box->addWidget(reviewLabel(line, true, frame));
    QStringList seen;
    for (const std::string& text : decision.seen) seen << textOf(text);
    if (!seen.isEmpty()) box->addWidget(reviewLabel(seen.join(QLatin1Char('\n')), false, frame));
    decisions_->insertWidget(decisions_->count() - 1, frame);
    lines_ << line;
}

}  // namespace varnel
