#pragma once

#include <QSize>
#include <QString>
#include <array>

// How large the table is drawn: 75 %, 100 %, 150 % or 200 % of its laid-out size (75 % for a
// 640 x 480 screen), chosen at start
// to fit the screen and kept in the game's settings file beside the location file. The
// settings file is written whole or not at all, and read only when it is a regular file.
namespace varnel::view {

inline constexpr std::array<double, 4> kScales = {0.75, 1.0, 1.5, 2.0};

// Which of kScales are offered on a screen whose free area is `available`, for a window of
// `client` (the table at 100 %) plus `frame` (the menu bar, title bar and borders, which do not
// scale): those at which the whole window fits, and the smallest always, there being none
// smaller to fall back on.
std::array<bool, kScales.size()> fittingScales(QSize client, QSize frame, QSize available);

// The largest scale fittingScales offers.
double largestFitting(QSize client, QSize frame, QSize available);

// The scale kept in the settings of `configDir` ("settings.ini"), or 0 when none is kept or
// it is not one of kScales.
double savedScale(const QString& configDir);
// Keeps `scale`; a settings file that cannot be written leaves the choice for this run only,
// and gives false.
bool saveScale(const QString& configDir, double scale);

// Whether cards move on the table ("Animate Cards"): on unless the settings keep it off.
bool savedAnimate(const QString& configDir);
// Keeps the choice; as with the scale, a settings file that cannot be written keeps it for
// this run only, and gives false.
bool saveAnimate(const QString& configDir, bool animate);

// Whether the messages that only say something are announced on the table instead of in
// boxes ("Announce on the Table"): off unless the settings keep it on. Kept as the animation.
bool savedAnnounce(const QString& configDir);
bool saveAnnounce(const QString& configDir, bool announce);

// The next scale up (step 1) or down (step -1), staying at the ends.
double stepScale(double scale, int step);

}  // namespace varnel::view
