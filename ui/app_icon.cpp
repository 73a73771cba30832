/*
 * Sets the program-wide window icon only after the given window has drawn its first frame.
 */
#include "ui/app_icon.h"

#include <QApplication>
#include <QIcon>
#include <QWindow>

#include "ui/first_frame.h"

namespace varnel {

void setAppIconOnceShown(QWindow& window, const QString& iconFile) {
    afterFirstFrame(window, [iconFile] { QApplication::setWindowIcon(QIcon(iconFile)); });
}

}  // namespace varnel
