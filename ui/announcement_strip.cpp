#include "ui/announcement_strip.h"

#include <QAccessible>
#include <QEvent>
#include <QPainter>

#include "ui/placements.h"
#include "ui/table_places.h"

namespace varnel {
namespace {

const QColor kBand{24, 24, 24, 215};  // a dark band that lets the table show through a little
const QColor kText{255, 255, 255};
const QColor kScore{255, 215, 64};  // the final score in gold

// The game-end band in the table area: across the table above the result panel, over the
// trick's place (empty by then); inside it the winner and, below, the final score.
constexpr layout::Twips kGameEndBand{1560, 1560, 6480, 1020};
constexpr layout::Twips kGameEndHeadline{120, 60, 6240, 420};
constexpr layout::Twips kGameEndScore{120, 450, 6240, 525};
constexpr double kHeadlinePoints = 16.0;
constexpr double kScorePoints = 22.0;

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

GameEndWords gameEndWords(const QString& line) {
    const qsizetype comma = line.lastIndexOf(QStringLiteral(", "));
    if (comma < 0) return {line, {}};
    return {line.left(comma), line.mid(comma + 2)};
}

GameEndBand::GameEndBand(Placements& layout, QWidget* parent)
    : QFrame(parent), layout_(layout), headline_(new QLabel(this)), score_(new QLabel(this)) {
    setObjectName(QStringLiteral("gameEndBand"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
    layout_.place(this, kGameEndBand);
    for (QLabel* text : {headline_, score_}) {
        text->setAlignment(Qt::AlignCenter);
        text->setWordWrap(false);  // one line each, its type fitted to the band
        text->setAttribute(Qt::WA_TransparentForMouseEvents);
        layout_.keepClear(text);
    }
    QPalette palette = headline_->palette();
    palette.setColor(QPalette::WindowText, kText);
    headline_->setPalette(palette);
    palette.setColor(QPalette::WindowText, kScore);
    score_->setPalette(palette);
    layout_.place(headline_, kGameEndHeadline, {kHeadlinePoints, true});
    layout_.place(score_, kGameEndScore, {kScorePoints, true});
    hide();
}

void GameEndBand::follow(QLabel* line) {
    line_ = line;
    line->installEventFilter(this);
}

bool GameEndBand::eventFilter(QObject* watched, QEvent* event) {
    if (watched == line_) {
        if (event->type() == QEvent::Show) showFor(line_->text());
        if (event->type() == QEvent::Hide) hide();
    }
    return QFrame::eventFilter(watched, event);
}

void GameEndBand::showFor(const QString& line) {
    const GameEndWords words = gameEndWords(line);
    headline_->setText(words.headline);
    score_->setText(words.score);
    layout_.refit(headline_);  // a long name in a smaller type
    layout_.refit(score_);
    setAccessibleName(line);
    show();  // under the announcements, made after it, and over the cards
    // A screen reader reads the end of the game out as it would a message box.
    QAccessibleEvent shown(this, QAccessible::Alert);
    QAccessible::updateAccessibility(&shown);
}

void GameEndBand::paintEvent(QPaintEvent* event) {
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPen border(kScore);
        border.setWidthF(2.0 * layout_.scale());
        painter.setPen(border);
        painter.setBrush(kBand);
        const qreal radius = height() / 6.0;
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), radius, radius);
    }
    QFrame::paintEvent(event);
}

}  // namespace varnel
