#pragma once

#include <QImage>
#include <QString>
#include <QStringList>
#include <memory>

class QSvgRenderer;

namespace varnel::cardgen {

// Every picture is twice the size of a hand slot (73 x 100 pixels at 96 dpi), so that it
// stays sharp on high-density screens.
inline constexpr int kPictureWidth = 146;
inline constexpr int kPictureHeight = 200;

// The 52 card codes: ranks 2 to 14 of hearts, then diamonds, clubs and spades.
QStringList faceCodes();

// The element of the SVG deck that holds a card's face: the deck names its elements by suit
// and rank, "heart_2" to "heart_10", "heart_jack", "heart_queen", "heart_king" and "heart_1"
// for the ace. Empty for a text that is no card code.
QString deckElement(const QString& code);

// Renders card faces from an SVG deck (compressed .svgz or plain .svg).
class FaceRenderer {
public:
    explicit FaceRenderer(const QString& deckFile);
    ~FaceRenderer();
    FaceRenderer(const FaceRenderer&) = delete;
    FaceRenderer& operator=(const FaceRenderer&) = delete;

    bool isValid() const;
    // The face of a card code stretched to the picture size, on a transparent background
    // outside the card's rounded corners; a null image when the deck lacks the card.
    QImage render(const QString& code) const;

private:
    std::unique_ptr<QSvgRenderer> renderer_;
};

// Writes the 52 faces from the deck and the six backs into the existing directory
// `outputDir`, each as code or back letter and ".gif". Returns an empty text on success,
// otherwise a message telling what failed; it stops at the first failure.
QString generateCardPictures(const QString& outputDir, const QString& deckFile);

}  // namespace varnel::cardgen
