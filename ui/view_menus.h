#pragma once

#include <QObject>
#include <QString>

class QMenu;
class QMenuBar;
class QWidget;

namespace varnel {

class Placements;

// The menu commands of a person's own view of a table, whatever the table: the View menu's
// zoom levels, and the Options that change nothing another player sees (the hint, the review
// of the person's own hand, announcements on the table). The game's window and the table
// window of a game over the network both build them here, each placing the options in its
// own Options menu. The zoom level and "Announce on the Table" are kept in the settings of
// `configDir`; what the window itself shows is asked for by a signal.
class ViewMenus final : public QObject {
    Q_OBJECT
public:
    ViewMenus(QMenuBar* bar, const Placements& layout, QString configDir);

    // The options, each added to `options` where the caller wants it.
    void addHint(QMenu* options);    // "Hint" (key H)
    void addReview(QMenu* options);  // "Review the Hand", disabled until setReviewable(true)
    void addAnnounce(QMenu* options);
    // View: the levels, "Larger" and "Smaller", as a menu of the bar.
    void addViewMenu();

    void setReviewable(bool reviewable);
    // The table at `scale` with its level checked in the View menu, kept in the settings.
    void zoomTo(double scale);
    // The table at `scale` with its level checked, not kept; whether the scale changed.
    bool showScale(double scale);
    // The scale to start with: the one kept in the settings when it fits the screen of
    // `window`, else the largest that fits.
    void chooseStartScale(const QWidget& window);
    // The View menu offers only the levels at which the window fits the screen it is on; a
    // level that no longer fits (the window moved to a smaller screen, or the screen changed)
    // gives way to the largest that does, for this run. Done whenever the window is shown,
    // changes screen or its screen changes, and as the View menu opens.
    void offerFittingLevels();
    // Whether "Announce on the Table" is checked (false until it is added).
    bool announceOnTable() const;

signals:
    void hintAsked();
    void reviewAsked();
    void scaleAsked(double scale);   // draw the table at `scale`
    void announceSwitched(bool on);  // "Announce on the Table" checked or not
    void settingNotKept();           // the settings file could not be written

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watchScreen();

    QMenuBar* bar_;
    const Placements& layout_;
    QString configDir_;
    double largestOffered_;                  // the largest level the View menu offers
    bool watching_ = false;                  // the window's screen is followed
    QMetaObject::Connection screenResized_;  // the window's screen's free area changing
};

}  // namespace varnel
