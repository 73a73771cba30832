#include "ui/game_lock.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QSocketNotifier>
#include <QTimer>
#include <cstring>

namespace varnel {
namespace {

constexpr char kLockFile[] = "varnel.lock";
// The one message: the copy holding the lock has been asked to come to the front, and has.
constexpr char kShown[] = "shown\n";
constexpr std::size_t kShownLength = sizeof kShown - 1;

// A Unix socket's address for `path`; false when the path is too long for one.
bool addressOf(const QString& path, sockaddr_un& address) {
    const QByteArray name = QFile::encodeName(path);
    address = {};
    address.sun_family = AF_UNIX;
    if (name.isEmpty() || std::size_t(name.size()) >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, name.constData(), std::size_t(name.size()));
    return true;
}

}  // namespace

GameLock::GameLock(QString directory, const QString& meeting, QObject* parent)
    : QObject(parent),
      directory_(std::move(directory)),
      lock_(directory_ + QLatin1Char('/') + QLatin1String(kLockFile)) {
    // A lock is stale only when the process that holds it is gone, however old it is.
    lock_.setStaleLockTime(0);
    if (!meeting.isEmpty()) {
        // Named after the data directory, so that copies keeping games apart do not meet.
        const QByteArray where = QFile::encodeName(QDir(directory_).absolutePath());
        const QByteArray hash = QCryptographicHash::hash(where, QCryptographicHash::Sha256);
        socketPath_ = meeting + QStringLiteral("/varnel-") +
                      QString::fromLatin1(hash.toHex().left(16)) + QStringLiteral(".socket");
    }
}

GameLock::~GameLock() {
    if (server_ < 0) return;
    delete notifier_;
    ::close(server_);
    ::unlink(QFile::encodeName(socketPath_).constData());
}

QString GameLock::lockPath() const { return lock_.fileName(); }

GameLock::Taken GameLock::take(int waitMs) {
    QDir().mkpath(directory_);
    if (lock_.tryLock(0)) {
        listen();
        return Taken::Keeper;
    }
    // No lock can be made at all (no rights, a full disk): there is nobody to defer to, and
    // the game keeps what it can.
    if (lock_.error() != QLockFile::LockFailedError) return Taken::Keeper;
    return askHolder(waitMs) ? Taken::OtherShown : Taken::OtherKeeps;
}

void GameLock::listen() {
    sockaddr_un address;
    if (socketPath_.isEmpty() || !addressOf(socketPath_, address)) return;
    // The lock is this copy's: a socket left under the name is a copy's that is gone.
    ::unlink(address.sun_path);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return;
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(fd, 4) != 0) {
        ::close(fd);
        return;
    }
    server_ = fd;
    notifier_ = new QSocketNotifier(server_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &GameLock::answer);
}

// A copy started on the same directory: it is answered at once, nothing read from it, and this
// copy comes to the front.
void GameLock::answer() {
    const int peer = ::accept4(server_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (peer < 0) return;
    [[maybe_unused]] const ssize_t sent = ::send(peer, kShown, kShownLength, MSG_NOSIGNAL);
    ::close(peer);
    emit showAsked();
}

bool GameLock::askHolder(int waitMs) {
    sockaddr_un address;
    if (socketPath_.isEmpty() || !addressOf(socketPath_, address)) return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    // A local connection is made at once, or not at all (no copy listening).
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return false;
    }
    // The answer, or the end of the wait; the events of this process go on meanwhile.
    QEventLoop loop;
    QSocketNotifier readable(fd, QSocketNotifier::Read);
    connect(&readable, &QSocketNotifier::activated, &loop, &QEventLoop::quit);
    QTimer::singleShot(waitMs, &loop, &QEventLoop::quit);
    loop.exec();
    char reply[kShownLength] = {};
    const ssize_t got = ::recv(fd, reply, sizeof reply, MSG_DONTWAIT);
    ::close(fd);
    return got == ssize_t(kShownLength) && std::memcmp(reply, kShown, kShownLength) == 0;
}

}  // namespace varnel
