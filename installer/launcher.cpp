#include "installer/launcher.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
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

// The value of a user-dirs.dirs setting, read as the shell reads the one word after "=":
// double quotes are dropped; inside them a backslash escapes only $, `, " and \, outside them
// any character; an unquoted blank ends the word, and after it only a "# comment" may follow.
// Nothing for a line the shell would not read as one word (an open quote, a second word).
std::optional<QString> shellWordValue(QStringView text) {
    QString result;
    bool inQuotes = false;
    qsizetype i = 0;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (!inQuotes && (c == u' ' || c == u'\t')) break;
        if (c == u'"') {
            inQuotes = !inQuotes;
        } else if (c == u'\\' && i + 1 < text.size() &&
                   (!inQuotes || kEscapedInQuotes.contains(text[i + 1]))) {
            result += text[++i];
        } else {
            result += c;
        }
    }
    if (inQuotes) return std::nullopt;
    const QStringView rest = text.mid(i).trimmed();
    if (!rest.isEmpty() && !rest.startsWith(u'#')) return std::nullopt;
    return result;
}

// A path in the system's bytes as text, or nothing when the bytes are not valid UTF-8: such
// a path cannot be written into a launcher (whose text is UTF-8) without changing it.
std::optional<QString> decodedPath(const QByteArray& native) {
    // Stateless: a sequence cut off at the end is an error, not kept for more input.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(native);
    if (utf8.hasError()) return std::nullopt;
    return text;
}

// The desktop directory, or the reason it cannot be named.
struct DesktopLookup {
    QString path;
    QString problem;
};

DesktopLookup lookUpDesktop() {
    const QByteArray nativeHome = qgetenv("HOME");
    // Without HOME the home directory would be taken as "/", and the launcher would land in
    // /Desktop: no desktop of this user's.
    if (nativeHome.isEmpty()) {
        return {{},
                QStringLiteral("The home directory is not set (HOME is unset or empty), so the "
                               "desktop directory cannot be named and no launcher was put "
                               "there.")};
    }
    if (!decodedPath(nativeHome)) {
        return {{},
                QStringLiteral("The home directory \"%1\" is not valid UTF-8, so the desktop "
                               "directory in it cannot be named and no launcher was put there.")
                    .arg(QString::fromUtf8(nativeHome))};
    }
    const QString home = QDir::homePath();
    QString configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (!QDir::isAbsolutePath(configHome)) configHome = joinPath(home, QStringLiteral(".config"));

    // The last setting in the file counts, as when the shell reads it; one that names no
    // absolute directory means the default.
    QString desktop;
    QString problem;
    const QString userDirsPath = joinPath(configHome, QStringLiteral("user-dirs.dirs"));
    QFile userDirs(userDirsPath);
    // Only a regular file is read: a named pipe in its place would block the press.
    if (QFileInfo(userDirsPath).isFile() && userDirs.open(QIODevice::ReadOnly)) {
        const QByteArrayView key = "XDG_DESKTOP_DIR=";
        // A settings file is a few hundred bytes; a line longer than a path can be is cut.
        constexpr qint64 kLongestLine = 8192;
        while (!userDirs.atEnd()) {
            const QByteArray line = userDirs.readLine(kLongestLine).trimmed();
            if (!line.startsWith(key)) continue;
            desktop.clear();
            problem.clear();
            const std::optional<QString> text = decodedPath(line.mid(key.size()));
            if (!text) {
                problem = QStringLiteral(
                              "The desktop directory set in \"%1\" is not valid "
                              "UTF-8, so no launcher was put there.")
                              .arg(userDirsPath);
                continue;
            }
            const std::optional<QString> value = shellWordValue(*text);
            if (!value) continue;
            if (*value == u"$HOME" || value->startsWith(u"$HOME/")) {
                desktop = home + value->mid(5);
            } else if (value->startsWith(u'/')) {
                desktop = *value;
            }
        }
    }
    if (!problem.isEmpty()) return {{}, problem};
    if (desktop.isEmpty()) desktop = joinPath(home, QStringLiteral("Desktop"));
    return {QDir::cleanPath(desktop), {}};
}

void report(const LauncherWriter::MessageSink& sink, const QString& message) {
    if (sink) sink(message);
}

}  // namespace

QString joinPath(const QString& directory, const QString& fileName) {
    if (directory.endsWith(u'/')) return directory + fileName;
    return directory + u'/' + fileName;
}

QString desktopDirectory() { return lookUpDesktop().path; }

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

LauncherWriter::LauncherWriter(const QString& installDirectory, MessageSink messageSink)
    : LauncherWriter(QFile::encodeName(installDirectory), std::move(messageSink)) {}

LauncherWriter::LauncherWriter(const QByteArray& nativeInstallDirectory, MessageSink messageSink)
    : installDirectory_(QString::fromUtf8(nativeInstallDirectory)),
      installDirectoryNamed_(decodedPath(nativeInstallDirectory).has_value()),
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
    // A temporary file beside path, renamed over it once complete: on any failure it is
    // removed and an earlier launcher stays untouched. The rename replaces whatever entry
    // path names, a symbolic link included, and never writes through a link to a file
    // elsewhere (QSaveFile would follow the link and replace its target).
    const QFileInfo target(path);
    QTemporaryFile file(target.absolutePath() + QStringLiteral("/.") + target.fileName() +
                        QStringLiteral(".XXXXXX"));
    if (!file.open()) {
        error = file.errorString();
        return false;
    }
    if (file.write(contents) != contents.size() || !file.flush() ||
        !file.setPermissions(kExecutable)) {
        error = file.errorString();
        return false;
    }
    file.close();
    if (file.error() != QFileDevice::NoError) {
        error = file.errorString();
        return false;
    }
    if (std::rename(QFile::encodeName(file.fileName()).constData(),
                    QFile::encodeName(path).constData()) != 0) {
        error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    file.setAutoRemove(false);  // it is the launcher now
    return true;
}

bool LauncherWriter::write() const {
    // A launcher is UTF-8 text: a directory whose name is not valid UTF-8 cannot be written
    // into it without naming some other path.
    if (!installDirectoryNamed_) {
        report(messageSink_,
               QStringLiteral("The install directory \"%1\" is not valid UTF-8, so a launcher "
                              "cannot name it and none was put on the desktop. Move the game to "
                              "a directory whose name is valid UTF-8.")
                   .arg(installDirectory_));
        return false;
    }
    // A launcher that names a program that is not there would start nothing: say so instead.
    const QString program = joinPath(installDirectory_, QString::fromLatin1(kGameProgramName));
    const QFileInfo programFile(program);
    if (!programFile.isFile() || !programFile.isExecutable()) {
        report(messageSink_,
               QStringLiteral("The game program \"%1\" was not found, so no launcher was put on "
                              "the desktop. Desklink must be installed beside the game.")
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

    const DesktopLookup lookup = lookUpDesktop();
    if (!lookup.problem.isEmpty()) {
        report(messageSink_, lookup.problem);
        return false;
    }
    const QString& desktop = lookup.path;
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
    const QFileInfo saved(launcher);
    if (saved.exists() || saved.isSymLink()) return true;

    // The save reported success but left no file: put the ready-made launcher of the install
    // directory there instead, when there is one. QFile::copy never overwrites (and a link
    // left in place, even one to nothing, counts as there, so nothing is written through it).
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
