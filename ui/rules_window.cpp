#include "ui/rules_window.h"

#include <QCloseEvent>
#include <QTextEdit>
#include <QVBoxLayout>

#include "ui/rules_text.h"
#include "ui/table_places.h"

namespace varnel {

namespace {

// The text box, still empty: its text is laid out only when the window first opens, so that
// the program's start does not wait for it. It fills the window and wraps its text to the
// window's width.
QTextEdit* makeText(QWidget* parent) {
    auto* edit = new QTextEdit(parent);
    edit->setReadOnly(true);
    edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    edit->setLineWrapMode(QTextEdit::WidgetWidth);
    parent->layout()->addWidget(edit);
    edit->hide();
    return edit;
}

}  // namespace

RulesWindow::RulesWindow(QWidget* parent) : QWidget(parent, Qt::Dialog) {
    setWindowTitle(QStringLiteral("Game Rules"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    rules_ = makeText(this);
    overview_ = makeText(this);
    baseFont_ = font();
    setScale(1.0);
}

void RulesWindow::setScale(double scale) {
    const QRect at = layout::kRulesWindow.px();
    resize(qRound(at.width() * scale), qRound(at.height() * scale));
    setMinimumSize(at.size() / 2);
    QFont type = baseFont_;
    type.setPointSizeF(baseFont_.pointSizeF() * scale);
    for (QTextEdit* text : {rules_, overview_}) text->setFont(type);
}

void RulesWindow::fillTexts() {
    if (filled_) return;
    filled_ = true;
    rules_->setPlainText(QString::fromUtf8(texts::kRules));
    overview_->setPlainText(QString::fromUtf8(texts::kOverview));
    overview_->setAlignment(Qt::AlignLeft);
    // The overview's heading stands centred on its first line.
    QTextCursor cursor(overview_->document());
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    cursor.setBlockFormat(centred);
}

void RulesWindow::toggle(QTextEdit* text) {
    if (isVisible()) {
        hide();
        text->hide();
    } else {
        fillTexts();
        // The window opens with this command's text alone, never one text over the other.
        (text == rules_ ? overview_ : rules_)->hide();
        text->show();
        show();
        raise();
    }
}

void RulesWindow::closeEvent(QCloseEvent* event) {
    rules_->hide();
    overview_->hide();
    QWidget::closeEvent(event);
}

void RulesWindow::toggleRules() { toggle(rules_); }
void RulesWindow::toggleOverview() { toggle(overview_); }
bool RulesWindow::rulesShown() const { return isVisible() && rules_->isVisible(); }
bool RulesWindow::overviewShown() const { return isVisible() && overview_->isVisible(); }

}  // namespace varnel
