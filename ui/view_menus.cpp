#include "ui/view_menus.h"

#include <QAction>
#include <QActionGroup>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

#include "ui/placements.h"
#include "ui/table_places.h"
#include "ui/view_scale.h"

namespace varnel {
namespace {

// The object name of the View menu's level for `scale`: "zoom100", "zoom150", "zoom200".
QString zoomLevelName(double scale) { return QStringLiteral("zoom%1").arg(qRound(scale * 100)); }

// The View menu's caption of a level, its mnemonic a digit no other level starts with:
// "&100 %", "1&50 %", "&200 %".
QString levelCaption(double scale) {
    const QString percent = QString::number(qRound(scale * 100));
    const int at = percent == QStringLiteral("150") ? 1 : 0;
    return percent.left(at) + QLatin1Char('&') + percent.mid(at) + QStringLiteral(" %");
}

// `shown` first (the menu shows the first key), then the platform's keys for `standard`, each
// once: the same key twice on one action would make it ambiguous.
QList<QKeySequence> keysFirst(const QKeySequence& shown, QKeySequence::StandardKey standard) {
    QList<QKeySequence> keys{shown};
    for (const QKeySequence& key : QKeySequence::keyBindings(standard)) {
        if (!keys.contains(key)) keys << key;
    }
    return keys;
}

QAction* addAction(QMenu* menu, const QString& caption, const QString& name) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(name);
    return action;
}

}  // namespace

ViewMenus::ViewMenus(QMenuBar* bar, const Placements& layout, QString configDir)
    : QObject(bar),
      bar_(bar),
      layout_(layout),
      configDir_(std::move(configDir)),
      largestOffered_(view::kScales.back()) {}

void ViewMenus::addHint(QMenu* options) {
    QAction* hint = addAction(options, QStringLiteral("&Hint\tH"), QStringLiteral("hint"));
    hint->setToolTip(QStringLiteral("Key H"));  // the table's key: shown, not a shortcut
    connect(hint, &QAction::triggered, this, &ViewMenus::hintAsked);
}

void ViewMenus::addReview(QMenu* options) {
    QAction* review =
        addAction(options, QStringLiteral("&Review the Hand"), QStringLiteral("reviewHand"));
    review->setEnabled(false);
    connect(review, &QAction::triggered, this, &ViewMenus::reviewAsked);
}

void ViewMenus::addAnnounce(QMenu* options) {
    // Messages on the table instead of in boxes; read once from the settings, and kept at
    // each switch.
    QAction* announce = addAction(options, QStringLiteral("Announce on the &Table"),
                                  QStringLiteral("announceOnTable"));
    announce->setCheckable(true);
    announce->setChecked(view::savedAnnounce(configDir_));
    connect(announce, &QAction::toggled, this, [this](bool on) {
        if (!view::saveAnnounce(configDir_, on)) emit settingNotKept();
        emit announceSwitched(on);
    });
}

// View: the table at 75 %, 100 %, 150 % or 200 %; Ctrl++ and Ctrl+- step through them.
void ViewMenus::addViewMenu() {
    QMenu* view = bar_->addMenu(QStringLiteral("&View"));
    connect(view, &QMenu::aboutToShow, this, &ViewMenus::offerFittingLevels);
    bar_->window()->installEventFilter(this);  // its showing: the screen it is on is known
    auto* levels = new QActionGroup(this);
    for (double scale : view::kScales) {
        QAction* level = addAction(view, levelCaption(scale), zoomLevelName(scale));
        level->setCheckable(true);
        level->setChecked(scale == 1.0);
        levels->addAction(level);
        connect(level, &QAction::triggered, this, [this, scale] { zoomTo(scale); });
    }
    view->addSeparator();
    QAction* larger = addAction(view, QStringLiteral("&Larger"), QStringLiteral("zoomIn"));
    // Ctrl++ and Ctrl+-, shown in the menu, and the platform's own zoom keys besides.
    larger->setShortcuts(keysFirst(QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence::ZoomIn));
    connect(larger, &QAction::triggered, this,
            [this] { zoomTo(view::stepScale(layout_.scale(), 1)); });
    QAction* smaller = addAction(view, QStringLiteral("&Smaller"), QStringLiteral("zoomOut"));
    smaller->setShortcuts(keysFirst(QKeySequence(Qt::CTRL | Qt::Key_Minus), QKeySequence::ZoomOut));
    connect(smaller, &QAction::triggered, this,
            [this] { zoomTo(view::stepScale(layout_.scale(), -1)); });
}

void ViewMenus::setReviewable(bool reviewable) {
    if (auto* review = bar_->findChild<QAction*>(QStringLiteral("reviewHand")))
        review->setEnabled(reviewable);
}

bool ViewMenus::announceOnTable() const {
    const auto* announce = bar_->findChild<QAction*>(QStringLiteral("announceOnTable"));
    return announce != nullptr && announce->isChecked();
}

void ViewMenus::zoomTo(double scale) {
    scale = std::min(scale, largestOffered_);  // Ctrl++ stops at the largest level offered
    if (showScale(scale) && !view::saveScale(configDir_, scale)) emit settingNotKept();
}

bool ViewMenus::showScale(double scale) {
    if (auto* level = bar_->findChild<QAction*>(zoomLevelName(scale))) level->setChecked(true);
    if (scale == layout_.scale()) return false;
    emit scaleAsked(scale);
    return true;
}

void ViewMenus::chooseStartScale(const QWidget& window) {
    const QScreen* screen = window.screen();
    if (screen == nullptr) return;
    // The title bar and borders are not known before the window is shown: allow for them.
    const QSize frame(16, bar_->sizeHint().height() + 40);
    const double fitting = view::largestFitting(layout::kClient.px().size(), frame,
                                                screen->availableGeometry().size());
    const double saved = view::savedScale(configDir_);
    showScale(saved > 0.0 && saved <= fitting ? saved : fitting);
    offerFittingLevels();
}

void ViewMenus::offerFittingLevels() {
    QWidget* window = bar_->window();
    const QScreen* screen = window->screen();
    if (screen == nullptr) return;
    // What the window has besides the table: the menu bar, and the title bar and borders,
    // measured once it is on the screen; never less than the allowance made before the frame
    // is known, as a window manager may add its frame late.
    QSize frame(16, bar_->sizeHint().height() + 40);
    if (window->isVisible()) {
        frame = frame.expandedTo(window->frameGeometry().size() - window->geometry().size() +
                                 QSize(0, bar_->height()));
    }
    const auto fits =
        view::fittingScales(layout::kClient.px().size(), frame, screen->availableGeometry().size());
    for (std::size_t i = 0; i < view::kScales.size(); ++i) {
        if (auto* level = bar_->findChild<QAction*>(zoomLevelName(view::kScales[i])))
            level->setEnabled(fits[i]);
        if (fits[i]) largestOffered_ = view::kScales[i];
    }
    if (layout_.scale() > largestOffered_) showScale(largestOffered_);
}

// The screen the window is on, and its free area, followed from the window's first showing.
void ViewMenus::watchScreen() {
    QWindow* handle = bar_->window()->windowHandle();
    if (handle == nullptr) return;
    watching_ = true;
    connect(handle, &QWindow::screenChanged, this, [this](QScreen* screen) {
        disconnect(screenResized_);
        if (screen != nullptr) {
            screenResized_ = connect(screen, &QScreen::availableGeometryChanged, this,
                                     &ViewMenus::offerFittingLevels);
        }
        offerFittingLevels();
    });
    if (QScreen* screen = handle->screen()) {
        screenResized_ = connect(screen, &QScreen::availableGeometryChanged, this,
                                 &ViewMenus::offerFittingLevels);
    }
}

bool ViewMenus::eventFilter(QObject* watched, QEvent* event) {
    if (watched == bar_->window() && event->type() == QEvent::Show) {
        if (!watching_) watchScreen();
        offerFittingLevels();
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace varnel
