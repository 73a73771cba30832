#include "fitted_text.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPainter>
#include <QRadioButton>
#include <QStyle>
#include <algorithm>

namespace varnel::fitted {

QFont fontToFit(QFont font, const QString& text, int width, double smallest) {
    while (font.pointSizeF() > smallest && QFontMetrics(font).horizontalAdvance(text) > width) {
        font.setPointSizeF(std::max(smallest, font.pointSizeF() - 0.25));
    }
    return font;
}

int captionWidth(const QAbstractButton* button) {
    const int text = button->fontMetrics().horizontalAdvance(button->text());
    if (qobject_cast<const QRadioButton*>(button) != nullptr) {
        const QStyle* style = button->style();
        return text + style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, button) +
               style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, button) + 2;
    }
    return text + 8;
}

namespace {

// Whether `button` may grow to `width` pixels: the wider box stays inside its parent and
// meets no other widget there.
bool hasRoomFor(const QAbstractButton* button, int width) {
    const QWidget* parent = button->parentWidget();
    if (parent == nullptr) return false;
    const QRect wider(button->pos(), QSize(width, button->height()));
    if (!parent->contentsRect().contains(wider)) return false;
    for (const QObject* child : parent->children()) {
        const auto* other = qobject_cast<const QWidget*>(child);
        if (other != nullptr && other != button && !other->isWindow() &&
            other->geometry().intersects(wider)) {
            return false;
        }
    }
    return true;
}

}  // namespace

void fitCaptions(std::initializer_list<QAbstractButton*> group) {
    double size = 0.0;
    for (QAbstractButton* button : group) size = std::max(size, button->font().pointSizeF());
    for (QAbstractButton* button : group) {
        const int needed = captionWidth(button);
        if (needed <= button->width()) continue;
        if (hasRoomFor(button, needed)) {
            button->resize(needed, button->height());
            continue;
        }
        QFont font = button->font();
        while (font.pointSizeF() > 5.0 && captionWidth(button) > button->width()) {
            font.setPointSizeF(font.pointSizeF() - 0.25);
            button->setFont(font);
        }
        size = std::min(size, font.pointSizeF());
    }
    for (QAbstractButton* button : group) {
        if (button->font().pointSizeF() == size) continue;
        QFont font = button->font();
        font.setPointSizeF(size);
        button->setFont(font);
    }
}

void keepClearOfNeighbours(QLabel* label) {
    const int space = label->fontMetrics().horizontalAdvance(QLatin1Char(' '));
    label->setContentsMargins(space + 1, 0, space + 1, 0);
}

void WholeEntryDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
    const QString text = index.data(Qt::DisplayRole).toString();
    const QRect box = option.rect.adjusted(kMargin, 0, -kMargin, 0);
    painter->save();
    painter->setFont(fontToFit(option.font, text, box.width()));
    painter->setPen(option.palette.color(QPalette::Text));
    painter->drawText(box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
    painter->restore();
}

}  // namespace varnel::fitted
