#pragma once

#include <QFont>
#include <QWidget>

class QTextEdit;

namespace varnel {

// "Game Rules": a small window that shows either the rules or the overview. It follows the
// table's zoom and may be resized; its text wraps to its width.
class RulesWindow final : public QWidget {
    Q_OBJECT
public:
    explicit RulesWindow(QWidget* parent = nullptr);

    // "View Game Rules" and "Game OverView": each shows the window with its own text when
    // the window is hidden, and hides the window and its own text when it is shown; so the
    // other command, picked while the window is open, closes it.
    void toggleRules();
    void toggleOverview();

    // The window's size and type for the table drawn `scale` times its size.
    void setScale(double scale);

    bool rulesShown() const;
    bool overviewShown() const;

protected:
    // Closed from its title bar: both texts go with it, so the next command starts afresh.
    void closeEvent(QCloseEvent* event) override;

private:
    void toggle(QTextEdit* text);
    // Puts the texts in their boxes, the first time the window opens.
    void fillTexts();
    QTextEdit* rules_;
    QTextEdit* overview_;
    QFont baseFont_;  // the type at 100 %
    bool filled_ = false;
};

}  // namespace varnel
