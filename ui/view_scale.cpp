#include "ui/view_scale.h"

#include <QDir>
#include <QSettings>
#include <algorithm>
#include <cmath>

namespace varnel::view {
namespace {

constexpr char kKey[] = "view/scale";
constexpr char kAnimateKey[] = "view/animateCards";
constexpr char kAnnounceKey[] = "options/announceOnTable";

QString settingsFile(const QString& configDir) {
    return configDir + QStringLiteral("/settings.ini");
}

// Writes `value` under `key`; a settings file that cannot be written keeps nothing.
void keep(const QString& configDir, const char* key, const QVariant& value) {
    QDir().mkpath(configDir);
    QSettings settings(settingsFile(configDir), QSettings::IniFormat);
    settings.setValue(QLatin1String(key), value);
}

int indexOf(double scale) {
    for (std::size_t i = 0; i < kScales.size(); ++i) {
        if (std::abs(kScales[i] - scale) < 1e-6) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace

double largestFitting(QSize client, QSize frame, QSize available) {
    double best = kScales.front();
    for (double scale : kScales) {
        const QSize window(static_cast<int>(client.width() * scale) + frame.width(),
                           static_cast<int>(client.height() * scale) + frame.height());
        if (window.width() <= available.width() && window.height() <= available.height()) {
            best = scale;
        }
    }
    return best;
}

double savedScale(const QString& configDir) {
    if (configDir.isEmpty()) return 0.0;
    const QSettings settings(settingsFile(configDir), QSettings::IniFormat);
    const double scale = settings.value(QLatin1String(kKey), 0.0).toDouble();
    return indexOf(scale) >= 0 ? scale : 0.0;
}

void saveScale(const QString& configDir, double scale) {
    if (configDir.isEmpty() || savedScale(configDir) == scale) return;
    keep(configDir, kKey, scale);
}

// A switch kept under `key`, `byDefault` when none is kept.
bool savedSwitch(const QString& configDir, const char* key, bool byDefault) {
    if (configDir.isEmpty()) return byDefault;
    const QSettings settings(settingsFile(configDir), QSettings::IniFormat);
    return settings.value(QLatin1String(key), byDefault).toBool();
}

void saveSwitch(const QString& configDir, const char* key, bool byDefault, bool on) {
    if (configDir.isEmpty() || savedSwitch(configDir, key, byDefault) == on) return;
    keep(configDir, key, on);
}

bool savedAnimate(const QString& configDir) { return savedSwitch(configDir, kAnimateKey, true); }

void saveAnimate(const QString& configDir, bool animate) {
    saveSwitch(configDir, kAnimateKey, true, animate);
}

bool savedAnnounce(const QString& configDir) { return savedSwitch(configDir, kAnnounceKey, false); }

void saveAnnounce(const QString& configDir, bool announce) {
    saveSwitch(configDir, kAnnounceKey, false, announce);
}

double stepScale(double scale, int step) {
    const int i = std::max(0, indexOf(scale));
    const int next = std::clamp(i + step, 0, static_cast<int>(kScales.size()) - 1);
    return kScales[static_cast<std::size_t>(next)];
}

}  // namespace varnel::view
