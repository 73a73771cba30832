#pragma once

#include <QDialog>
#include <QString>
#include <array>
#include <vector>

#include "net/client_message.h"

class QComboBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace varnel {

// The port a table is hosted on unless the host says otherwise.
inline constexpr int kDefaultTablePort = 47011;

// What a person typed into the table dialogs, kept in the game's settings file between runs:
// the name, and the last server joined (its address, port and fingerprint) or port hosted on.
struct TableEntries {
    QString name;
    QString address;
    int port = 0;  // 0: none kept
    QString fingerprint;
    int hostPort = 0;
};
// The entries kept in the settings of `configDir`; empty ones when none are kept or
// `configDir` is empty.
TableEntries keptTableEntries(const QString& configDir);
// Keeps `entries` (an empty text or a zero port is not written); false when the settings file
// could not be written.
bool keepTableEntries(const QString& configDir, const TableEntries& entries);

// File > "Host a Table…": the host's name, who plays the other seats (the host sits South, the
// partner North, West on the host's left and East on the right, named so in every window) and
// the port.
class HostTableDialog final : public QDialog {
    Q_OBJECT
public:
    explicit HostTableDialog(QWidget* parent = nullptr);

    // Fills in the name and the port as last kept.
    void fillIn(const TableEntries& kept);
    QString name() const;
    std::vector<net::SeatKind> seats() const;  // seats 1..4 in order
    int port() const;

    // For the tests.
    QLineEdit* nameEdit() const { return name_; }
    QComboBox* seatChoice(int seat) const { return seatKinds_[std::size_t(seat - 2)]; }
    QSpinBox* portEdit() const { return port_; }

private:
    QLineEdit* name_;
    std::array<QComboBox*, 3> seatKinds_{};
    QSpinBox* port_;
};

// File > "Join a Table…": the person's name, the host's address and port, the join code and,
// for a host with a certificate of its own, its fingerprint. "Join" is offered once the code
// reads as a join code. "Join" asks for the table (joinAsked) and the dialog stays open until
// the seat is taken: a refusal or a server out of reach is shown beside the code, and the
// person may correct what they typed and try again.
class JoinTableDialog final : public QDialog {
    Q_OBJECT
public:
    explicit JoinTableDialog(QWidget* parent = nullptr);

    // Fills in the name and the last server as last kept.
    void fillIn(const TableEntries& kept);
    // What is typed, as it is kept for the next time.
    TableEntries typed() const;

    // While a join is tried, "Join" is not offered again and the line beside the code says so.
    void showTrying();
    // The join failed (`why`): said beside the code, and "Join" offered again.
    void showRefusal(const QString& why);

    QString name() const;
    QString address() const;
    int port() const;
    QString code() const;  // as the table holds it; "" while what is typed is none
    QString fingerprint() const;

    QLineEdit* nameEdit() const { return name_; }
    QLineEdit* addressEdit() const { return address_; }
    QSpinBox* portEdit() const { return port_; }
    QLineEdit* codeEdit() const { return code_; }
    QLineEdit* fingerprintEdit() const { return fingerprint_; }
    QDialogButtonBox* buttons() const { return buttons_; }
    QLabel* refusalLine() const { return refusal_; }

signals:
    void joinAsked();

private:
    void offerJoin();
    void sayBesideCode(const QString& text);

    QLineEdit* name_;
    QLineEdit* address_;
    QSpinBox* port_;
    QLineEdit* code_;
    QLineEdit* fingerprint_;
    QLabel* refusal_;
    QDialogButtonBox* buttons_;
    bool trying_ = false;
};

// The name a person is offered first: their login name, else `fallback`.
QString defaultPlayerName(const QString& fallback);

}  // namespace varnel
