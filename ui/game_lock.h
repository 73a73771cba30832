#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>

class QSocketNotifier;

namespace varnel {

// One copy of the game keeps the game of a data directory: two copies taking up the same kept
// game would play it on differently, and the last to write would win without a word.
//
// The copy that keeps the game holds the lock file "varnel.lock" in the data directory while
// it runs (a lock left by a copy that is gone, killed or crashed, is taken over), and listens
// on a socket where the copies meet (the user's runtime directory). A copy started while
// another holds the lock connects to that socket: the copy holding the lock answers and comes
// to the front, and the new one ends. Where no answer comes, the new copy plays without
// keeping its game.
class GameLock final : public QObject {
    Q_OBJECT
public:
    // `directory`: the data directory the game is kept in. `meeting`: the directory where the
    // copies meet, known to every copy of the user's (empty: they cannot meet).
    GameLock(QString directory, const QString& meeting, QObject* parent = nullptr);
    ~GameLock() override;
    GameLock(const GameLock&) = delete;
    GameLock& operator=(const GameLock&) = delete;

    enum class Taken {
        Keeper,      // this copy keeps the game (also where no lock can be made at all)
        OtherShown,  // another copy keeps it, and has come to the front
        OtherKeeps,  // another copy keeps it and did not answer: this one plays unkept
    };
    // Takes the lock, or asks the copy that holds it to come to the front, waiting at most
    // `waitMs` for its answer (the event loop runs meanwhile).
    Taken take(int waitMs = 3000);

    QString lockPath() const;
    // The socket the copies meet at; empty when they cannot meet.
    const QString& socketPath() const { return socketPath_; }

signals:
    // Another copy was started on the same data directory: this one is to come to the front.
    void showAsked();

private:
    void listen();
    void answer();
    bool askHolder(int waitMs);

    QString directory_;
    QString socketPath_;
    QLockFile lock_;
    int server_ = -1;
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace varnel
