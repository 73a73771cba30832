/*
 * Turns a QImage into a GIF file in two stages. quantize counts the distinct opaque colours,
 * reduces them to at most 256 palette entries with medianCut and maps each pixel to an entry
 * through nearest. writeGif checks the resulting IndexedImage, encodes it with giflib into a
 * memory buffer through appendToBuffer, and only then writes that buffer to disk. The median cut
 * works on one shared colour vector whose ranges are held by Box values and sorted in place, so
 * the ranges of different boxes never overlap.
 */
#include "tools/cardgen/gif_writer.h"

#include <gif_lib.h>

#include <QByteArray>
#include <QSaveFile>
#include <algorithm>
#include <array>
#include <unordered_map>

namespace varnel::cardgen {
namespace {

// One distinct opaque colour and how many pixels use it; the counts weight both the median split
// and the palette means.
struct ColourCount {
    QRgb rgb;
    std::uint64_t count;
};

// Channel 0 is red, 1 is green and any other value is blue.
int channel(QRgb rgb, int which) {
    return which == 0 ? qRed(rgb) : which == 1 ? qGreen(rgb) : qBlue(rgb);
}

// A run of the colour list and the extent of its widest channel.
struct Box {
    std::size_t begin = 0;
    std::size_t end = 0;
    int widestChannel = 0;
    int extent = 0;
};

// Finds the smallest and largest value of each channel over the range and keeps the channel with
// the greatest spread. The extent starts at -1, so a range holding one colour still records
// channel 0 with extent 0.
Box makeBox(const std::vector<ColourCount>& colours, std::size_t begin, std::size_t end) {
    std::array<int, 3> low{255, 255, 255};
    std::array<int, 3> high{0, 0, 0};
    for (std::size_t i = begin; i < end; ++i) {
        for (int c = 0; c < 3; ++c) {
            const int value = channel(colours[i].rgb, c);
            const auto at = static_cast<std::size_t>(c);
            low[at] = std::min(low[at], value);
            high[at] = std::max(high[at], value);
        }
    }
    Box box{begin, end, 0, -1};
    for (int c = 0; c < 3; ++c) {
        const auto at = static_cast<std::size_t>(c);
        if (high[at] - low[at] > box.extent) {
            box.extent = high[at] - low[at];
            box.widestChannel = c;
        }
    }
    return box;
}

std::vector<QRgb> medianCut(std::vector<ColourCount>& colours, std::size_t maxColours) {
    std::vector<QRgb> palette;
    if (colours.empty()) return palette;
    std::vector<Box> boxes{makeBox(colours, 0, colours.size())};
    // Stops at maxColours boxes, or earlier once no box can be split, which is how a picture with
    // few enough colours keeps every colour exactly.
    while (boxes.size() < maxColours) {
        // The widest box that still holds more than one colour is split next.
        auto widest = boxes.end();
        for (auto it = boxes.begin(); it != boxes.end(); ++it) {
            // The strict comparison leaves a tie with the box found first.
            if (it->end - it->begin > 1 && (widest == boxes.end() || it->extent > widest->extent))
                widest = it;
        }
        if (widest == boxes.end()) break;  // every colour has a palette entry of its own

        const Box box = *widest;
        const auto first = colours.begin() + static_cast<std::ptrdiff_t>(box.begin);
        const auto last = colours.begin() + static_cast<std::ptrdiff_t>(box.end);
        // Sorting only this box's range leaves the index ranges of the other boxes untouched.
        std::sort(first, last, [c = box.widestChannel](const ColourCount& a, const ColourCount& b) {
            return channel(a.rgb, c) < channel(b.rgb, c);
        });
        std::uint64_t total = 0;
        for (auto it = first; it != last; ++it) total += it->count;
        // Split at the pixel-weighted median; each half keeps at least one colour.
        std::uint64_t below = 0;
        // With counts 5,1,1,1 (total 8), below is 5 after the first colour and 10 >= 8, so the
        // split falls after it, giving [5] and [1,1,1]. With counts 1,1,1,5 the running total
        // never reaches half, and the loop stops at i + 1 < end, leaving the last colour alone in
        // the upper half.
        std::size_t split = box.begin + 1;
        for (std::size_t i = box.begin; i + 1 < box.end; ++i) {
            below += colours[i].count;
            split = i + 1;
            if (2 * below >= total) break;
        }
        *widest = makeBox(colours, box.begin, split);
        boxes.push_back(makeBox(colours, split, box.end));
    }

    for (const Box& box : boxes) {
        std::array<std::uint64_t, 3> sum{};
        std::uint64_t weight = 0;
        for (std::size_t i = box.begin; i < box.end; ++i) {
            for (int c = 0; c < 3; ++c)
                sum[static_cast<std::size_t>(c)] +=
                    static_cast<std::uint64_t>(channel(colours[i].rgb, c)) * colours[i].count;
            weight += colours[i].count;
        }
        // Rounds the weighted mean to the nearest value, halves upward: two colours with red 10
        // and 11 and one pixel each give (21 + 1) / 2 = 11. The weight is never zero, because
        // every box holds at least one colour counted at least once.
        const auto mean = [&](std::size_t c) {
            return static_cast<int>((sum[c] + weight / 2) / weight);
        };
        palette.push_back(qRgb(mean(0), mean(1), mean(2)));
    }
    return palette;
}

// Picks the palette entry at the smallest squared RGB distance, with ties going to the lowest
// index. quantize calls it only after counting an opaque colour, so the palette is not empty then.
std::uint8_t nearest(const std::vector<QRgb>& palette, QRgb rgb) {
    std::size_t best = 0;
    int bestDistance = -1;
    for (std::size_t i = 0; i < palette.size(); ++i) {
        const int dr = qRed(palette[i]) - qRed(rgb);
        const int dg = qGreen(palette[i]) - qGreen(rgb);
        const int db = qBlue(palette[i]) - qBlue(rgb);
        const int distance = dr * dr + dg * dg + db * db;
        if (bestDistance < 0 || distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return static_cast<std::uint8_t>(best);
}

// giflib's output callback: collects the encoded bytes in memory.
int appendToBuffer(GifFileType* gif, const GifByteType* data, int length) {
    auto* buffer = static_cast<QByteArray*>(gif->UserData);
    buffer->append(reinterpret_cast<const char*>(data), length);
    // Returning the full length tells giflib that every byte was taken.
    return length;
}

QString giflibFailure(const QString& path, const char* step, int code) {
    // GifErrorString can return null, in which case the numeric code is reported instead.
    const char* text = GifErrorString(code);
    return QStringLiteral("cannot write %1: %2 failed: %3")
        .arg(path, QLatin1String(step),
             text != nullptr ? QString::fromLatin1(text)
                             : QStringLiteral("giflib error %1").arg(code));
}

}  // namespace

IndexedImage quantize(const QImage& source) {
    // Format_ARGB32 is unpremultiplied, so the colours counted below are the true colours and are
    // not scaled by alpha.
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    IndexedImage result;
    result.width = image.width();
    result.height = image.height();

    bool anyTransparent = false;
    std::unordered_map<QRgb, std::uint64_t> counts;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Alpha 127 or less counts as transparent, and 128 or more counts as opaque.
            if (qAlpha(line[x]) < 128)
                anyTransparent = true;
            else
                ++counts[line[x] | 0xff000000u];
        }
    }
    std::vector<ColourCount> colours;
    colours.reserve(counts.size());
    for (const auto& [rgb, count] : counts) colours.push_back({rgb, count});
    // A fixed starting order keeps the output the same from run to run.
    std::sort(colours.begin(), colours.end(),
              [](const ColourCount& a, const ColourCount& b) { return a.rgb < b.rgb; });

    // With transparency, one slot is held back so that the transparent index, placed right after
    // the colours, still fits in 256 entries; for example, 40 colours give transparent index 40.
    result.palette = medianCut(colours, anyTransparent ? 255 : 256);
    if (anyTransparent) result.transparentIndex = static_cast<int>(result.palette.size());

    // Caches the nearest entry for each distinct colour, so the palette search runs once per
    // colour and not once per pixel.
    std::unordered_map<QRgb, std::uint8_t> indexOf;
    result.pixels.reserve(static_cast<std::size_t>(result.width) *
                          static_cast<std::size_t>(result.height));
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(line[x]) < 128) {
                result.pixels.push_back(static_cast<std::uint8_t>(result.transparentIndex));
                continue;
            }
            const QRgb rgb = line[x] | 0xff000000u;
            auto found = indexOf.find(rgb);
            if (found == indexOf.end())
                found = indexOf.emplace(rgb, nearest(result.palette, rgb)).first;
            result.pixels.push_back(found->second);
        }
    }
    return result;
}

bool writeGif(const IndexedImage& image, const QString& path, QString& error) {
    // The count is the opaque colours plus one for a transparent index; for example, 255 colours
    // with transparency make 256, the largest count accepted.
    const std::size_t entries = image.palette.size() + (image.transparentIndex >= 0 ? 1 : 0);
    if (image.width < 1 || image.height < 1 || image.width > 65535 || image.height > 65535) {
        error = QStringLiteral("cannot write %1: a GIF picture is 1 to 65535 pixels wide and high")
                    .arg(path);
        return false;
    }
    if (image.pixels.size() !=
            static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) ||
        entries > 256 || image.transparentIndex >= 256) {
        error = QStringLiteral("cannot write %1: the indexed picture is inconsistent").arg(path);
        return false;
    }
    // The colour table holds a power of two entries, at least two.
    int tableSize = 2;
    while (static_cast<std::size_t>(tableSize) < entries) tableSize *= 2;
    // Every pixel index and the transparent index must fall inside the power-of-two table.
    if (image.transparentIndex >= tableSize ||
        std::any_of(image.pixels.begin(), image.pixels.end(),
                    [&](std::uint8_t index) { return index >= tableSize; })) {
        error = QStringLiteral("cannot write %1: a pixel lies outside the palette").arg(path);
        return false;
    }

    ColorMapObject* colourMap = GifMakeMapObject(tableSize, nullptr);
    if (colourMap == nullptr) {
        error = QStringLiteral("cannot write %1: out of memory for the colour table").arg(path);
        return false;
    }
    for (std::size_t i = 0; i < image.palette.size(); ++i) {
        GifColorType& entry = colourMap->Colors[i];
        entry.Red = static_cast<GifByteType>(qRed(image.palette[i]));
        entry.Green = static_cast<GifByteType>(qGreen(image.palette[i]));
        entry.Blue = static_cast<GifByteType>(qBlue(image.palette[i]));
    }

    QByteArray encoded;
    int code = E_GIF_SUCCEEDED;
    // Bytes go into encoded through appendToBuffer instead of into a file, so nothing touches the
    // disk until encoding has succeeded.
    GifFileType* gif = EGifOpen(&encoded, appendToBuffer, &code);
    if (gif == nullptr) {
        GifFreeMapObject(colourMap);
        error = giflibFailure(path, "EGifOpen", code);
        return false;
    }
    // Ends the giflib session after a failed step; giflib frees the file in every case.
    const auto fail = [&](const char* step) {
        error = giflibFailure(path, step, gif->Error);
        int closeCode = E_GIF_SUCCEEDED;
        EGifCloseFile(gif, &closeCode);
        GifFreeMapObject(colourMap);
        return false;
    };

    // A true flag selects GIF89a, which is needed only when the graphics control extension
    // follows.
    EGifSetGifVersion(gif, image.transparentIndex >= 0);
    // Colour resolution 8 and background index 0, with the colour map as the global table.
    if (EGifPutScreenDesc(gif, image.width, image.height, 8, 0, colourMap) == GIF_ERROR)
        return fail("EGifPutScreenDesc");
    if (image.transparentIndex >= 0) {
        GraphicsControlBlock control{};
        control.DisposalMode = DISPOSAL_UNSPECIFIED;
        control.UserInputFlag = false;
        control.DelayTime = 0;
        control.TransparentColor = image.transparentIndex;
        std::array<GifByteType, 4> extension{};
        // EGifGCBToExtension packs the control block into the extension body and returns its
        // length.
        const std::size_t length = EGifGCBToExtension(&control, extension.data());
        if (EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length),
                             extension.data()) == GIF_ERROR)
            return fail("EGifPutExtension");
    }
    // No interlacing and no local colour map, so the pixels index the global table set above.
    if (EGifPutImageDesc(gif, 0, 0, image.width, image.height, false, nullptr) == GIF_ERROR)
        return fail("EGifPutImageDesc");
    std::vector<GifPixelType> row(static_cast<std::size_t>(image.width));
    for (int y = 0; y < image.height; ++y) {
        const auto start = image.pixels.begin() + static_cast<std::ptrdiff_t>(y) * image.width;
        // EGifPutLine takes a non-const pixel pointer, so each row is first copied out of the
        // const pixel vector.
        std::copy(start, start + image.width, row.begin());
        if (EGifPutLine(gif, row.data(), image.width) == GIF_ERROR) return fail("EGifPutLine");
    }
    // Closing flushes the encoder, so encoded is complete only after this succeeds.
    if (EGifCloseFile(gif, &code) == GIF_ERROR) {
        GifFreeMapObject(colourMap);
        error = giflibFailure(path, "EGifCloseFile", code);
        return false;
    }
    GifFreeMapObject(colourMap);

    // Written to a temporary file beside the target and renamed over it on success, so a
    // failed run never leaves half a picture behind.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(encoded) != encoded.size() ||
        !file.commit()) {
        error = QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

bool writeGif(const QImage& image, const QString& path, QString& error) {
    return writeGif(quantize(image), path, error);
}

}  // namespace varnel::cardgen
