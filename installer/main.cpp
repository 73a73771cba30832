// Desklink: puts a launcher for the Varnel game on the desktop. Start it from the game's
// own directory; the launcher points at the game program and icon found there.

#include <QApplication>

#include "installer/desklink_window.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Desklink"));
    desklink::DesklinkWindow window;
    window.show();
    return QApplication::exec();
}
