#pragma once

#include <QString>

class QWindow;

namespace varnel {

// Gives the program the icon drawn from `iconFile` once `window` is first on the screen, and
// every window with it. The icon is drawn from an SVG, which loads Qt's SVG plugin:
// milliseconds that the window's first frame does not need.
void setAppIconOnceShown(QWindow& window, const QString& iconFile);

}  // namespace varnel
