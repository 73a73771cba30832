#include "card_slot.h"

#include <QMouseEvent>
#include <QPainter>

namespace varnel {

CardSlot::CardSlot(int slot, QWidget* parent) : QWidget(parent), slot_(slot) {
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void CardSlot::show(const QString& name, const QPixmap& picture) {
    if (name == name_ && !picture_.isNull()) return;
    if (picture.isNull()) return;  // a picture that cannot be loaded changes nothing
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
