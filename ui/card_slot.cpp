#include "ui/card_slot.h"

#include <QAccessibleWidget>
#include <QMouseEvent>
#include <QPainter>

namespace varnel {
namespace {

// A card slot as a screen reader meets it: the person's cards are buttons whose press plays
// the card, every other slot a picture; name and description are the widget's own.
class CardSlotAccessible final : public QAccessibleWidget {
public:
    explicit CardSlotAccessible(CardSlot* slot)
        : QAccessibleWidget(slot, slot->pressable() ? QAccessible::Button : QAccessible::Graphic) {}
    QStringList actionNames() const override {
        return card()->pressable() ? QStringList{pressAction()} : QStringList{};
    }
    void doAction(const QString& name) override {
        if (name == pressAction() && card()->pressable() && card()->isVisible()) {
            emit card()->clicked(card()->slot());
        }
    }

private:
    CardSlot* card() const { return static_cast<CardSlot*>(widget()); }
};

QAccessibleInterface* cardSlotAccessible(const QString& className, QObject* object) {
    if (className == QLatin1String("varnel::CardSlot") && object->isWidgetType()) {
        return new CardSlotAccessible(static_cast<CardSlot*>(object));
    }
    return nullptr;
}

// Makes screen readers see card slots as pictures and buttons (once per program).
void installAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(cardSlotAccessible);
        return true;
    }();
    (void)installed;
}

}  // namespace

CardSlot::CardSlot(int slot, QWidget* parent) : QWidget(parent), slot_(slot) {
    installAccessibility();
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void CardSlot::show(const QString& name, const QPixmap& picture) {
    // The same name may come from another directory: the picture itself decides.
    if (name == name_ && !picture_.isNull() && picture.cacheKey() == picture_.cacheKey()) return;
    name_ = name;
    picture_ = picture;
    update();
}

void CardSlot::paintEvent(QPaintEvent*) {
    if (picture_.isNull()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(rect(), picture_);
}

void CardSlot::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) emit clicked(slot_);
}

}  // namespace varnel
