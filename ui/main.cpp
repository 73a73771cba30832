// varnel: the card table window.
#include <QApplication>
#include <QStandardPaths>
#include <memory>
#include <random>

#include "game/flow/table.h"
#include "ui/app_icon.h"
#include "ui/card_directory.h"
#include "ui/first_frame.h"
#include "ui/game_lock.h"
#include "ui/game_title.h"
#include "ui/main_window.h"
#include "ui/qt_host.h"
#include "ui/window_parts.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("varnel"));
    QApplication::setApplicationDisplayName(varnel::gameTitle());
    // Names the installed menu entry, so that desktops show the window under its icon.
    QApplication::setDesktopFileName(QStringLiteral(VARNEL_APP_ID));
    // The parts loaded on demand lie beside the program; an installed one also finds its own.
    varnel::parts::searchAlso(QStringLiteral(VARNEL_INSTALLED_APP_DIR));

    // The game in progress is kept in the user's data directory (~/.local/share/varnel), by
    // one copy of the game at a time: a second copy brings the first to the front and ends, or,
    // where the first does not answer, plays without keeping its game.
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    std::unique_ptr<varnel::GameLock> lock;
    bool keepGame = true;
    if (!data.isEmpty()) {
        lock = std::make_unique<varnel::GameLock>(
            data + QStringLiteral("/varnel"),
            QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation));
        switch (lock->take()) {
            case varnel::GameLock::Taken::Keeper: break;
            case varnel::GameLock::Taken::OtherShown: return 0;
            case varnel::GameLock::Taken::OtherKeeps: keepGame = false; break;
        }
    }

    std::random_device entropy;
    const std::uint64_t seed = (static_cast<std::uint64_t>(entropy()) << 32) | entropy();

    varnel::QtHost host;
    varnel::Table table(host, std::make_unique<varnel::SeededRandom>(seed));
    varnel::CardDirectory directory(
        varnel::CardDirectory::forThisProgram(QStringLiteral(VARNEL_INSTALLED_APP_DIR)));
    varnel::MainWindow window(table, host, directory);
    host.attach(table, window);
    if (lock) {
        window.keepGameIn(data + QStringLiteral("/varnel"), keepGame);
        QObject::connect(lock.get(), &varnel::GameLock::showAsked, &window,
                         &varnel::MainWindow::comeToFront);
    }
    window.chooseStartScale();
    window.show();
    window.start();
    // The record (SQLite) opens once the table is on the screen: a hand scored before then
    // opens it itself.
    varnel::afterFirstFrame(*window.windowHandle(), [&window] { window.openRecord(); });
    varnel::setAppIconOnceShown(*window.windowHandle(), QStringLiteral(":/icons/varnel.svg"));
    return QApplication::exec();
}
