#pragma once

#include <QString>
#include <QtPlugin>

class QWidget;

namespace varnel {

class RecordedHands;
class StatisticsWindow;

// The parts of the window that its first picture does not need, each a library of its own
// (a Qt plugin beside the program) loaded when it is first asked for: File > Statistics with
// its charts, and the tables over the network with the network libraries. The program then
// starts without loading, relocating and initialising those libraries.

// File > Statistics (varnel-statistics).
class StatisticsPart {
public:
    virtual ~StatisticsPart() = default;
    // The statistics window of `record`, a window of its own over `parent`.
    virtual StatisticsWindow* window(RecordedHands& record, QWidget* parent) = 0;
};

// How a table window over the network is drawn and where the person's settings are: the
// pictures of `cardsDir` at `scale`, the zoom, the options and what the dialogs were last given
// kept in the settings of `configDir`.
struct NetworkTableSetting {
    QString cardsDir;
    double scale = 1.0;
    QString configDir;
    QString seatsDir;  // where a joined seat's token is kept, to take it back after a restart
};

// File > "Host a Table…" and "Join a Table…" (varnel-network).
class NetworkPart {
public:
    virtual ~NetworkPart() = default;
    // Each asks in a dialog over `parent`, then opens a table window seated at a table server
    // of this program's own or at another's.
    virtual void hostTable(QWidget* parent, const NetworkTableSetting& setting) = 0;
    virtual void joinTable(QWidget* parent, const NetworkTableSetting& setting) = 0;
};

namespace parts {

// Where the parts are looked for after the program's own directory (where the build tree and
// an installation put them): the installed program's directory, and the build tree's for the
// tests.
void searchAlso(const QString& directory);

// The part, loaded on the first call; null when it cannot be found or loaded, `error` then
// saying why.
StatisticsPart* statistics(QString& error);
NetworkPart* network(QString& error);

}  // namespace parts
}  // namespace varnel

Q_DECLARE_INTERFACE(varnel::StatisticsPart, "io.github.varnel.StatisticsPart/1")
Q_DECLARE_INTERFACE(varnel::NetworkPart, "io.github.varnel.NetworkPart/2")
