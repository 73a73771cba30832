#pragma once

#include <QImage>
#include <QRgb>
#include <QString>
#include <cstdint>
#include <vector>

namespace varnel::cardgen {

// A picture of at most 256 colours: one palette index per pixel, row after row.
struct IndexedImage {
    int width = 0;
    int height = 0;
    std::vector<QRgb> palette;         // opaque colours; at most 256 entries
    std::vector<std::uint8_t> pixels;  // width * height palette indices
    int transparentIndex = -1;         // the index that stands for "no colour", or -1
};

// Reduces a picture to a palette by median cut: the colours in use are split into boxes
// along their widest channel at the pixel-weighted median until the palette is full, each
// box gives one colour (the weighted mean of its colours) and each pixel takes the nearest
// palette colour. A picture with few enough colours keeps them exactly. Pixels less than
// half opaque become transparent and take one palette index of their own, appended after
// the colours; the others count as opaque in their unpremultiplied colour.
IndexedImage quantize(const QImage& image);

// Writes an indexed picture as a GIF file with giflib. A transparent index is written in a
// graphics control extension (GIF89a). The file is replaced as a whole or not at all.
// Returns false with a message naming the file and the cause when anything fails.
bool writeGif(const IndexedImage& image, const QString& path, QString& error);

// Both steps: quantize, then write.
bool writeGif(const QImage& image, const QString& path, QString& error);

}  // namespace varnel::cardgen
