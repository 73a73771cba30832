#pragma once

#include <QMetaObject>
#include <QObject>
#include <QString>

#include "game/base/table_state.h"

class QMenuBar;
class QWidget;

namespace varnel {

class CardMotion;
class Placements;
class Table;
class ViewMenus;

// The window's menus: File, Options, View, Game Rules and About. The commands go to the
// table; the motion switch, "Announce on the Table" and the View's zoom levels are kept in the
// settings of `configDir`; what the window itself shows (the hint, the about text, the card back
// panel, the rules, the table's scale) is asked for by a signal. The commands of the person's
// own view (the zoom, the hint, the review, the announcements) are ViewMenus', shared with the
// table window of a game over the network.
class WindowMenus final : public QObject {
    Q_OBJECT
public:
    WindowMenus(QMenuBar* bar, Table& table, CardMotion& motion, const Placements& layout,
                QString configDir);

    // The check marks that follow the table: "Show All Cards", "Game Demo" and the computer
    // players; and "Review the Hand", enabled once a hand the person played has been scored.
    void showMarks(const TableState& state);

    // The table at `scale` with its level checked in the View menu, kept in the settings.
    void zoomTo(double scale);
    // The table at `scale` with its level checked, not kept; whether the scale changed.
    bool showScale(double scale);
    // The scale to start with: the one kept in the settings when it fits the screen of
    // `window`, else the largest that fits.
    void chooseStartScale(const QWidget& window);
    // The View menu offers only the levels at which the window fits the screen it is on
    // (see ViewMenus::offerFittingLevels).
    void offerFittingLevels();
    // Whether "Announce on the Table" is checked.
    bool announceOnTable() const;

signals:
    void tableChanged();  // a command went to the table: it is drawn again
    void hintAsked();
    void reviewAsked();  // Options > Review the Hand
    void aboutAsked();
    void cardBackPanelAsked();
    void rulesAsked();
    void overviewAsked();
    void scaleAsked(double scale);   // draw the table at `scale`
    void announceSwitched(bool on);  // "Announce on the Table" checked or not
    void settingNotKept();           // the settings file could not be written
    void newGameAsked();             // File > New Game
    void statisticsAsked();          // File > Statistics
    void hostAsked();                // File > Host a Table…
    void joinAsked();                // File > Join a Table…

private:
    void buildFileMenu();
    void buildOptionsMenu();
    void buildRulesMenus();

    QMenuBar* bar_;
    Table& table_;
    CardMotion& motion_;
    QString configDir_;
    ViewMenus* own_;
};

}  // namespace varnel
