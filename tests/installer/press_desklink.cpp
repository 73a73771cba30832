// Desklink with its button pressed once: opens the real window, presses "Desklink" and prints
// each message the press gives (one a line) instead of showing it in a box, then the line the
// window shows below the button, when it shows one. The window tests
// copy this program into a directory of their own and start it from another one, as a person
// starts Desklink from a menu or a terminal anywhere.

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <cstdio>

#include "installer/desklink_window.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    desklink::DesklinkWindow window(
        [](const QString& message) { std::fputs((message + u'\n').toUtf8().constData(), stdout); });
    window.show();
    auto* button = window.findChild<QPushButton*>(QStringLiteral("desklinkButton"));
    if (button == nullptr) return 2;
    button->click();
    auto* result = window.findChild<QLabel*>(QStringLiteral("result"));
    if (result == nullptr) return 2;
    if (result->isVisible()) std::fputs((result->text() + u'\n').toUtf8().constData(), stdout);
    // DESKLINK_SCREENSHOT names a PNG file to keep a picture of the window after the press.
    const QString screenshot = qEnvironmentVariable("DESKLINK_SCREENSHOT");
    if (!screenshot.isEmpty() && !window.grab().save(screenshot)) return 4;
    return std::fflush(stdout) == 0 ? 0 : 3;
}
