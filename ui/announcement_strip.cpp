#include "ui/announcement_strip.h"

#include <QAccessible>
#include <QPainter>

#include "ui/placements.h"
#include "ui/table_places.h"

namespace varnel {
namespace {

const QColor kBand{24, 24, 24, 215};  // a dark band that lets the table show through a little
const QColor kText{255, 255, 255};

}  // namespace

AnnouncementStrip::AnnouncementStrip(Placements& layout, QWidget* parent)
    : QLabel(parent), layout_(layout) {
    setObjectName(QStringLiteral("announcement"));
    setAlignment(Qt::AlignCenter);
    setWordWrap(false);  // one line, its type fitted to the band
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
    setAccessibleDescription(QStringLiteral("Announcement"));
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, kText);
    setPalette(palette);
    layout_.place(this, layout::kAnnouncement, {layout::kMessage, true});
    layout_.keepClear(this);
    hide();
}

void AnnouncementStrip::announce(const QString& text) {
    setText(text);
    layout_.refit(this);  // a long line in a smaller type
    show();
    raise();
    // A screen reader reads the new text out as it would a message box's.
    QAccessibleEvent shown(this, QAccessible::Alert);
    QAccessible::updateAccessibility(&shown);
}

void AnnouncementStrip::withdraw() {
    hide();
    clear();
}

void AnnouncementStrip::paintEvent(QPaintEvent* event) {
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(kBand);
        const qreal radius = height() / 4.0;
        painter.drawRoundedRect(QRectF(rect()), radius, radius);
    }
    QLabel::paintEvent(event);
}

}  // namespace varnel
