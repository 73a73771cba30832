// varnel-cardgen: writes the card pictures of the game into a directory: the 52 faces,
// rendered from an SVG card deck, and the six card backs, all as GIF files of 146 x 200
// pixels named by card code or back letter ("2h.gif" ... "14s.gif", "b.gif" ... "r.gif").
//
//   varnel-cardgen OUTPUT_DIR [DECK.svgz]
//
// OUTPUT_DIR must exist. DECK defaults to the deck found when the build was configured.
// Exit code 0 on success, 1 when a picture cannot be made or written, 2 for bad usage.
// Needs no display: everything is drawn into images in memory.

#include <QString>
#include <cstdio>

#include "tools/cardgen/generator.h"

int main(int argc, char* argv[]) {
    if (argc < 2 || argc > 3) {
        std::fputs("usage: varnel-cardgen OUTPUT_DIR [DECK.svgz]\n", stderr);
        return 2;
    }
    const QString outputDir = QString::fromLocal8Bit(argv[1]);
    const QString deck =
        argc == 3 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral(VARNEL_CARD_DECK);
    const QString error = varnel::cardgen::generateCardPictures(outputDir, deck);
    if (!error.isEmpty()) {
        std::fprintf(stderr, "varnel-cardgen: %s\n", error.toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
