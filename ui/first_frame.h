#pragma once

#include <functional>

class QWindow;

namespace varnel {

// Runs `work` once, through the event loop, just after `window`'s first expose has been
// handled (its first frame painted): for what the first picture does not need, so that it
// does not hold that picture back.
void afterFirstFrame(QWindow& window, std::function<void()> work);

}  // namespace varnel
