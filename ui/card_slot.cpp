#include "ui/card_slot.h"

#include <QAccessibleWidget>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace varnel {
namespace {

// A card slot as a screen reader meets it: the person's cards are buttons whose press plays
// the card, every other slot a picture; name and description are the widget's own.
class CardSlotAccessible final : public QAccessibleWidget {
public:
    explicit CardSlotAccessible(CardSlot* slot)
        : QAccessibleWidget(slot, slot->pressable() ? QAccessible::Button : QAccessible::Graphic) {}
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        if (card()->refused()) state.disabled = true;
        return state;
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Description && card()->refused()) return card()->refusalText();
        return QAccessibleWidget::text(t);
    }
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

QString CardSlot::refusalText() const {
    return why_.isEmpty() ? QStringLiteral("Cannot be played now")
                          : QStringLiteral("Cannot be played now: %1").arg(why_);
}

void CardSlot::setRefused(bool refused, const QString& why) {
    const QString said = refused ? why : QString();
    if (refused == refused_ && said == why_) return;
    refused_ = refused;
    why_ = said;
    if (QAccessible::isActive()) {
        QAccessible::State changed;
        changed.disabled = true;
        QAccessibleStateChangeEvent stateChange(this, changed);
        QAccessible::updateAccessibility(&stateChange);
        QAccessibleEvent description(this, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&description);
    }
}

void CardSlot::setOutlined(bool outlined) {
    if (outlined == outlined_) return;
    outlined_ = outlined;
    update();
}

void CardSlot::paintEvent(QPaintEvent*) {
    if (picture_.isNull()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(rect(), picture_);
    if (outlined_) {
        // A yellow band edged in black inside the card's border: it shows on any picture and
        // on the table's olive alike, and it grows with the card.
        const int band = std::max(3, width() / 18);
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
        painter.setPen(
            QPen(QColor(255, 230, 0), band, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        const int inset = 1 + band / 2;
        painter.drawRect(rect().adjusted(inset, inset, -inset - 1, -inset - 1));
    }
}

void CardSlot::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) emit clicked(slot_);
}

}  // namespace varnel
