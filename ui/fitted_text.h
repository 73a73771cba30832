#pragma once

#include <QFont>
#include <QStyledItemDelegate>
#include <vector>

class QAbstractButton;
class QLabel;

// Text that fits the table's boxes. The boxes were measured for another system's font, so a
// caption or a number can be wider than its box here; it is never cut or elided: a caption
// takes free room beside it or a smaller type, a number a smaller type.
namespace varnel::fitted {

// `font`, made smaller in quarter points down to `smallest` until `text` fits `width` pixels.
QFont fontToFit(QFont font, const QString& text, int width, double smallest = 5.0);

// The width a push button's or option's caption needs at its current font, with the
// option's indicator and the button's margins.
int captionWidth(const QAbstractButton* button);

// Fits the captions of a group of buttons that belong together (the four suits, the six card
// backs): a button whose caption is too wide grows to the right when its parent has room
// there that no other widget takes; otherwise the group's type shrinks, one size for all.
void fitCaptions(const std::vector<QAbstractButton*>& group);

// A line of text in a label, centred in its box: a margin of one space width on each side
// keeps it clear of the texts of the boxes beside it.
void keepClearOfNeighbours(QLabel* label);

// Draws the entries of a list box whole: each in the list's type, or smaller when it would
// not fit the box's width. Nothing is elided.
class WholeEntryDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

    // The room an entry has in a row `rowWidth` pixels wide.
    static int textWidth(int rowWidth) { return rowWidth - 2 * kMargin; }

private:
    static constexpr int kMargin = 3;  // the padding of the table's other boxes
};

}  // namespace varnel::fitted
