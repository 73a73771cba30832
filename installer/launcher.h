#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

namespace desklink {

// The launcher Desklink puts on the desktop and the game files it points at, all named
// relative to the install directory (the directory of Desklink's program file).
inline constexpr char kLauncherFileName[] = "Varnel.desktop";
inline constexpr char kGameProgramName[] = "varnel";
inline constexpr char kGameIconName[] = "varnel.png";
// The launcher's comment: what the game is, in a few words (the name alone says nothing).
inline constexpr char kLauncherComment[] =
    "Bid, name trump and take tricks with three computer players";

// Joins a directory and a file name with one slash ("/" + "varnel" gives "/varnel").
QString joinPath(const QString& directory, const QString& fileName);

// The user's desktop directory: XDG_DESKTOP_DIR as set in user-dirs.dirs of the user's
// configuration directory ($XDG_CONFIG_HOME, or ~/.config when that is unset or not
// absolute), "$HOME/..." expanded, shell quoting undone and a trailing "# comment" dropped;
// ~/Desktop when the file or the setting is missing, cannot be read as one shell word, or
// names neither an absolute path nor one under $HOME. Empty when $HOME is unset or empty, or
// when the setting or $HOME is not valid UTF-8 (write() then says so). Read from the environment
// and the file at each call.
QString desktopDirectory();

// The text of the desktop entry that starts the game installed in installDirectory:
// Type=Application, Name "Varnel", Comment kLauncherComment, Exec the game program, Path the
// install directory, Icon the game's icon file. Every value is escaped as a desktop entry reader
// expects, so any path (spaces, quotes, percent signs, backslashes, dollar signs,
// backticks, newlines) comes back unchanged, unless it holds a character no value can hold
// (see unnameableCharacter).
QString desktopEntryText(const QString& installDirectory);

// The first character of `path` that a desktop entry cannot hold: a control character other
// than tab, newline and carriage return (which have escapes), DEL included. Null when none.
QChar unnameableCharacter(const QString& path);

// Puts the game's launcher on the desktop. Plain logic without widgets: the window calls
// write() on each press of its button, the tests drive it directly.
class LauncherWriter {
public:
    // Receives the text of a failure, which the window shows in a message box.
    using MessageSink = std::function<void(const QString& message)>;
    // Saves contents at path as an executable file so that either the whole new file or
    // nothing is in place when it returns; false with a reason in error when it failed.
    using SaveFunction =
        std::function<bool(const QString& path, const QByteArray& contents, QString& error)>;

    LauncherWriter(const QString& installDirectory, MessageSink messageSink);
    // The install directory as the system names it: bytes that are not valid UTF-8 cannot be
    // named in a launcher, and write() then says so instead of writing one.
    LauncherWriter(const QByteArray& nativeInstallDirectory, MessageSink messageSink);

    // Replaces the file save, so that tests can stand in a save that fails or that reports
    // success without leaving a file.
    void setSaveFunction(SaveFunction save);

    const QString& installDirectory() const { return installDirectory_; }

    // Writes the launcher into the desktop directory anew (the directory is made when
    // missing; a symbolic link named like the launcher is replaced, never written through);
    // when the install directory's name is not valid UTF-8 or the game program is not in it,
    // writes nothing and tells the message sink the path it looked for, and when the install
    // directory's path holds a character no launcher can name, writes nothing and names that
    // character. When the saved launcher is not there afterwards, the ready-made launcher of the
    // install directory, if any, is copied in its place; an existing desktop file is never
    // overwritten by that copy. A failure goes to the message sink with what failed and where.
    // Returns whether the launcher is on the desktop at the end.
    bool write() const;

    // The default save: a temporary file beside path, made executable, then renamed over
    // path (over the link itself when path is a symbolic link).
    static bool saveExecutableFile(const QString& path, const QByteArray& contents, QString& error);

private:
    QString installDirectory_;
    bool installDirectoryNamed_;  // its bytes are valid UTF-8
    MessageSink messageSink_;
    SaveFunction save_;
};

}  // namespace desklink
