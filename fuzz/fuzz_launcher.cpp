// Desklink's launcher text: any install directory in, a desktop entry out whose Exec, Path
// and Icon values name exactly that directory's program, the directory and its icon.
//
// The values are read back here by the rules of the desktop entry format: a value of type
// string holds no control character and undoes the escapes \s \n \t \r \\; an Exec value is
// then split into arguments at blanks, an argument with a reserved character must be in
// double quotes, inside which a backslash escapes only " ` $ and \, and "%%" is a percent sign
// while any other "%x" is a field code. The program path must come back as the one argument.
//
// With VARNEL_FUZZ_LAUNCHER_OUT set to a directory, each entry is also written there as a
// .desktop file, for scripts/fuzz.sh to run desktop-file-validate on.
#include <QCryptographicHash>
#include <QFile>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>

#include "installer/launcher.h"

namespace {

[[noreturn]] void failWith(const std::string& what, const QString& path, const QString& text) {
    std::cerr << "fuzz_launcher: " << what
              << "\npath: " << path.toUtf8().toPercentEncoding().constData() << "\nentry:\n"
              << text.toStdString() << '\n';
    std::abort();
}

bool isControl(QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7f; }

// A string value as a reader takes it: blanks after "=" dropped, then the escapes undone.
// Nothing for a control character or an unknown escape.
std::optional<QString> unescapeString(QStringView raw) {
    qsizetype i = 0;
    while (i < raw.size() && (raw[i] == u' ' || raw[i] == u'\t')) ++i;
    QString value;
    for (; i < raw.size(); ++i) {
        const QChar c = raw[i];
        if (isControl(c)) return std::nullopt;
        if (c != u'\\') {
            value += c;
            continue;
        }
        if (++i == raw.size()) return std::nullopt;
        switch (raw[i].unicode()) {
            case 's': value += u' '; break;
            case 'n': value += u'\n'; break;
            case 't': value += u'\t'; break;
            case 'r': value += u'\r'; break;
            case '\\': value += u'\\'; break;
            default: return std::nullopt;
        }
    }
    // Readers drop blanks at the end of a line too: an unescaped one there would be lost.
    if (!raw.isEmpty() && (raw.back() == u' ' || raw.back() == u'\t')) return std::nullopt;
    return value;
}

// The arguments of an Exec value (already string-unescaped); nothing when it breaks a rule.
std::optional<QStringList> execArguments(const QString& exec) {
    constexpr QStringView kReserved = u" \t\n\"'\\><~|&;$*?#()`";
    constexpr QStringView kEscapable = u"\"`$\\";
    QStringList arguments;
    QString current;
    bool inArgument = false;
    bool quoted = false;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec[i];
        if (c == u'%') {
            if (i + 1 == exec.size() || exec[i + 1] != u'%') return std::nullopt;  // a field code
            current += u'%';
            inArgument = true;
            ++i;
        } else if (quoted) {
            if (c == u'"') {
                quoted = false;
            } else if (c == u'\\') {
                if (i + 1 == exec.size() || !kEscapable.contains(exec[i + 1])) return std::nullopt;
                current += exec[++i];
            } else {
                current += c;
            }
        } else if (c == u' ') {
            if (inArgument) arguments << current;
            current.clear();
            inArgument = false;
        } else if (c == u'"') {
            quoted = true;
            inArgument = true;
        } else if (kReserved.contains(c)) {
            return std::nullopt;
        } else {
            current += c;
            inArgument = true;
        }
    }
    if (quoted) return std::nullopt;
    if (inArgument) arguments << current;
    return arguments;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    // A file name is bytes without NUL; one that is not UTF-8 is Desklink's refusal, not a
    // launcher text.
    if (bytes.contains('\0')) return 0;
    QString directory = QString::fromUtf8(bytes);
    if (directory.toUtf8() != bytes) return 0;
    if (!directory.startsWith(u'/')) directory.prepend(u'/');
    // A control character without an escape: Desklink refuses the directory with a message.
    if (!desklink::unnameableCharacter(directory).isNull()) return 0;

    const QString text = desklink::desktopEntryText(directory);
    const QString program =
        desklink::joinPath(directory, QString::fromLatin1(desklink::kGameProgramName));
    const QString icon =
        desklink::joinPath(directory, QString::fromLatin1(desklink::kGameIconName));

    QStringList lines = text.split(u'\n');
    if (lines.size() != 8 || !lines.back().isEmpty()) failWith("not seven lines", directory, text);
    lines.removeLast();
    if (lines[0] != u"[Desktop Entry]") failWith("no group header first", directory, text);
    std::optional<QString> exec, path, iconValue;
    for (qsizetype n = 1; n < lines.size(); ++n) {
        const qsizetype equals = lines[n].indexOf(u'=');
        if (equals <= 0) failWith("a line without key", directory, text);
        const QString key = lines[n].left(equals);
        const std::optional<QString> value = unescapeString(QStringView(lines[n]).mid(equals + 1));
        if (!value)
            failWith("the value of " + key.toStdString() + " breaks the string rules", directory,
                     text);
        if (key == u"Exec") exec = value;
        if (key == u"Path") path = value;
        if (key == u"Icon") iconValue = value;
    }
    if (!exec || !path || !iconValue) failWith("Exec, Path or Icon missing", directory, text);
    const std::optional<QStringList> arguments = execArguments(*exec);
    if (!arguments) failWith("the Exec value breaks the quoting rules", directory, text);
    if (*arguments != QStringList{program}) failWith("Exec names another program", directory, text);
    if (*path != directory) failWith("Path names another directory", directory, text);
    if (*iconValue != icon) failWith("Icon names another file", directory, text);

    static const QByteArray out = qgetenv("VARNEL_FUZZ_LAUNCHER_OUT");
    if (!out.isEmpty()) {
        const QByteArray name = QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex();
        QFile file(QString::fromLocal8Bit(out) + u'/' + QString::fromLatin1(name) +
                   QStringLiteral(".desktop"));
        if (file.open(QIODevice::WriteOnly)) file.write(text.toUtf8());
    }
    return 0;
}
