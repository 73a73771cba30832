#pragma once

#include <QMessageBox>
#include <QString>
#include <functional>

namespace varnel {

// Asks `text` in a box over `parent` that answers through the event loop (nothing waits for
// it), No the default and Escape's answer; `onYes` runs on Yes.
inline QMessageBox* askYesNo(QWidget* parent, const QString& title, const QString& text,
                             std::function<void()> onYes) {
    auto* box = new QMessageBox(QMessageBox::Question, title, text,
                                QMessageBox::Yes | QMessageBox::No, parent);
    box->setDefaultButton(QMessageBox::No);
    box->setEscapeButton(QMessageBox::No);
    box->setWindowModality(Qt::WindowModal);
    box->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(box, &QMessageBox::finished, parent, [onYes = std::move(onYes)](int answer) {
        if (answer == QMessageBox::Yes) onYes();
    });
    box->open();
    return box;
}

}  // namespace varnel
