#pragma once

#include <QDialog>
#include <QString>
#include <array>
#include <vector>

#include "net/client_message.h"

class QComboBox;
class QDialogButtonBox;
class QLineEdit;
class QSpinBox;

namespace varnel {

// The port a table is hosted on unless the host says otherwise.
inline constexpr int kDefaultTablePort = 47011;

// File > "Host a Table…": the host's name, who plays seats 2 to 4 (the host sits in seat 1, the
// partner in seat 3) and the port.
class HostTableDialog final : public QDialog {
    Q_OBJECT
public:
    explicit HostTableDialog(QWidget* parent = nullptr);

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
// reads as a join code.
class JoinTableDialog final : public QDialog {
    Q_OBJECT
public:
    explicit JoinTableDialog(QWidget* parent = nullptr);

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

private:
    QLineEdit* name_;
    QLineEdit* address_;
    QSpinBox* port_;
    QLineEdit* code_;
    QLineEdit* fingerprint_;
    QDialogButtonBox* buttons_;
};

// The name a person is offered first: their login name, else `fallback`.
QString defaultPlayerName(const QString& fallback);

}  // namespace varnel
