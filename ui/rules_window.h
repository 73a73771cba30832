#pragma once

#include <QWidget>

class QTextEdit;

namespace varnel {

// "Game Rules": a small fixed window that shows either the rules or the overview.
class RulesWindow final : public QWidget {
    Q_OBJECT
public:
    explicit RulesWindow(QWidget* parent = nullptr);

    // "View Game Rules" and "Game OverView": each shows the window with its own text when
    // the window is hidden, and hides the window and its own text when it is shown; so the
    // other command, picked while the window is open, closes it.
    void toggleRules();
    void toggleOverview();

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
    bool filled_ = false;
};

}  // namespace varnel
