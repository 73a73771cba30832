/*
 * Produces the card picture set: faceCodes lists the card codes, deckElement maps each code to the
 * SVG element that draws it, and FaceRenderer draws that element into a fixed-size image.
 * generateCardPictures ties these together, writing each face and then each back as a GIF through
 * writeGif. The output directory and the deck file are checked before any rendering. The first
 * failure ends the run with a message, and pictures already written stay in place.
 */
#include "tools/cardgen/generator.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QSvgRenderer>

#include "cardart/card_art.h"
#include "tools/cardgen/gif_writer.h"

namespace varnel::cardgen {

QStringList faceCodes() {
    QStringList codes;
    for (const char suit : {'h', 'd', 'c', 's'})
        for (int rank = 2; rank <= 14; ++rank) codes << QString::number(rank) + QLatin1Char(suit);
    return codes;
}

// The last character picks the suit, and the rest must be a rank from 2 to 14 written exactly as
// QString::number writes it, so "02h" or "+3h" are refused. Ranks 11 to 14 index courts from 0:
// "12d" gives "diamond_queen" and "14s" gives "spade_1".
QString deckElement(const QString& code) {
    if (code.size() < 2) return {};
    QString suit;
    switch (code.back().toLatin1()) {
        case 'h': suit = QStringLiteral("heart"); break;
        case 'd': suit = QStringLiteral("diamond"); break;
        case 'c': suit = QStringLiteral("club"); break;
        case 's': suit = QStringLiteral("spade"); break;
        default: return {};
    }
    bool isNumber = false;
    const QString rankText = code.chopped(1);
    const int rank = rankText.toInt(&isNumber);
    if (!isNumber || rank < 2 || rank > 14 || rankText != QString::number(rank)) return {};
    static const char* const courts[] = {"jack", "queen", "king", "1"};
    const QString name = rank <= 10 ? QString::number(rank) : QLatin1String(courts[rank - 11]);
    return suit + QLatin1Char('_') + name;
}

FaceRenderer::FaceRenderer(const QString& deckFile)
    : renderer_(std::make_unique<QSvgRenderer>(deckFile)) {}

FaceRenderer::~FaceRenderer() = default;

bool FaceRenderer::isValid() const { return renderer_->isValid(); }

QImage FaceRenderer::render(const QString& code) const {
    const QString element = deckElement(code);
    // generateCardPictures treats the null image returned here as a missing deck element.
    if (element.isEmpty() || !renderer_->elementExists(element)) return {};
    QImage image(kPictureWidth, kPictureHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The deck's cards are narrower than the slots; the face is stretched to fill the
    // picture, as the window stretches every picture to its slot.
    renderer_->render(&painter, element, QRectF(0, 0, kPictureWidth, kPictureHeight));
    painter.end();
    return image;
}

QString generateCardPictures(const QString& outputDir, const QString& deckFile) {
    const QFileInfo directory(outputDir);
    if (!directory.exists()) return QStringLiteral("%1: no such directory").arg(outputDir);
    if (!directory.isDir()) return QStringLiteral("%1: not a directory").arg(outputDir);
    if (!QFileInfo(deckFile).isFile())
        return QStringLiteral("%1: the SVG card deck is missing").arg(deckFile);

    const FaceRenderer faces(deckFile);
    if (!faces.isValid()) return QStringLiteral("%1: not a readable SVG card deck").arg(deckFile);

    const QDir out(outputDir);
    // One message buffer is shared by every writeGif call; it is read only after a call returns
    // false.
    QString error;
    for (const QString& code : faceCodes()) {
        const QImage face = faces.render(code);
        if (face.isNull())
            return QStringLiteral("%1: the deck has no element \"%2\" for card %3")
                .arg(deckFile, deckElement(code), code);
        if (!writeGif(face, out.filePath(code + QStringLiteral(".gif")), error)) return error;
    }
    // Walks the back letters up to their terminating NUL, and each letter alone names its file.
    for (const char* letter = kCardBackLetters; *letter != '\0'; ++letter) {
        const QImage back = drawBack(*letter, QSize(kPictureWidth, kPictureHeight));
        const QString name = QLatin1Char(*letter) + QStringLiteral(".gif");
        if (!writeGif(back, out.filePath(name), error)) return error;
    }
    return {};
}

}  // namespace varnel::cardgen
