/*
 * Turns the recorded placements into widget geometry and fonts: place() and setType() record a
 * widget with its twips box and type, and apply() sets the scale, puts every record, fits each
 * group's captions together, fits the other captions one by one, and then keeps the recorded
 * labels clear of their neighbours. While building, recording puts nothing, so the first apply()
 * does each step once. Widgets are held through QPointer, so one destroyed since it was recorded
 * is skipped.
 */
#include "ui/placements.h"

#include <QAbstractButton>
#include <QLabel>
#include <algorithm>
#include <cmath>

#include "ui/fitted_text.h"

namespace varnel {

QRect Placements::px(const layout::Twips& at) const {
    const auto pixels = [this](int twips) {
        // Fifteen twips to a pixel at scale 1, rounded down; the 1e-9 keeps a product that should
        // be whole but lands a hair below it from losing a pixel. At scale 1.5, 300 twips give 30
        // pixels.
        return static_cast<int>(std::floor(twips * scale_ / 15.0 + 1e-9));  // whole pixels
    };
    return {pixels(at.left), pixels(at.top), pixels(at.width), pixels(at.height)};
}

QFont Placements::font(Type type) const {
    QFont font(QStringLiteral("Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    // The type grows with the table: 10 points at scale 1.5 is set at 15.
    font.setPointSizeF(type.points * scale_);
    font.setBold(type.bold);
    return font;
}

void Placements::put(const Placement& placement) const {
    if (!placement.widget) return;
    // A setType() record is not placed: a Qt layout owns that widget's geometry, so only its font
    // and icon are set.
    if (placement.placed) placement.widget->setGeometry(px(placement.at));
    if (placement.type.points > 0.0) placement.widget->setFont(font(placement.type));
    if (placement.type.icon.width > 0) {
        // Only a button takes an icon size; any other widget ignores the record's icon.
        if (auto* button = qobject_cast<QAbstractButton*>(placement.widget.data())) {
            button->setIconSize(px(placement.type.icon).size());
        }
    }
}

void Placements::fit(QWidget* widget) const {
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        // A button recorded in a fitTogether() group is left to its group, which apply() fits to
        // one type size for all.
        for (const auto& group : groups_) {
            if (std::find(group.begin(), group.end(), button) != group.end()) return;
        }
        fitted::fitCaptions({button});
    } else if (auto* label = qobject_cast<QLabel*>(widget); label && !label->wordWrap()) {
        label->setFont(
            fitted::fontToFit(label->font(), label->text(), label->contentsRect().width()));
    }
}

void Placements::place(QWidget* widget, const layout::Twips& at, Type type) {
    placements_.push_back({widget, at, type});
    if (!building_) put(placements_.back());
}

void Placements::setType(QWidget* widget, Type type) {
    placements_.push_back({widget, {}, type, false});
    if (!building_) put(placements_.back());
}

void Placements::fitTogether(std::vector<QAbstractButton*> group) {
    groups_.emplace_back(group.begin(), group.end());
}

void Placements::keepClear(QLabel* label) {
    clear_.emplace_back(label);
    if (!building_) fitted::keepClearOfNeighbours(label);
}

void Placements::refit(QWidget* widget) {
    // Every record of the widget is put and fitted in turn, so for a widget both placed and typed,
    // the later record has the last say on the font.
    for (const Placement& placement : placements_) {
        if (placement.widget != widget) continue;
        put(placement);
        fit(widget);
    }
}

void Placements::apply(double scale) {
    scale_ = scale;
    // Ends the build: from here each new record is put at once.
    building_ = false;
    for (const Placement& placement : placements_) put(placement);
    // Groups are fitted before the single captions, and null buttons dropped from each group
    // first.
    for (const auto& group : groups_) {
        std::vector<QAbstractButton*> buttons;
        for (const auto& button : group) {
            if (button) buttons.push_back(button);
        }
        fitted::fitCaptions(buttons);
    }
    for (const Placement& placement : placements_) {
        if (placement.widget) fit(placement.widget);
    }
    for (const auto& label : clear_) {
        if (label) fitted::keepClearOfNeighbours(label);
    }
}

}  // namespace varnel
