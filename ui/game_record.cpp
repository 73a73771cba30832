#include "ui/game_record.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <atomic>

#include "game/base/cards.h"
#include "game/flow/table.h"
#include "game/rules/scoring.h"
#include "store/whole_file.h"

namespace varnel {
namespace {

constexpr char kRecordFile[] = "record.sqlite";
constexpr int kFormat = 1;

// The hand's name in the record: where the game's source stood and the time it began. A hand
// played again from the kept game has the same one.
QString handKey(const Journal& journal) {
    const HandStart& start = journal.start;
    return QStringLiteral("%1-%2-%3-%4")
        .arg(start.random.seed)
        .arg(start.random.blocks)
        .arg(start.random.next)
        .arg(start.time, 0, 'g', 17);
}

// Whether a failed statement found the file damaged or not a database at all (SQLite's
// SQLITE_CORRUPT and SQLITE_NOTADB, extended codes included), rather than unable to be written
// now: a full disk, no permission, a lock held elsewhere leave the record as it is.
bool damaged(const QSqlError& error) {
    constexpr int kCorrupt = 11, kNotADatabase = 26;
    bool number = false;
    const int code = error.nativeErrorCode().toInt(&number) & 0xff;
    return number && (code == kCorrupt || code == kNotADatabase);
}

// The number of point names a team took, as the table lists them after the score.
int pointsTaken(const StringList& names) {
    int n = 0;
    for (std::string_view name : names) {
        if (!name.empty()) ++n;
    }
    return n;
}

}  // namespace

GameRecord::GameRecord(Table& table, QString directory, bool demoToo)
    : table_(table), directory_(std::move(directory)), demoToo_(demoToo) {
    static std::atomic<int> count{0};
    connection_ = QStringLiteral("varnel-record-%1").arg(count++);
}

GameRecord::~GameRecord() { close(); }

QString GameRecord::path() const {
    return directory_ + QLatin1Char('/') + QLatin1String(kRecordFile);
}

bool GameRecord::openNow() {
    // A record that could not be opened for want of room or rights is tried again when next
    // needed: the disk may have room by then.
    if (!open_ && !givenUp_) {
        const Opened opened = openFile();
        open_ = opened == Opened::Yes;
        givenUp_ = opened == Opened::Never;
        if (opened == Opened::NotNow) notKept_ = true;
    }
    return open_;
}

GameRecord::Opened GameRecord::openFile() {
    if (!QDir().mkpath(directory_)) return Opened::NotNow;
    const QFileInfo file(path());
    // A directory or a device in the file's place is no record.
    if (file.exists() && !file.isFile()) movedTo_ = moveAside(QStringLiteral("bad"));
    for (int attempt = 0; attempt < 2; ++attempt) {
        const Opened opened = openDatabase();
        if (opened != Opened::Never) return opened;
        // Not a record this version can read (not SQLite, damaged, a newer format): kept
        // aside, never deleted, and a new one begun.
        movedTo_ = moveAside(QStringLiteral("bad"));
        if (movedTo_.isEmpty()) break;
    }
    return Opened::Never;  // not even a new record can be begun here
}

// Opens the file and makes it ready to record. Yes; NotNow when it could not be written
// (it is then closed and left as it was); Never when it reads as damaged or is not a record
// of this version (it is then closed, to be moved aside).
GameRecord::Opened GameRecord::openDatabase() {
    Opened opened = Opened::NotNow;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_);
        db.setDatabaseName(path());
        if (db.open()) {
            QSqlQuery q(db);
            // Runs one statement; false when it failed, noting whether for damage.
            const auto run = [&q, &opened](const QString& statement) {
                if (q.exec(statement)) return true;
                if (damaged(q.lastError())) opened = Opened::Never;
                return false;
            };
            // Whether the statement just run gives `expected` as its first value; a record that
            // reads otherwise is not one this version can use.
            const auto gives = [&q, &opened](const QVariant& expected) {
                if (q.next() && q.value(0) == expected) return true;
                opened = Opened::Never;
                return false;
            };
            // Each transaction reaches the disk before it counts: a power cut keeps every hand
            // recorded whole, or not at all.
            const bool ready =
                run(QStringLiteral("PRAGMA journal_mode=WAL")) &&
                run(QStringLiteral("PRAGMA synchronous=FULL")) &&
                run(QStringLiteral("PRAGMA quick_check")) && gives(QStringLiteral("ok")) &&
                run(QStringLiteral("CREATE TABLE IF NOT EXISTS meta("
                                   "key TEXT PRIMARY KEY, value TEXT)")) &&
                run(QStringLiteral("INSERT OR IGNORE INTO meta VALUES('format', '%1')")
                        .arg(kFormat)) &&
                run(QStringLiteral("SELECT value FROM meta WHERE key = 'format'")) &&
                gives(QString::number(kFormat)) &&
                run(QStringLiteral(
                    "CREATE TABLE IF NOT EXISTS hands("
                    "id INTEGER PRIMARY KEY, hand_key TEXT UNIQUE NOT NULL, "
                    "played_at TEXT NOT NULL, game INTEGER NOT NULL, strength INTEGER NOT NULL, "
                    "bidder INTEGER NOT NULL, bid INTEGER NOT NULL, forced INTEGER NOT NULL, "
                    "made INTEGER NOT NULL, points1 INTEGER NOT NULL, points2 INTEGER NOT NULL, "
                    "total1 INTEGER NOT NULL, total2 INTEGER NOT NULL, "
                    "winner INTEGER NOT NULL)"));
            if (ready) return Opened::Yes;
        } else if (damaged(db.lastError())) {
            opened = Opened::Never;
        }
    }
    close();
    return opened;
}

void GameRecord::close() {
    if (!QSqlDatabase::contains(connection_)) return;
    QSqlDatabase::database(connection_, false).close();
    QSqlDatabase::removeDatabase(connection_);
    open_ = false;
}

QString GameRecord::moveAside(const QString& why) {
    const QString aside = QFile::decodeName(
        store::moveAside(QFile::encodeName(path()).toStdString(), why.toStdString()).c_str());
    if (aside.isEmpty()) return {};
    // The write-ahead log and its index belong to the file they were written for.
    for (const char* part : {"-wal", "-shm"}) {
        QFile::rename(path() + QLatin1String(part), aside + QLatin1String(part));
    }
    return aside;
}

bool GameRecord::reset() {
    close();
    const QString aside = moveAside(QStringLiteral("reset"));
    const bool moved = !aside.isEmpty() || !QFileInfo::exists(path());
    givenUp_ = false;
    return moved && openNow();
}

void GameRecord::onTrump(int bidder, int bid, int, bool forced) {
    bidder_ = bidder;
    bid_ = bid;
    forced_ = forced;
}

void GameRecord::onScore(const TableState& s) {
    // The demo is not the person's game; a hand played again was recorded when it was played.
    if ((s.DemoMode && !demoToo_) || table_.replaying() || bidder_ == 0 || !openNow()) return;
    const Journal* journal = table_.journal();
    // A hand without a journal (the demo) is named by its place in the record.
    const QString key = journal && !s.DemoMode ? handKey(*journal)
                                               : QStringLiteral("unkept-%1-%2")
                                                     .arg(QDateTime::currentMSecsSinceEpoch())
                                                     .arg(++unkept_);
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    QSqlQuery q(db);
    // The game this hand belongs to: the last hand's, unless that one ended its game.
    long long game = 1;
    if (q.exec(QStringLiteral("SELECT game, winner FROM hands ORDER BY id DESC LIMIT 1")) &&
        q.next()) {
        game = q.value(0).toLongLong() + (q.value(1).toInt() != 0 ? 1 : 0);
    }
    const int taken1 = pointsTaken(s.List2[3]);
    const int taken2 = pointsTaken(s.List2[4]);
    const int bidTeam = bidder_ % 2 == 1 ? 1 : 2;
    const bool made = (bidTeam == 1 ? taken1 : taken2) >= bid_;
    q.prepare(QStringLiteral(
        "INSERT OR IGNORE INTO hands(hand_key, played_at, game, strength, bidder, bid, forced, "
        "made, points1, points2, total1, total2, winner) "
        "VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    q.addBindValue(key);
    q.addBindValue(QDateTime::currentDateTimeUtc().toString(Qt::ISODate));
    q.addBindValue(game);
    q.addBindValue(static_cast<int>(table_.computerPlayers()));
    q.addBindValue(bidder_);
    q.addBindValue(bid_);
    q.addBindValue(forced_ ? 1 : 0);
    q.addBindValue(made ? 1 : 0);
    q.addBindValue(taken1);
    q.addBindValue(taken2);
    q.addBindValue(numberOf(s.ScoreTotal[1].at(0)));
    q.addBindValue(numberOf(s.ScoreTotal[2].at(0)));
    q.addBindValue(gameWinner(s));
    if (!q.exec()) notKept_ = true;  // a full disk: the hand is not recorded, the file stays
    bidder_ = bid_ = 0;
    forced_ = false;
}

std::vector<GameRecord::Hand> GameRecord::hands() {
    std::vector<Hand> all;
    if (!openNow()) return all;
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    if (!q.exec(QStringLiteral("SELECT game, strength, bidder, bid, forced, made, points1, "
                               "points2, total1, total2, winner FROM hands ORDER BY id"))) {
        return all;
    }
    while (q.next()) {
        Hand h;
        h.game = q.value(0).toLongLong();
        h.strength = q.value(1).toInt() == 1 ? ComputerPlayers::Expert : ComputerPlayers::Standard;
        h.bidder = q.value(2).toInt();
        h.bid = q.value(3).toInt();
        h.forced = q.value(4).toInt() != 0;
        h.made = q.value(5).toInt() != 0;
        h.points[1] = q.value(6).toInt();
        h.points[2] = q.value(7).toInt();
        h.totals[1] = q.value(8).toInt();
        h.totals[2] = q.value(9).toInt();
        h.winner = q.value(10).toInt();
        all.push_back(h);
    }
    return all;
}

}  // namespace varnel
