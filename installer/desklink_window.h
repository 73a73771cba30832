#pragma once

#include <QWidget>

#include "installer/launcher.h"

class QLabel;
class QPushButton;

namespace desklink {

// The line below the button once the launcher is on the desktop.
inline constexpr char kLauncherCreated[] = "Launcher created on your desktop";

// Desklink's one window: the game's icon, a short explanation and the "Desklink" button,
// which puts the game's launcher on the desktop and says so on the line below it. The directory of
// Desklink's own program file, where the game, its icon and its pictures are installed beside it,
// is taken as the game's install directory, whatever the working directory.
class DesklinkWindow : public QWidget {
    Q_OBJECT

public:
    // Failures go to messageSink; without one they are shown in a message box.
    explicit DesklinkWindow(LauncherWriter::MessageSink messageSink = {},
                            QWidget* parent = nullptr);

private:
    void showFailure(const QString& message);
    void writeLauncher();

    LauncherWriter::MessageSink messageSink_;
    LauncherWriter writer_;
    QLabel* iconCaption_;
    QLabel* icon_;
    QLabel* explanation_;
    QPushButton* desklinkButton_;
    QLabel* result_;  // "Launcher created on your desktop" once it is
};

}  // namespace desklink
