#include "launcher.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <utility>

namespace desklink {

namespace {

// Characters that make a command-line argument ambiguous unless it is quoted.
constexpr QStringView kReservedInExec = u" \t\n\"'\\><~|&;$*?#()`";
// Characters that need a backslash inside a quoted argument.
constexpr QStringView kEscapedInQuotes = u"\"`$\\";

// Escapes a value of type string: backslash, newline, tab and carriage return become \\, \n,
// \t and \r; a blank at either end becomes \s, as readers drop blanks around a value.
QString escapeStringValue(const QString& value) {
    QString escaped;
    escaped.reserve(value.size() + 8);
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        if (c == u'\\') {
            escaped += u"\\\\";
        } else if (c == u'\n') {
            escaped += u"\\n";
        } else if (c == u'\t') {
            escaped += u"\\t";
        } else if (c == u'\r') {
            escaped += u"\\r";
        } else if (c == u' ' && (i == 0 || i == value.size() - 1)) {
            escaped += u"\\s";
        } else {
            escaped += c;
        }
    }
    return escaped;
}

// One argument of an Exec command line, before the string escaping of the whole value: in
// double quotes with ", `, $ and \ backslashed when it holds a reserved character, and every
// percent sign doubled, since a single one starts a field code.
QString execArgument(const QString& argument) {
    bool quote = false;
    for (const QChar c : argument) {
        if (kReservedInExec.contains(c)) {
            quote = true;
            break;
        }
    }
    QString result;
    result.reserve(argument.size() + 8);
    if (quote) result += u'"';
    for (const QChar c : argument) {
        if (c == u'%') {
            result += u"%%";
            continue;
        }
        if (quote && kEscapedInQuotes.contains(c)) result += u'\\';
        result += c;
    }
    if (quote) result += u'"';
    return result;
}

// Undoes the shell quoting of a value in user-dirs.dirs: double quotes are dropped; inside
// them a backslash escapes only $, `, " and \, outside them any character.
QString unquoteShellWord(QStringView word) {
    QString result;
    bool inQuotes = false;
    for (qsizetype i = 0; i < word.size(); ++i) {
        const QChar c = word[i];
        if (c == u'"') {
            inQuotes = !inQuotes;
        } else if (c == u'\\' && i + 1 < word.size() &&
                   (!inQuotes || kEscapedInQuotes.contains(word[i + 1]))) {
            result += word[++i];
        } else {
            result += c;
        }
    }
    return result;
}

void report(const LauncherWriter::MessageSink& sink, const QString& message) {
    if (sink) sink(message);
}

}  // namespace

QString joinPath(const QString& directory, const QString& fileName) {
    if (directory.endsWith(u'/')) return directory + fileName;
    return directory + u'/' + fileName;
}

QString desktopDirectory() {
    const QString home = QDir::homePath();
    QString configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (!QDir::isAbsolutePath(configHome)) configHome = joinPath(home, QStringLiteral(".config"));

    // The last setting in the file counts, as when the shell reads it.
    QString desktop;
    QFile userDirs(joinPath(configHome, QStringLiteral("user-dirs.dirs")));
    if (userDirs.open(QIODevice::ReadOnly | QIODevice::Text)) {
        const QStringView key = u"XDG_DESKTOP_DIR=";
        while (!userDirs.atEnd()) {
            const QString line = QString::fromUtf8(userDirs.readLine()).trimmed();
            if (!line.startsWith(key)) continue;
            const QString value = unquoteShellWord(QStringView(line).mid(key.size()));
            if (value == u"$HOME" || value.startsWith(u"$HOME/")) {
                desktop = home + value.mid(5);
            } else if (value.startsWith(u'/')) {
                desktop = value;
            } else {
                desktop.clear();
            }
        }
    }
    if (desktop.isEmpty()) desktop = joinPath(home, QStringLiteral("Desktop"));
    return QDir::cleanPath(desktop);
}

QChar unnameableCharacter(const QString& path) {
    for (const QChar c : path) {
        const bool control = c.unicode() < 0x20 || c.unicode() == 0x7f;
        if (control && c != u'\t' && c != u'\n' && c != u'\r') return c;
    }
    return {};
}

QString desktopEntryText(const QString& installDirectory) {
    const QString program = joinPath(installDirectory, QString::fromLatin1(kGameProgramName));
    const QString icon = joinPath(installDirectory, QString::fromLatin1(kGameIconName));
    // One multi-argument arg() call substitutes all three at once, so a "%1" inside a path
    // stays as it is.
    return QStringLiteral(
               "[Desktop Entry]\n"
               "Type=Application\n"
               "Name=Varnel\n"
               "Comment=%4\n"
               "Exec=%1\n"
               "Path=%2\n"
               "Icon=%3\n")
        .arg(escapeStringValue(execArgument(program)), escapeStringValue(installDirectory),
             escapeStringValue(icon), QString::fromLatin1(kLauncherComment));
}

LauncherWriter::LauncherWriter(QString installDirectory, MessageSink messageSink)
    : installDirectory_(std::move(installDirectory)),
      messageSink_(std::move(messageSink)),
      save_(&LauncherWriter::saveExecutableFile) {}

void LauncherWriter::setSaveFunction(SaveFunction save) { save_ = std::move(save); }

bool LauncherWriter::saveExecutableFile(const QString& path, const QByteArray& contents,
                                        QString& error) {
    // rwxr-xr-x: desktop environments start only launchers that are marked executable.
    constexpr QFileDevice::Permissions kExecutable =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
        QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
        QFileDevice::ExeOther;
    // QSaveFile writes a temporary file beside path and renames it over path on commit; on
    // any failure the temporary file is removed and an earlier launcher stays untouched.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        error = file.errorString();
        return false;
    }
    if (file.write(contents) != contents.size() || !file.setPermissions(kExecutable)) {
        error = file.errorString();
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        error = file.errorString();
        return false;
    }
    return true;
}

bool LauncherWriter::write() const {
    // A launcher that names a program that is not there would start nothing: say so instead.
    const QString program = joinPath(installDirectory_, QString::fromLatin1(kGameProgramName));
    const QFileInfo programFile(program);
    if (!programFile.isFile() || !programFile.isExecutable()) {
        report(messageSink_,
               QStringLiteral("The game program \"%1\" was not found, so no launcher was put on "
                              "the desktop. Start Desklink in the directory that holds the game.")
                   .arg(program));
        return false;
    }

    // A control character has no escape in a desktop entry: a launcher holding it raw is
    // refused by desktop environments, one without it would name another directory.
    if (const QChar c = unnameableCharacter(installDirectory_); !c.isNull()) {
        report(messageSink_,
               QStringLiteral("The game's directory \"%1\" holds the control character U+%2, which "
                              "a launcher cannot name, so no launcher was put on the desktop.")
                   .arg(installDirectory_)
                   .arg(c.unicode(), 4, 16, QLatin1Char('0')));
        return false;
    }

    const QString desktop = desktopDirectory();
    if (!QDir().mkpath(desktop)) {
        report(messageSink_,
               QStringLiteral("The desktop directory \"%1\" does not exist and could not be "
                              "created, so no launcher was put there.")
                   .arg(desktop));
        return false;
    }

    const QString launcher = joinPath(desktop, QString::fromLatin1(kLauncherFileName));
    QString error;
    if (!save_(launcher, desktopEntryText(installDirectory_).toUtf8(), error)) {
        report(messageSink_,
               QStringLiteral("The launcher \"%1\" could not be written: %2").arg(launcher, error));
        return false;
    }
    if (QFileInfo::exists(launcher)) return true;

    // The save reported success but left no file: put the ready-made launcher of the install
    // directory there instead, when there is one. QFile::copy never overwrites.
    QFile readyMade(joinPath(installDirectory_, QString::fromLatin1(kLauncherFileName)));
    if (!readyMade.exists()) return false;
    if (!readyMade.copy(launcher)) {
        report(messageSink_, QStringLiteral("The ready-made launcher \"%1\" could not be copied to "
                                            "\"%2\": %3")
                                 .arg(readyMade.fileName(), launcher, readyMade.errorString()));
        return false;
    }
    return true;
}

}  // namespace desklink
