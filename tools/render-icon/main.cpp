// varnel-render-icon: renders an SVG picture into a square PNG, the picture scaled to fit
// and centred on a transparent background. Used at build time to make the icon files.
//
//   varnel-render-icon INPUT.svg OUTPUT.png SIZE

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QStringList>
#include <QSvgRenderer>
#include <QTextStream>

int main(int argc, char* argv[]) {
    // Text in the picture needs the font database, hence a GUI application; it never shows
    // a window, so it needs no display.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);

    const QStringList arguments = QGuiApplication::arguments();
    bool sizeOk = false;
    const int size = arguments.size() == 4 ? arguments[3].toInt(&sizeOk) : 0;
    if (!sizeOk || size < 1 || size > 4096) {
        err << "usage: varnel-render-icon INPUT.svg OUTPUT.png SIZE (1 to 4096 pixels)\n";
        return 2;
    }

    QSvgRenderer renderer(arguments[1]);
    if (!renderer.isValid()) {
        err << "varnel-render-icon: cannot read the SVG picture " << arguments[1] << '\n';
        return 1;
    }
    renderer.setAspectRatioMode(Qt::KeepAspectRatio);

    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    renderer.render(&painter);
    painter.end();

    if (!image.save(arguments[2], "PNG")) {
        err << "varnel-render-icon: cannot write " << arguments[2] << '\n';
        return 1;
    }
    return 0;
}
