#include "ui/fitted_text.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPainter>
#include <QRadioButton>
#include <QStyle>
#include <algorithm>
#include <cmath>

namespace varnel::fitted {

namespace {

constexpr double kStep = 0.25;  // type sizes are tried in quarter points

// The width of `text` in `font` at `size` points.
int advanceAt(QFont font, double size, const QString& text) {
    font.setPointSizeF(size);
    return QFontMetrics(font).horizontalAdvance(text);
}

// The largest of the sizes start, start - 0.25, ... (none below `smallest`, which ends the
// steps) at which `text` is at most `room` pixels wide; `smallest` when none is. Widths grow
// with the size, so the ratio of the widths gives a first guess and a step or two from there
// finds the size: a handful of measurements, each size's type loaded once, where stepping
// down from the start would load a dozen.
double sizeToFit(const QFont& font, const QString& text, int room, double smallest) {
    const double start = font.pointSizeF();
    const int width = QFontMetrics(font).horizontalAdvance(text);
    if (width <= room || start <= smallest) return start;
    const int last = static_cast<int>(std::ceil((start - smallest) / kStep - 1e-9));
    const auto size = [&](int k) { return std::max(smallest, start - kStep * k); };
    const auto fits = [&](int k) { return advanceAt(font, size(k), text) <= room; };
    const double guess = start * std::max(room, 0) / width;
    int k = std::clamp(static_cast<int>(std::ceil((start - guess) / kStep - 1e-9)), 1, last);
    if (fits(k)) {
        while (k > 1 && fits(k - 1)) --k;
    } else {
        while (k < last && !fits(k)) ++k;
    }
    return size(k);
}

}  // namespace

QFont fontToFit(QFont font, const QString& text, int width, double smallest) {
    font.setPointSizeF(sizeToFit(font, text, width, smallest));
    return font;
}

int captionWidth(const QAbstractButton* button) {
    int text = button->fontMetrics().horizontalAdvance(button->text());
    if (!button->icon().isNull()) text += button->iconSize().width() + 4;  // and its gap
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

void fitCaptions(const std::vector<QAbstractButton*>& group) {
    double size = 0.0;
    for (QAbstractButton* button : group) size = std::max(size, button->font().pointSizeF());
    for (QAbstractButton* button : group) {
        const int needed = captionWidth(button);
        if (needed <= button->width()) continue;
        if (hasRoomFor(button, needed)) {
            button->resize(needed, button->height());
            continue;
        }
        // The caption's text gets the room the box leaves beside the indicator and margins.
        const int besides = needed - button->fontMetrics().horizontalAdvance(button->text());
        QFont font = button->font();
        font.setPointSizeF(sizeToFit(font, button->text(), button->width() - besides, 5.0));
        button->setFont(font);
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
