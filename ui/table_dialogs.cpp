#include "ui/table_dialogs.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include "net/join_code.h"

namespace varnel {
namespace {

QSpinBox* portBox(QWidget* parent) {
    auto* port = new QSpinBox(parent);
    port->setRange(1, 65535);
    port->setValue(kDefaultTablePort);
    port->setAccessibleName(QStringLiteral("Port"));
    return port;
}

QLineEdit* nameBox(QWidget* parent, const QString& fallback) {
    auto* name = new QLineEdit(defaultPlayerName(fallback), parent);
    name->setMaxLength(24);
    name->setAccessibleName(QStringLiteral("Your name"));
    return name;
}

}  // namespace

QString defaultPlayerName(const QString& fallback) {
    const QString login = qEnvironmentVariable("USER");
    return login.isEmpty() ? fallback : login.left(24);
}

HostTableDialog::HostTableDialog(QWidget* parent)
    : QDialog(parent), name_(nameBox(this, QStringLiteral("Host"))), port_(portBox(this)) {
    setWindowTitle(QStringLiteral("Host a Table"));
    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("Your &name:"), name_);
    const QString seatNames[] = {QStringLiteral("Seat &2 (on your left):"),
                                 QStringLiteral("Seat &3 (your partner):"),
                                 QStringLiteral("Seat &4 (on your right):")};
    for (int seat = 2; seat <= 4; ++seat) {
        auto* kind = new QComboBox(this);
        kind->addItem(QStringLiteral("Person"), int(net::SeatKind::Person));
        kind->addItem(QStringLiteral("Computer (Standard)"), int(net::SeatKind::Standard));
        kind->addItem(QStringLiteral("Computer (Expert)"), int(net::SeatKind::Expert));
        kind->setAccessibleName(QStringLiteral("Seat %1").arg(seat));
        seatKinds_[std::size_t(seat - 2)] = kind;
        form->addRow(seatNames[seat - 2], kind);
    }
    form->addRow(QStringLiteral("&Port:"), port_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Host"));
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(name_, &QLineEdit::textChanged, this, [this, buttons] {
        buttons->button(QDialogButtonBox::Ok)->setEnabled(!name().isEmpty());
    });
}

QString HostTableDialog::name() const { return name_->text().trimmed(); }

std::vector<net::SeatKind> HostTableDialog::seats() const {
    std::vector<net::SeatKind> seats{net::SeatKind::Person};
    for (const QComboBox* kind : seatKinds_) {
        seats.push_back(static_cast<net::SeatKind>(kind->currentData().toInt()));
    }
    return seats;
}

int HostTableDialog::port() const { return port_->value(); }

JoinTableDialog::JoinTableDialog(QWidget* parent)
    : QDialog(parent),
      name_(nameBox(this, QStringLiteral("Guest"))),
      address_(new QLineEdit(this)),
      port_(portBox(this)),
      code_(new QLineEdit(this)),
      fingerprint_(new QLineEdit(this)),
      buttons_(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this)) {
    setWindowTitle(QStringLiteral("Join a Table"));
    address_->setAccessibleName(QStringLiteral("Address"));
    address_->setPlaceholderText(QStringLiteral("host name or IP address"));
    code_->setAccessibleName(QStringLiteral("Join code"));
    code_->setPlaceholderText(QStringLiteral("8 letters"));
    fingerprint_->setAccessibleName(QStringLiteral("Certificate fingerprint"));
    fingerprint_->setPlaceholderText(QStringLiteral("only for a host that shows one"));
    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("Your &name:"), name_);
    form->addRow(QStringLiteral("&Address:"), address_);
    form->addRow(QStringLiteral("&Port:"), port_);
    form->addRow(QStringLiteral("Join &code:"), code_);
    form->addRow(QStringLiteral("&Fingerprint:"), fingerprint_);
    buttons_->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Join"));
    form->addRow(buttons_);
    connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
    const auto check = [this] {
        buttons_->button(QDialogButtonBox::Ok)
            ->setEnabled(!name().isEmpty() && !address().isEmpty() && !code().isEmpty());
    };
    for (QLineEdit* edit : {name_, address_, code_})
        connect(edit, &QLineEdit::textChanged, this, check);
    check();
}

QString JoinTableDialog::name() const { return name_->text().trimmed(); }
QString JoinTableDialog::address() const { return address_->text().trimmed(); }
int JoinTableDialog::port() const { return port_->value(); }
QString JoinTableDialog::fingerprint() const { return fingerprint_->text().trimmed(); }

QString JoinTableDialog::code() const {
    const auto code = net::typedJoinCode(code_->text().toStdString());
    return code ? QString::fromStdString(*code) : QString();
}

}  // namespace varnel
