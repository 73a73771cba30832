/*
 * Loads and saves what the table dialogs remember, and builds the Host and Join dialogs that show
 * it. keptTableEntries and keepTableEntries read and merge "network/…" lines in settings.ini
 * through the store helpers, writing only when the text changes. Each dialog gets its remembered
 * values through fillIn. JoinTableDialog decides when "Join" is offered in offerJoin, which runs
 * after every edit. The trying_ flag is set by showTrying and cleared by showRefusal, so one join
 * is asked for at a time while the dialog stays open between tries.
 */
#include "ui/table_dialogs.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include "net/join_code.h"
#include "net/turned_view.h"
#include "store/ini_lines.h"
#include "store/whole_file.h"

namespace varnel {
namespace {

// The table dialogs' entries in the game's settings file ("settings.ini", a few lines: a
// larger file is not the game's).
constexpr std::size_t kSettingsLimit = 64 * 1024;
// Keys of the form "section/key" are looked up by store::ini; the two port keys hold decimal text
// that goes through portOf.
constexpr const char* kNameKey = "network/name";
constexpr const char* kAddressKey = "network/address";
constexpr const char* kPortKey = "network/port";
constexpr const char* kFingerprintKey = "network/fingerprint";
constexpr const char* kHostPortKey = "network/hostPort";

// encodeName converts the path to the file system's 8-bit encoding before it reaches the
// std::string-based store calls.
std::string settingsPath(const QString& configDir) {
    return QFile::encodeName(configDir + QStringLiteral("/settings.ini")).toStdString();
}

// Anything that is not a whole number in 1..65535 gives 0, the "none kept" value: "47011" gives
// 47011, while "70000", "abc" and "" each give 0.
int portOf(const std::string& text) {
    bool number = false;
    const int port = QString::fromStdString(text).toInt(&number);
    return number && port >= 1 && port <= 65535 ? port : 0;
}

// One line of the settings file: what was typed, without line breaks.
std::string oneLine(const QString& text) {
    // Line breaks become spaces so a typed value stays on its own settings line and cannot add a
    // line of its own: "Ann\nBo" is kept as "Ann Bo".
    QString line = text;
    line.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
    return line.trimmed().toStdString();
}

QSpinBox* portBox(QWidget* parent) {
    auto* port = new QSpinBox(parent);
    // This is the same range portOf accepts, so a kept port always fits the box.
    port->setRange(1, 65535);
    port->setValue(kDefaultTablePort);
    port->setAccessibleName(QStringLiteral("Port"));
    return port;
}

QLineEdit* nameBox(QWidget* parent, const QString& fallback) {
    auto* name = new QLineEdit(defaultPlayerName(fallback), parent);
    // This matches the 24 characters defaultPlayerName keeps from a login name.
    name->setMaxLength(24);
    name->setAccessibleName(QStringLiteral("Your name"));
    return name;
}

}  // namespace

TableEntries keptTableEntries(const QString& configDir) {
    TableEntries kept;
    // With no directory, nothing is read and every text stays empty and both ports stay 0.
    if (configDir.isEmpty()) return kept;
    const store::ReadFile file = store::readRegular(settingsPath(configDir), kSettingsLimit);
    // Any outcome but Read leaves the defaults, exactly as if nothing had been kept.
    if (file.found != store::Found::Read) return kept;
    const auto text = [&file](const char* key) {
        return QString::fromStdString(store::ini::value(file.bytes, key));
    };
    kept.name = text(kNameKey);
    kept.address = text(kAddressKey);
    kept.port = portOf(store::ini::value(file.bytes, kPortKey));
    kept.fingerprint = text(kFingerprintKey);
    kept.hostPort = portOf(store::ini::value(file.bytes, kHostPortKey));
    return kept;
}

bool keepTableEntries(const QString& configDir, const TableEntries& entries) {
    // mkpath creates the directory and any missing parents; if that fails, the file is never
    // touched.
    if (configDir.isEmpty() || !QDir().mkpath(configDir)) return false;
    const std::string path = settingsPath(configDir);
    const store::ReadFile file = store::readRegular(path, kSettingsLimit);
    // Only an existing file that was read, or a missing one, is merged into. Any other outcome
    // returns false so the file is left as it is rather than replaced by these keys alone.
    if (file.found != store::Found::Read && file.found != store::Found::Absent) return false;
    std::string text = file.bytes;
    // An empty value is skipped and leaves the line already kept, so clearing the name field does
    // not erase the kept name.
    const auto set = [&text](const char* key, const std::string& value) {
        if (!value.empty()) text = store::ini::withValue(text, key, value);
    };
    set(kNameKey, oneLine(entries.name));
    set(kAddressKey, oneLine(entries.address));
    if (entries.port != 0) set(kPortKey, std::to_string(entries.port));
    // A fingerprint belongs to the server it was typed for: kept empty too, with its address.
    if (!entries.address.isEmpty()) {
        // withValue is called directly rather than through set, so an empty fingerprint also
        // replaces the kept one.
        text = store::ini::withValue(text, kFingerprintKey, oneLine(entries.fingerprint));
    }
    if (entries.hostPort != 0) set(kHostPortKey, std::to_string(entries.hostPort));
    // Unchanged text needs no write and counts as kept. Otherwise an empty result from writeWhole
    // is taken as success.
    return text == file.bytes || store::writeWhole(path, text).empty();
}

QString defaultPlayerName(const QString& fallback) {
    // An unset or empty USER gives the fallback; a login name is cut to 24 characters, the name
    // field's length.
    const QString login = qEnvironmentVariable("USER");
    return login.isEmpty() ? fallback : login.left(24);
}

HostTableDialog::HostTableDialog(QWidget* parent)
    : QDialog(parent), name_(nameBox(this, QStringLiteral("Host"))), port_(portBox(this)) {
    setWindowTitle(QStringLiteral("Host a Table"));
    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("Your &name (South):"), name_);
    // The seats by the names every window of the table gives them.
    const QString seatNames[] = {QStringLiteral("&West (on your left):"),
                                 QStringLiteral("N&orth (your partner):"),
                                 QStringLiteral("&East (on your right):")};
    // Seats 2..4 use entries 0..2 of seatKinds_; seat 1 is the host, for whom seats() adds Person
    // itself. Each item's data is the SeatKind as an int.
    for (int seat = 2; seat <= 4; ++seat) {
        auto* kind = new QComboBox(this);
        kind->addItem(QStringLiteral("Person"), int(net::SeatKind::Person));
        kind->addItem(QStringLiteral("Computer (Standard)"), int(net::SeatKind::Standard));
        kind->addItem(QStringLiteral("Computer (Expert)"), int(net::SeatKind::Expert));
        kind->setAccessibleName(QString::fromStdString(net::compassName(seat)));
        seatKinds_[std::size_t(seat - 2)] = kind;
        form->addRow(seatNames[seat - 2], kind);
    }
    form->addRow(QStringLiteral("&Port:"), port_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Host"));
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // "Host" is refused while the trimmed name is empty. It starts enabled because nameBox always
    // fills in a name, at worst "Host".
    connect(name_, &QLineEdit::textChanged, this, [this, buttons] {
        buttons->button(QDialogButtonBox::Ok)->setEnabled(!name().isEmpty());
    });
}

void HostTableDialog::fillIn(const TableEntries& kept) {
    // An empty name or a zero port leaves the value the box already shows.
    if (!kept.name.isEmpty()) name_->setText(kept.name);
    if (kept.hostPort != 0) port_->setValue(kept.hostPort);
}

QString HostTableDialog::name() const { return name_->text().trimmed(); }

std::vector<net::SeatKind> HostTableDialog::seats() const {
    // The result always has four entries: Person for the host, then each combo box's kind in seat
    // order.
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
      refusal_(new QLabel(this)),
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
    // Why the last join failed, under the code: wrapped, never cut, and read by a screen
    // reader as it is shown.
    refusal_->setWordWrap(true);
    // The refusal can be selected and copied, but not edited.
    refusal_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    refusal_->setAccessibleName(QStringLiteral("Join"));
    refusal_->hide();
    form->addRow(QString(), refusal_);
    form->addRow(QStringLiteral("&Fingerprint:"), fingerprint_);
    buttons_->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Join"));
    form->addRow(buttons_);
    // Accepting does not close the dialog; it only asks for a join. The button is checked again so
    // joinAsked goes out only when offerJoin allows it.
    connect(buttons_, &QDialogButtonBox::accepted, this, [this] {
        if (!buttons_->button(QDialogButtonBox::Ok)->isEnabled()) return;
        emit joinAsked();
    });
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Every field and the port re-run offerJoin; the call after these lines sets the starting
    // state, with "Join" off because address and code start empty.
    for (QLineEdit* edit : {name_, address_, code_, fingerprint_})
        connect(edit, &QLineEdit::textChanged, this, &JoinTableDialog::offerJoin);
    connect(port_, &QSpinBox::valueChanged, this, &JoinTableDialog::offerJoin);
    offerJoin();
}

void JoinTableDialog::offerJoin() {
    // code() is empty until typedJoinCode accepts the text, so a mistyped code keeps "Join" off.
    buttons_->button(QDialogButtonBox::Ok)
        ->setEnabled(!trying_ && !name().isEmpty() && !address().isEmpty() && !code().isEmpty());
}

void JoinTableDialog::fillIn(const TableEntries& kept) {
    if (!kept.name.isEmpty()) name_->setText(kept.name);
    // Address and fingerprint are set even when empty, so both always match the kept server.
    address_->setText(kept.address);
    if (kept.port != 0) port_->setValue(kept.port);
    fingerprint_->setText(kept.fingerprint);
    // The code is another for every table: the person types it each time, after anything
    // else still to type.
    for (QLineEdit* edit : {name_, address_, code_}) {
        if (!edit->text().trimmed().isEmpty()) continue;
        edit->setFocus();
        break;
    }
}

// hostPort stays 0, so keepTableEntries leaves the kept host port unchanged; the code is not kept.
TableEntries JoinTableDialog::typed() const {
    TableEntries entries;
    entries.name = name();
    entries.address = address();
    entries.port = port();
    entries.fingerprint = fingerprint();
    return entries;
}

void JoinTableDialog::sayBesideCode(const QString& text) {
    refusal_->setText(text);
    refusal_->setAccessibleDescription(text);
    refusal_->show();
    // The line wraps in the width of the fields: the dialog grows to show it whole.
    refusal_->setMinimumHeight(refusal_->heightForWidth(code_->width()));
    adjustSize();
}

void JoinTableDialog::showTrying() {
    // trying_ is set before offerJoin runs, so "Join" turns off until a refusal comes back.
    trying_ = true;
    sayBesideCode(QStringLiteral("Joining the table…"));
    offerJoin();
}

void JoinTableDialog::showRefusal(const QString& why) {
    // Clearing trying_ lets offerJoin turn "Join" on again if the fields still qualify. The code
    // is selected so typing a new one replaces it.
    trying_ = false;
    sayBesideCode(why);
    offerJoin();
    code_->setFocus();
    code_->selectAll();
}

QString JoinTableDialog::name() const { return name_->text().trimmed(); }
QString JoinTableDialog::address() const { return address_->text().trimmed(); }
int JoinTableDialog::port() const { return port_->value(); }
QString JoinTableDialog::fingerprint() const { return fingerprint_->text().trimmed(); }

QString JoinTableDialog::code() const {
    // The text returned is typedJoinCode's form of the code, which need not be the raw typing;
    // empty means it was not read as a join code.
    const auto code = net::typedJoinCode(code_->text().toStdString());
    return code ? QString::fromStdString(*code) : QString();
}

}  // namespace varnel
