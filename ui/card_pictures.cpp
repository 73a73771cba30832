#include "card_pictures.h"

#include "card_art.h"

namespace varnel {

CardPictures::CardPictures() : builtInBack_(QPixmap::fromImage(drawBack('b', QSize(54, 75)))) {}

QPixmap CardPictures::picture(const QString& cardsDir, const QString& name) {
    if (name.isEmpty()) return builtInBack_;
    if (cardsDir.isEmpty()) return {};
    const QString path = cardsDir + QLatin1Char('/') + name + QStringLiteral(".gif");
    auto found = loaded_.constFind(path);
    if (found != loaded_.constEnd()) return *found;
    QPixmap pixmap;
    if (!pixmap.load(path, "GIF")) pixmap = QPixmap();
    loaded_.insert(path, pixmap);
    return pixmap;
}

}  // namespace varnel
