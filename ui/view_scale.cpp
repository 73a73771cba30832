#include "ui/view_scale.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <cmath>

#include "store/ini_lines.h"
#include "store/whole_file.h"

namespace varnel::view {
namespace {

constexpr char kKey[] = "view/scale";
constexpr char kAnimateKey[] = "view/animateCards";
constexpr char kAnnounceKey[] = "options/announceOnTable";

QString settingsFile(const QString& configDir) {
    return configDir + QStringLiteral("/settings.ini");
}

// The settings file is a few "[section]" and "key=value" lines; a larger one is not ours.
constexpr std::size_t kSettingsLimit = 64 * 1024;

// The value of `key` ("section/name") in the settings of `configDir`; empty when the file or
// the key is not there, or the file is not a regular file (never opened then).
QString keptValue(const QString& configDir, const char* key) {
    const store::ReadFile file = store::readRegular(
        QFile::encodeName(settingsFile(configDir)).toStdString(), kSettingsLimit);
    if (file.found != store::Found::Read) return {};
    return QString::fromStdString(store::ini::value(file.bytes, key));
}

// Writes `value` under `key`, every other line of the file kept; false when the file could
// not be written whole (it is then as it was).
bool keep(const QString& configDir, const char* key, const QString& value) {
    if (!QDir().mkpath(configDir)) return false;
    const std::string path = QFile::encodeName(settingsFile(configDir)).toStdString();
    const store::ReadFile file = store::readRegular(path, kSettingsLimit);
    if (file.found != store::Found::Read && file.found != store::Found::Absent) return false;
    return store::writeWhole(path, store::ini::withValue(file.bytes, key, value.toStdString()))
        .empty();
}

// A switch as the settings spell it.
bool switchOf(const QString& text, bool byDefault) {
    if (text == QStringLiteral("true") || text == QStringLiteral("1")) return true;
    if (text == QStringLiteral("false") || text == QStringLiteral("0")) return false;
    return byDefault;
}

int indexOf(double scale) {
    for (std::size_t i = 0; i < kScales.size(); ++i) {
        if (std::abs(kScales[i] - scale) < 1e-6) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace

std::array<bool, kScales.size()> fittingScales(QSize client, QSize frame, QSize available) {
    std::array<bool, kScales.size()> fits{};
    for (std::size_t i = 0; i < kScales.size(); ++i) {
        const QSize window(static_cast<int>(client.width() * kScales[i]) + frame.width(),
                           static_cast<int>(client.height() * kScales[i]) + frame.height());
        fits[i] = i == 0 ||
                  (window.width() <= available.width() && window.height() <= available.height());
    }
    return fits;
}

double largestFitting(QSize client, QSize frame, QSize available) {
    const std::array<bool, kScales.size()> fits = fittingScales(client, frame, available);
    double best = kScales.front();
    for (std::size_t i = 0; i < kScales.size(); ++i) {
        if (fits[i]) best = kScales[i];
    }
    return best;
}

double savedScale(const QString& configDir) {
    if (configDir.isEmpty()) return 0.0;
    bool number = false;
    const double scale = keptValue(configDir, kKey).toDouble(&number);
    return number && indexOf(scale) >= 0 ? scale : 0.0;
}

bool saveScale(const QString& configDir, double scale) {
    if (configDir.isEmpty() || savedScale(configDir) == scale) return true;
    return keep(configDir, kKey, QString::number(scale));
}

// A switch kept under `key`, `byDefault` when none is kept.
bool savedSwitch(const QString& configDir, const char* key, bool byDefault) {
    if (configDir.isEmpty()) return byDefault;
    return switchOf(keptValue(configDir, key), byDefault);
}

bool saveSwitch(const QString& configDir, const char* key, bool byDefault, bool on) {
    if (configDir.isEmpty() || savedSwitch(configDir, key, byDefault) == on) return true;
    return keep(configDir, key, on ? QStringLiteral("true") : QStringLiteral("false"));
}

bool savedAnimate(const QString& configDir) { return savedSwitch(configDir, kAnimateKey, true); }

bool saveAnimate(const QString& configDir, bool animate) {
    return saveSwitch(configDir, kAnimateKey, true, animate);
}

bool savedAnnounce(const QString& configDir) { return savedSwitch(configDir, kAnnounceKey, false); }

bool saveAnnounce(const QString& configDir, bool announce) {
    return saveSwitch(configDir, kAnnounceKey, false, announce);
}

double stepScale(double scale, int step) {
    const int i = std::max(0, indexOf(scale));
    const int next = std::clamp(i + step, 0, static_cast<int>(kScales.size()) - 1);
    return kScales[static_cast<std::size_t>(next)];
}

}  // namespace varnel::view
