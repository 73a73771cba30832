// The yardstick for the game window's start: a minimal Qt Widgets program that shows 28 GIF
// pictures from a directory in a window of the table's size. Usage: minimal-window CARDS_DIR
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPixmap>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QDir cards(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("cards"));
    QWidget window;
    window.setWindowTitle(QStringLiteral("minimal window"));
    window.setFixedSize(745, 520);
    const QStringList names = cards.entryList({QStringLiteral("*.gif")}, QDir::Files, QDir::Name);
    for (int i = 0; i < 28 && i < names.size(); ++i) {
        auto* label = new QLabel(&window);
        label->setGeometry(10 + (i % 7) * 100, 10 + (i / 7) * 120, 73, 100);
        label->setScaledContents(true);
        label->setPixmap(QPixmap(cards.filePath(names[i])));
    }
    window.show();
    return QApplication::exec();
}
