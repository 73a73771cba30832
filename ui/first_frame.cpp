#include "ui/first_frame.h"

#include <QEvent>
#include <QTimer>
#include <QWindow>
#include <utility>

namespace varnel {
namespace {

// Watches the window for its first expose, then runs the work just after the expose has been
// handled, and goes away.
class FirstFrameWatch final : public QObject {
public:
    FirstFrameWatch(QWindow& window, std::function<void()> work)
        : QObject(&window), work_(std::move(work)) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] {
                work_();
                deleteLater();
            });
        }
        return false;
    }

private:
    std::function<void()> work_;
};

}  // namespace

void afterFirstFrame(QWindow& window, std::function<void()> work) {
    window.installEventFilter(new FirstFrameWatch(window, std::move(work)));
}

}  // namespace varnel
