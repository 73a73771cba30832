// Prints how many distinct colours a picture holds inside a rectangle, so that a script can
// tell a drawn window from a blank one. Usage: screenshot_colours PICTURE X Y WIDTH HEIGHT
#include <QImage>
#include <QSet>
#include <QTextStream>

int main(int argc, char** argv) {
    if (argc != 6) {
        QTextStream(stderr) << "usage: screenshot_colours PICTURE X Y WIDTH HEIGHT\n";
        return 2;
    }
    const QImage picture(QString::fromLocal8Bit(argv[1]));
    if (picture.isNull()) {
        QTextStream(stderr) << "cannot read " << argv[1] << "\n";
        return 2;
    }
    const QRect area =
        QRect(QString::fromLatin1(argv[2]).toInt(), QString::fromLatin1(argv[3]).toInt(),
              QString::fromLatin1(argv[4]).toInt(), QString::fromLatin1(argv[5]).toInt())
            .intersected(picture.rect());
    QSet<QRgb> colours;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) colours.insert(picture.pixel(x, y));
    }
    QTextStream(stdout) << colours.size() << "\n";
    return 0;
}
