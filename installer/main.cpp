// Desklink: puts a launcher for the Varnel game on the desktop. It is installed beside the
// game and may be started from any directory; the launcher points at the game program and
// icon in the directory of Desklink's own program file.

#include <QApplication>

#include "installer/desklink_window.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Desklink"));
    desklink::DesklinkWindow window;
    window.show();
    return QApplication::exec();
}
