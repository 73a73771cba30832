#pragma once

#include <QHash>
#include <QPixmap>
#include <QString>

namespace varnel {

// Every card picture the window shows comes from here: the GIF files of the card picture
// directory, one per card code and one per back letter, loaded once and kept; and the
// built-in back the table shows before anything has been loaded.
class CardPictures {
public:
    // The picture for a slot's picture name: "" is the built-in back, anything else a file
    // of the directory. When that file cannot be read (missing, unreadable, not a regular
    // file, not a GIF, far too large) the program draws the picture itself: a back in its
    // design, a face plainly with its rank and suit, so that a slot never goes on showing
    // another card.
    QPixmap picture(const QString& cardsDir, const QString& name);

private:
    QPixmap builtInBack_;  // drawn when first asked for
    // By full path, or by name without a directory; a file that failed to load keeps the
    // picture drawn in its place.
    QHash<QString, QPixmap> loaded_;
};

}  // namespace varnel
