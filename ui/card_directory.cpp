#include "ui/card_directory.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <utility>

#include "store/whole_file.h"

namespace varnel {
namespace {

bool isDirectory(const QString& path) { return !path.isEmpty() && QFileInfo(path).isDir(); }

// `base`/`name` with "/" separators, no doubled or trailing separator; empty for an empty base.
QString under(const QString& base, const QString& name) {
    if (base.isEmpty()) return {};
    return QDir::cleanPath(QDir::fromNativeSeparators(base) + QLatin1Char('/') + name);
}

}  // namespace

CardDirectory::CardDirectory(DirectorySearch search) : search_(std::move(search)) {}

QString CardDirectory::locationFile() const {
    return under(search_.configDir, QLatin1String(kLocationFileName));
}

QStringList CardDirectory::searchOrder() const {
    QStringList candidates;
    const auto add = [&candidates](const QString& path) {
        if (!path.isEmpty() && !candidates.contains(path)) candidates << path;
    };
    add(under(search_.programDir, QStringLiteral("cards")));
    add(under(search_.installedDir, QStringLiteral("cards")));
    for (const QString& dataDir : search_.dataDirs)
        add(under(dataDir, QStringLiteral("varnel/cards")));
    return candidates;
}

void CardDirectory::readLocation() {
    const QString path = locationFile();
    // Only a regular file is opened: a named pipe in its place would block the start, and a
    // directory or device holds no line.
    if (!path.isEmpty() && QFileInfo(path).isFile()) {
        // Unbuffered, so that no more than kLocationReadLimit bytes are asked of the file: a
        // buffered read would fetch a block several times that size. A path is never longer
        // than that limit, so a longer line holds no location and is cut there.
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) return;
        QByteArray line = file.read(kLocationReadLimit);
        // An unreadable or empty file has no first line: Text2 stays as it was; so does a line
        // holding a NUL byte, which no path can hold.
        if (line.isEmpty()) return;
        if (const qsizetype end = line.indexOf('\n'); end >= 0) line.truncate(end);
        while (line.endsWith('\r')) line.chop(1);
        if (line.contains('\0')) return;
        text2_ = QFile::decodeName(line);
        return;
    }
    // A first start: remember the place whose "cards" the search finds first, so that the
    // game started from any directory finds its pictures without the prompt; with none
    // found anywhere, the working directory.
    QString location = search_.workingDir;
    for (const QString& candidate : searchOrder()) {
        if (isDirectory(candidate)) {
            location = QFileInfo(candidate).path();
            break;
        }
    }
    writeLocation(location.trimmed());
    text2_ = location;
}

bool CardDirectory::writeLocation(const QString& line) {
    const QString path = locationFile();
    if (path.isEmpty()) return false;
    locationNotKept_ = true;  // until written
    if (!QDir().mkpath(search_.configDir)) return false;
    // Something other than a regular file under that name (a directory, a named pipe, a link
    // to a device) is left alone: the location is then not remembered.
    const QFileInfo existing(path);
    if (existing.exists() && !existing.isFile()) return false;
    const QByteArray content = QFile::encodeName(line) + '\n';
    // The same line already there: nothing to write. Only a file of the same size is read, and
    // only that much of it.
    if (existing.isFile() && existing.size() == content.size()) {
        QFile current(path);
        if (current.open(QIODevice::ReadOnly | QIODevice::Unbuffered) &&
            current.read(content.size()) == content) {
            locationNotKept_ = false;
            return true;
        }
    }
    // Whole or not at all: a full disk leaves the old file (or none), never an empty one.
    locationNotKept_ =
        !store::writeWhole(QFile::encodeName(path).toStdString(), content.toStdString()).empty();
    return !locationNotKept_;
}

bool CardDirectory::testLocation() {
    // A relative location is taken from the working directory, as the program's own
    // relative paths are; an empty one names no location.
    const QString remembered =
        text2_.isEmpty()
            ? QString()
            : under(QDir(search_.workingDir).filePath(QDir::fromNativeSeparators(text2_)),
                    QStringLiteral("cards"));
    if (isDirectory(remembered)) {
        cardsDir_ = remembered;
        return true;
    }
    promptShown_ = true;
    // The prompt offers the place whose pictures the game goes on with, so that confirming it
    // as it stands makes the location proper; with none found, the working directory.
    text2_ = search_.workingDir;
    for (const QString& candidate : searchOrder()) {
        if (isDirectory(candidate)) {
            cardsDir_ = candidate;
            text2_ = QFileInfo(candidate).path();
            break;
        }
    }
    return false;
}

bool CardDirectory::openTest() {
    readLocation();
    return testLocation();
}

bool CardDirectory::confirm(const QString& typed) {
    const QString line = typed.trimmed();
    bool proper = false;
    if (writeLocation(line)) {
        proper = openTest();
    } else {
        text2_ = line;
        proper = testLocation();
    }
    if (proper) promptShown_ = false;
    return proper;
}

void CardDirectory::showPrompt() {
    promptShown_ = true;
    text2_ = search_.workingDir;
}

bool CardDirectory::cardBackExists(const QString& back) const {
    if (cardsDir_.isEmpty() || back.isEmpty()) return false;
    return QFileInfo(cardsDir_ + QLatin1Char('/') + back + QStringLiteral(".gif")).isFile();
}

DirectorySearch CardDirectory::forThisProgram(const QString& installedDir) {
    DirectorySearch search;
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (!config.isEmpty()) search.configDir = config + QStringLiteral("/varnel");
    search.workingDir = QDir::currentPath();
    // The program's directory is known only once the application object exists.
    if (QCoreApplication::instance() != nullptr)
        search.programDir = QCoreApplication::applicationDirPath();
    search.installedDir = installedDir;
    search.dataDirs = QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
    return search;
}

}  // namespace varnel
