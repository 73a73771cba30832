#pragma once

#include <QPointer>
#include <QRect>
#include <QWidget>
#include <vector>

#include "ui/table_places.h"

class QAbstractButton;
class QLabel;

namespace varnel {

// Every placement of the table: each widget's place and size in twips (relative to its
// parent) and its type, recorded once and applied for a scale factor, so that the whole table
// can be drawn larger. Captions that would not fit their boxes are fitted after each apply.
// The type of a text on the table, in points before scaling.
struct TextType {
    double points = 0.0;  // 0: the widget keeps the type it has
    bool bold = false;
    layout::Twips icon{};  // a button's picture beside its caption: its size (0: none)
};

class Placements {
public:
    using Type = TextType;

    // While the table is being built nothing is placed: the first apply() places everything
    // once (each widget's type set once, each caption measured once).
    void beginBuild() { building_ = true; }

    // Records where `widget` goes and in which type, and puts it there at the current scale.
    void place(QWidget* widget, const layout::Twips& at, Type type = {});
    // Records the type of a widget that a Qt layout places (a caption inside a button).
    void setType(QWidget* widget, Type type);
    // Records a group of buttons whose captions are fitted together (one type size for all).
    void fitTogether(std::vector<QAbstractButton*> group);
    // Records a one-line text whose box keeps a space's width clear on either side.
    void keepClear(QLabel* label);
    // Puts `widget` back to its recorded place and type and fits its caption again: for a
    // caption that has just changed.
    void refit(QWidget* widget);

    // Places every widget for `scale` (1.0: one twip is 1/15 pixel) and fits the captions.
    void apply(double scale);
    double scale() const { return scale_; }

    // A rectangle in twips as pixels at the current scale.
    QRect px(const layout::Twips& at) const;
    // The table's type at `points` (before scaling), scaled.
    QFont font(Type type) const;

private:
    struct Placement {
        QPointer<QWidget> widget;
        layout::Twips at;
        Type type;
        bool placed = true;  // false: only the type is ours
    };
    std::vector<Placement> placements_;
    std::vector<std::vector<QPointer<QAbstractButton>>> groups_;
    std::vector<QPointer<QLabel>> clear_;
    double scale_ = 1.0;
    bool building_ = false;

    void put(const Placement& placement) const;
    void fit(QWidget* widget) const;
};

}  // namespace varnel
