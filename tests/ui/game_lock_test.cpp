// One copy of the game keeps the game of a data directory: copies in one process stand for the
// copies a person starts, and a child process killed while it holds the lock for one that
// crashed.
#include "ui/game_lock.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <cstring>

using varnel::GameLock;
using Taken = GameLock::Taken;

class GameLockTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        QVERIFY(data_.isValid());
        QVERIFY(meeting_.isValid());
    }

    // The first copy keeps the game; a second one brings the first to the front and ends, as
    // often as it is started. Once the first has ended, the next copy keeps the game. Copies
    // keeping games in other directories do not meet.
    void twoCopiesOnOneDirectory() {
        const QString data = data_.filePath(QStringLiteral("varnel"));
        {
            GameLock first(data, meeting_.path());
            QCOMPARE(first.take(), Taken::Keeper);
            QVERIFY(QFileInfo::exists(first.lockPath()));
            QSignalSpy asked(&first, &GameLock::showAsked);
            for (int n = 1; n <= 2; ++n) {
                GameLock second(data, meeting_.path());
                QCOMPARE(second.take(), Taken::OtherShown);
                QCOMPARE(asked.size(), n);
            }
            GameLock elsewhere(data_.filePath(QStringLiteral("other")), meeting_.path());
            QCOMPARE(elsewhere.take(), Taken::Keeper);
            QCOMPARE(asked.size(), 2);
        }
        GameLock next(data, meeting_.path());
        QCOMPARE(next.take(), Taken::Keeper);
        QSignalSpy asked(&next, &GameLock::showAsked);
        GameLock again(data, meeting_.path());
        QCOMPARE(again.take(), Taken::OtherShown);
        QCOMPARE(asked.size(), 1);
    }

    // A first copy that cannot be met (no place to meet, or none listening): the second plays
    // on without keeping the game.
    void aFirstCopyThatDoesNotAnswer() {
        const QString data = data_.filePath(QStringLiteral("varnel"));
        GameLock first(data, QString());
        QCOMPARE(first.take(), Taken::Keeper);
        GameLock second(data, meeting_.path());
        QCOMPARE(second.take(), Taken::OtherKeeps);
        GameLock third(data, QString());
        QCOMPARE(third.take(), Taken::OtherKeeps);
    }

    // A copy killed while it kept the game leaves its lock and its socket behind: the next copy
    // takes both over, keeps the game, and is brought to the front by the one after it.
    void aLockLeftByADeadCopyIsTakenOver() {
        const QString data = data_.filePath(QStringLiteral("varnel"));
        GameLock probe(data, meeting_.path());  // for the names only
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            GameLock dying(data, QString());
            ::raise(dying.take() == Taken::Keeper ? SIGKILL : SIGTERM);
            ::_exit(1);
        }
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        QVERIFY(QFileInfo::exists(probe.lockPath()));
        leaveSocket(probe.socketPath());

        GameLock next(data, meeting_.path());
        QCOMPARE(next.take(), Taken::Keeper);
        QSignalSpy asked(&next, &GameLock::showAsked);
        GameLock after(data, meeting_.path());
        QCOMPARE(after.take(), Taken::OtherShown);
        QCOMPARE(asked.size(), 1);
    }

private:
    // A socket file at `path` that nobody listens at, as a killed copy leaves it.
    static void leaveSocket(const QString& path) {
        const QByteArray name = QFile::encodeName(path);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        QVERIFY(std::size_t(name.size()) < sizeof address.sun_path);
        std::memcpy(address.sun_path, name.constData(), std::size_t(name.size()));
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        QVERIFY(fd >= 0);
        QCOMPARE(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        ::close(fd);
        QVERIFY(QFileInfo::exists(path));
    }

    QTemporaryDir data_;
    QTemporaryDir meeting_;
};

QTEST_GUILESS_MAIN(GameLockTest)
#include "game_lock_test.moc"
