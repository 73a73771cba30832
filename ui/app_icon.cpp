#include "ui/app_icon.h"

#include <QApplication>
#include <QEvent>
#include <QIcon>
#include <QTimer>
#include <QWindow>
#include <utility>

namespace varnel {
namespace {

// Watches the window for its first expose, then sets the icon just after it has been handled
// (the first frame painted) and goes away.
class IconOnceShown final : public QObject {
public:
    IconOnceShown(QWindow& window, QString iconFile)
        : QObject(&window), iconFile_(std::move(iconFile)) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] {
                QApplication::setWindowIcon(QIcon(iconFile_));
                deleteLater();
            });
        }
        return false;
    }

private:
    QString iconFile_;
};

}  // namespace

void setAppIconOnceShown(QWindow& window, const QString& iconFile) {
    window.installEventFilter(new IconOnceShown(window, iconFile));
}

}  // namespace varnel
