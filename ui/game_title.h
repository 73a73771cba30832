#pragma once

#include <QString>

namespace varnel {

// The caption of the table window and of every message box the game shows.
inline QString gameTitle() { return QStringLiteral("5 POINT VARNEL"); }

}  // namespace varnel
