/*
 * Tests the card picture generator. One suite runs the generator program once into a temporary
 * directory and checks the 58 GIFs it writes for their names, size, rounded corners, ink,
 * distinctness and index colour. Other tests call deckElement, drawBack, quantize and writeGif
 * directly. The remaining tests check that both the GIF writer and the program report failures
 * with a message naming the path at fault and leave no file behind.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <cstdlib>
#include <memory>

#include "cardart/card_art.h"
#include "tools/cardgen/generator.h"
#include "tools/cardgen/gif_writer.h"

namespace {

using varnel::drawBack;
using namespace varnel::cardgen;

// The 58 file names the game loads, spelled out here rather than taken from the generator.
QStringList expectedNames() {
    // Four suits times ranks 2..14 gives the 52 faces, named like "14h"; the six one-letter backs
    // follow, 58 names in all.
    QStringList names;
    for (const char* suit : {"h", "d", "c", "s"})
        for (int rank = 2; rank <= 14; ++rank) names << QString::number(rank) + QLatin1String(suit);
    for (const char* back : {"b", "c", "g", "m", "w", "r"}) names << QLatin1String(back);
    return names;
}

QImage readGif(const QString& path) {
    QImageReader reader(path, "gif");
    return reader.read();
}

struct GeneratorRun {
    int exitCode = -1;
    QString errors;
};

GeneratorRun runGenerator(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral(VARNEL_CARDGEN), arguments);
    // A run that has not finished within 60 seconds gives exit code -1 and no error text. A crash
    // also gives -1, so only a normal exit reports the program's own code.
    if (!process.waitForFinished(60000)) return {};
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromLocal8Bit(process.readAllStandardError())};
}

// Share of the pixels that are opaque and differ from white.
double inkShare(const QImage& image) {
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    int ink = 0;
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x) {
            const QRgb p = argb.pixel(x, y);
            // A pixel is ink when fully opaque and not pure white: with the alpha byte forced on,
            // only white equals 0xffffffff.
            if (qAlpha(p) == 255 && (p | 0xff000000u) != 0xffffffffu) ++ink;
        }
    return static_cast<double>(ink) / (argb.width() * argb.height());
}

// Whether the corner index (rank and suit sign at the top left) is printed in red.
bool redIndex(const QImage& image) {
    // Only the top-left 24 by 50 pixels are searched; one opaque, strongly red pixel (red above
    // 180, green and blue under 80) is enough.
    const QImage argb = image.copy(0, 0, 24, 50).convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x) {
            const QRgb p = argb.pixel(x, y);
            if (qAlpha(p) == 255 && qRed(p) > 180 && qGreen(p) < 80 && qBlue(p) < 80) return true;
        }
    return false;
}

// The generator is run once, as the build runs it; the tests read what it wrote.
class GeneratedPictures : public testing::Test {
protected:
    // Runs once for all GeneratedPictures tests, so every test reads the same output until
    // TearDownTestSuite deletes the directory. The arguments are the output directory and then the
    // deck. The run must exit 0 and print nothing on standard error.
    static void SetUpTestSuite() {
        directory_ = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(directory_->isValid());
        const GeneratorRun run =
            runGenerator({directory_->path(), QStringLiteral(VARNEL_CARD_DECK)});
        ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
        EXPECT_TRUE(run.errors.isEmpty()) << run.errors.toStdString();
    }
    static void TearDownTestSuite() { directory_.reset(); }

    static QString path(const QString& name) { return directory_->filePath(name + ".gif"); }

    static std::unique_ptr<QTemporaryDir> directory_;
};
std::unique_ptr<QTemporaryDir> GeneratedPictures::directory_;

TEST_F(GeneratedPictures, WritesEveryPictureAndNothingElseAsGifOf146By200) {
    QStringList expected;
    for (const QString& name : expectedNames()) expected << name + ".gif";
    // QDir::Hidden is included so that a dot-named temporary file would also show up and break the
    // comparison.
    QStringList written = QDir(directory_->path()).entryList(QDir::Files | QDir::Hidden);
    expected.sort();
    written.sort();
    EXPECT_EQ(written, expected);  // no temporary file left behind either

    for (const QString& name : expectedNames()) {
        QImageReader reader(path(name));
        EXPECT_EQ(reader.format(), "gif") << name.toStdString();
        const QImage image = reader.read();
        ASSERT_FALSE(image.isNull())
            << name.toStdString() << ": " << reader.errorString().toStdString();
        EXPECT_EQ(image.size(), QSize(146, 200)) << name.toStdString();
        // Rounded corners: transparent at the very corner, opaque in the middle.
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << name.toStdString();
        // (145, 199) is the bottom-right pixel of a 146 by 200 picture, and (73, 100) is its
        // middle.
        EXPECT_EQ(qAlpha(image.pixel(145, 199)), 0) << name.toStdString();
        EXPECT_EQ(qAlpha(image.pixel(73, 100)), 255) << name.toStdString();
    }
}

TEST_F(GeneratedPictures, FacesShowTheirSuitColourAndAllPicturesDiffer) {
    QSet<QByteArray> seen;
    for (const QString& name : expectedNames()) {
        const QImage image = readGif(path(name)).convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(image.isNull()) << name.toStdString();
        EXPECT_GT(inkShare(image), 0.01) << name.toStdString() << " looks blank";
        // The raw ARGB bytes are compared, so two pictures count as one only if every pixel
        // matches.
        const QByteArray bits(reinterpret_cast<const char*>(image.constBits()),
                              static_cast<qsizetype>(image.sizeInBytes()));
        EXPECT_FALSE(seen.contains(bits)) << name.toStdString() << " repeats another picture";
        seen.insert(bits);
        // Backs have one-letter names and faces at least two, so the length picks out the faces;
        // the last letter is the suit.
        if (name.size() > 1) {  // a face: hearts and diamonds are red, clubs and spades not
            const bool red = name.endsWith('h') || name.endsWith('d');
            EXPECT_EQ(redIndex(image), red) << name.toStdString();
        }
    }
}

TEST(CardgenDeck, CardCodesNameTheDeckElements) {
    EXPECT_EQ(deckElement("2h"), "heart_2");
    EXPECT_EQ(deckElement("10d"), "diamond_10");
    EXPECT_EQ(deckElement("11c"), "club_jack");
    EXPECT_EQ(deckElement("12s"), "spade_queen");
    EXPECT_EQ(deckElement("13h"), "heart_king");
    // Rank 14 is the ace and maps to "_1"; 11 to 13 are jack, queen and king. A leading zero, a
    // rank outside 2..14, an upper-case or unknown suit, or a lone letter gives an empty string.
    EXPECT_EQ(deckElement("14d"), "diamond_1");
    for (const char* bad : {"", "h", "1h", "15s", "02h", "14x", "14H", "b"})
        EXPECT_EQ(deckElement(bad), QString()) << bad;
    EXPECT_EQ(faceCodes().size(), 52);
}

TEST(CardgenBacks, EveryBackDrawsAtBothSizesAndOthersGiveNothing) {
    QSet<QByteArray> seen;
    // kCardBackLetters is walked as a zero-terminated string. Each letter must draw at both the
    // full size and the small size, with a transparent corner, an opaque centre and more than half
    // of its pixels ink.
    for (const char* letter = varnel::kCardBackLetters; *letter != '\0'; ++letter) {
        for (const QSize size : {QSize(146, 200), QSize(54, 75)}) {
            const QImage back = drawBack(*letter, size);
            ASSERT_EQ(back.size(), size) << *letter;
            EXPECT_EQ(qAlpha(back.pixel(0, 0)), 0) << *letter;
            EXPECT_EQ(qAlpha(back.pixel(size.width() / 2, size.height() / 2)), 255) << *letter;
            EXPECT_GT(inkShare(back), 0.5) << *letter;
        }
        const QImage back = drawBack(*letter, QSize(146, 200));
        const QByteArray bits(reinterpret_cast<const char*>(back.constBits()),
                              static_cast<qsizetype>(back.sizeInBytes()));
        EXPECT_FALSE(seen.contains(bits)) << *letter;
        seen.insert(bits);
    }
    // A letter outside the list, the upper-case 'B', the terminator itself and a zero width all
    // give a null image.
    EXPECT_TRUE(drawBack('x', QSize(54, 75)).isNull());
    EXPECT_TRUE(drawBack('B', QSize(54, 75)).isNull());
    EXPECT_TRUE(drawBack('\0', QSize(54, 75)).isNull());
    EXPECT_TRUE(drawBack('b', QSize(0, 75)).isNull());
}

// A picture as Qt's reader decodes the GIF, compared with the colours it was written from.
class GifRoundTrip : public testing::Test {
protected:
    // Writes to the same file name each time, so each call replaces the last picture. The result
    // is converted to ARGB32 so pixels compare directly.
    QImage roundTrip(const QImage& image) {
        QString error;
        const QString file = directory_.filePath("picture.gif");
        EXPECT_TRUE(writeGif(image, file, error)) << error.toStdString();
        return readGif(file).convertToFormat(QImage::Format_ARGB32);
    }
    QTemporaryDir directory_;
};

TEST_F(GifRoundTrip, FewColoursAndTransparencyComeBackExactly) {
    QImage image(7, 5, QImage::Format_ARGB32);
    const QRgb colours[] = {qRgb(255, 0, 0), qRgb(0, 128, 0), qRgb(1, 2, 3), qRgb(255, 255, 255)};
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, (x + y) % 5 == 4 ? qRgba(9, 9, 9, 0) : colours[(x * 3 + y) % 4]);
    image.setPixel(6, 4, qRgba(200, 10, 10, 100));  // less than half opaque: transparent

    const QImage back = roundTrip(image);
    ASSERT_EQ(back.size(), image.size());
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb want = image.pixel(x, y);
            const QRgb got = back.pixel(x, y);
            // Only alpha is checked for transparent pixels, since their colour is not expected
            // back. Opaque pixels must match exactly, alpha included.
            if (qAlpha(want) < 128) {
                EXPECT_EQ(qAlpha(got), 0) << x << "," << y;
            } else {
                EXPECT_EQ(got, want) << x << "," << y;
            }
        }
}

TEST_F(GifRoundTrip, ManyColoursComeBackAsTheirNearestPaletteColour) {
    // 4096 colours, far more than a palette holds.
    QImage image(64, 64, QImage::Format_RGB32);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) image.setPixel(x, y, qRgb(x * 4, y * 4, 255 - 2 * (x + y)));

    const IndexedImage indexed = quantize(image);
    ASSERT_LE(indexed.palette.size(), 256u);
    EXPECT_GE(indexed.palette.size(), 200u);  // the palette is used, not a handful of colours
    // -1 means no palette entry stands for transparency, as expected for an RGB32 image.
    EXPECT_EQ(indexed.transparentIndex, -1);

    const QImage back = roundTrip(image);
    ASSERT_EQ(back.size(), image.size());
    int worst = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const QRgb got = back.pixel(x, y);
            // Written exactly as quantized ...
            const auto at = static_cast<std::size_t>(y * 64 + x);
            // The alpha byte is forced opaque before comparing with the palette entry the pixel
            // was quantized to.
            EXPECT_EQ(got, indexed.palette[indexed.pixels[at]] | 0xff000000u);
            // ... and close to the original.
            const QRgb want = image.pixel(x, y);
            worst = std::max({worst, std::abs(qRed(got) - qRed(want)),
                              std::abs(qGreen(got) - qGreen(want)),
                              std::abs(qBlue(got) - qBlue(want))});
        }
    // The largest error allowed in any single channel is 24.
    EXPECT_LE(worst, 24);
}

TEST(CardgenWriter, FailsWithAMessageAndLeavesNothing) {
    QTemporaryDir directory;
    ASSERT_TRUE(directory.isValid());
    QFile plain(directory.filePath("plain"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    const QImage image(4, 4, QImage::Format_RGB32);

    // A missing parent directory and a parent that is a regular file must both fail, with the full
    // path in the message.
    for (const QString& path :
         {directory.filePath("missing/x.gif"), directory.filePath("plain/x.gif")}) {
        QString error;
        EXPECT_FALSE(writeGif(image, path, error)) << path.toStdString();
        EXPECT_TRUE(error.contains(path)) << error.toStdString();
    }
    QString error;
    EXPECT_FALSE(writeGif(QImage(), directory.filePath("empty.gif"), error));
    EXPECT_FALSE(error.isEmpty());
    // Only "plain" is left: the failed writes left neither a partial GIF nor a temporary file.
    EXPECT_EQ(QDir(directory.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"plain"});
}

struct FailedRun {
    const char* name;
    // The capture-less lambdas below convert to this function pointer and build their paths inside
    // the test's directory.
    QStringList (*arguments)(const QTemporaryDir&);
    int exitCode;
};

TEST(CardgenProgram, ReportsFailuresOnStandardErrorWithExitCode) {
    QTemporaryDir directory;
    ASSERT_TRUE(directory.isValid());
    QFile plain(directory.filePath("plain"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();

    // Bad paths exit with code 1 and a missing argument list with code 2; every failure must print
    // to standard error.
    const FailedRun runs[] = {
        {"output directory missing",
         [](const QTemporaryDir& d) { return QStringList{d.filePath("missing")}; }, 1},
        {"output directory is a file",
         [](const QTemporaryDir& d) { return QStringList{d.filePath("plain")}; }, 1},
        {"deck missing",
         [](const QTemporaryDir& d) {
             return QStringList{d.path(), d.filePath("none.svgz")};
         },
         1},
        {"deck not SVG",
         [](const QTemporaryDir& d) {
             return QStringList{d.path(), d.filePath("plain")};
         },
         1},
        {"no arguments", [](const QTemporaryDir&) { return QStringList{}; }, 2},
    };
    for (const FailedRun& failed : runs) {
        const QStringList arguments = failed.arguments(directory);
        const GeneratorRun run = runGenerator(arguments);
        EXPECT_EQ(run.exitCode, failed.exitCode) << failed.name;
        EXPECT_FALSE(run.errors.isEmpty()) << failed.name;
        // With arguments, the last one (the path at fault) must appear in the message; with no
        // arguments there is nothing to look for.
        if (!arguments.isEmpty()) {
            EXPECT_TRUE(run.errors.contains(arguments.back()))
                << failed.name << ": " << run.errors.toStdString();
        }
    }
    // None of the failed runs left a file in the directory.
    EXPECT_EQ(QDir(directory.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"plain"});
}

}  // namespace
