#include "ui/card_pictures.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

#include "cardart/card_art.h"

namespace varnel {
namespace {

// Larger than any card picture by far, small enough that decoding one stays a few megabytes.
constexpr int kLargestSide = 2000;

// A card face drawn by the program: its rank and suit on a white card, for a card whose
// picture cannot be loaded (the slot must never go on showing another card).
QPixmap plainFace(const QString& code) {
    QImage image(146, 200, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 2));
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(QRectF(1, 1, 144, 198), 10, 10);
    const QChar suit = code.isEmpty() ? QChar() : code.back();
    static const QString kRanks[] = {QStringLiteral("J"), QStringLiteral("Q"), QStringLiteral("K"),
                                     QStringLiteral("A")};
    const int rank = code.left(code.size() - 1).toInt();
    const QString rankText = rank >= 11 && rank <= 14 ? kRanks[rank - 11] : QString::number(rank);
    const QString suitText = suit == u'h'   ? QStringLiteral("\u2665")
                             : suit == u'd' ? QStringLiteral("\u2666")
                             : suit == u'c' ? QStringLiteral("\u2663")
                                            : QStringLiteral("\u2660");
    painter.setPen(suit == u'h' || suit == u'd' ? Qt::red : Qt::black);
    QFont font(QStringLiteral("Sans Serif"));
    font.setPixelSize(56);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(QRect(0, 20, 146, 80), Qt::AlignCenter, rankText);
    painter.drawText(QRect(0, 100, 146, 80), Qt::AlignCenter, suitText);
    return QPixmap::fromImage(image);
}

// Reads a picture file: only a regular file (a pipe or a device named like a card would
// block), and only one of a card's size, refused from its header before it is decoded.
QPixmap readPicture(const QString& path) {
    const QFileInfo info(path);
    if (!info.isFile()) return {};
    QImageReader reader(path, "GIF");
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > kLargestSide || size.height() > kLargestSide) return {};
    const QImage image = reader.read();
    return image.isNull() ? QPixmap() : QPixmap::fromImage(image);
}

}  // namespace

QPixmap CardPictures::picture(const QString& cardsDir, const QString& name) {
    if (name.isEmpty()) {
        if (builtInBack_.isNull()) builtInBack_ = QPixmap::fromImage(drawBack('b', QSize(54, 75)));
        return builtInBack_;
    }
    const QString path = cardsDir.isEmpty()
                             ? QString()
                             : cardsDir + QLatin1Char('/') + name + QStringLiteral(".gif");
    const QString key = path.isEmpty() ? name : path;
    auto found = loaded_.constFind(key);
    if (found != loaded_.constEnd()) return *found;
    QPixmap pixmap = path.isEmpty() ? QPixmap() : readPicture(path);
    if (pixmap.isNull()) {
        // A back drawn by the program in its own design; a face drawn plainly.
        pixmap = name.size() == 1
                     ? QPixmap::fromImage(drawBack(name.front().toLatin1(), QSize(146, 200)))
                     : plainFace(name);
    }
    loaded_.insert(key, pixmap);
    return pixmap;
}

}  // namespace varnel
