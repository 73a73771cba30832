/*
 * Loads the optional parts, which are Qt plugin files, the first time each is asked for, and keeps
 * the loaded object for the rest of the run. It searches the program's own directory first, then
 * the directories added through searchAlso. statistics and network each call load with their
 * file's base name.
 */
#include "ui/window_parts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPluginLoader>
#include <QStringList>

namespace varnel::parts {
namespace {

// Built on its first call and shared by searchAlso and load.
QStringList& extraDirectories() {
    static QStringList directories;
    return directories;
}

// The part's plugin object, loaded once and kept for the rest of the run (its windows and
// their code live as long as the program).
template <class Part>
Part* load(const char* name, QString& error) {
    // Each Part type gets its own static, so the two parts are kept separately. After a failed
    // load this stays null, and the next call searches again.
    static Part* part = nullptr;
    if (part != nullptr) return part;
    // For example, "varnel-network" becomes "varnel-network.so".
    const QString file = QLatin1String(name) + QStringLiteral(".so");
    QStringList searched;
    for (const QString& directory :
         QStringList{QCoreApplication::applicationDirPath()} + extraDirectories()) {
        const QString path = QDir(directory).filePath(file);
        searched << QDir::toNativeSeparators(path);
        if (!QFileInfo::exists(path)) continue;
        QPluginLoader loader(path);
        QObject* instance = loader.instance();
        // The first file found ends the search: if it cannot be loaded, the later directories are
        // not tried.
        if (instance == nullptr) {
            error = loader.errorString();
            return nullptr;
        }
        part = qobject_cast<Part*>(instance);
        if (part == nullptr) error = QStringLiteral("%1 is not the part it should be").arg(path);
        return part;
    }
    // Lists every path tried, in the platform's separators.
    error = QStringLiteral("%1 was not found (looked for %2)").arg(file, searched.join(u", "));
    return nullptr;
}

}  // namespace

void searchAlso(const QString& directory) {
    if (!extraDirectories().contains(directory)) extraDirectories() << directory;
}

StatisticsPart* statistics(QString& error) {
    return load<StatisticsPart>("varnel-statistics", error);
}

NetworkPart* network(QString& error) { return load<NetworkPart>("varnel-network", error); }

}  // namespace varnel::parts
