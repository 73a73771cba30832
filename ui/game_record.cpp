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
    if (!tried_) {
        tried_ = true;
        open_ = openFile();
    }
    return open_;
}

bool GameRecord::openFile() {
    if (!QDir().mkpath(directory_)) return false;
    const QFileInfo file(path());
    if (file.exists() && !file.isFile()) movedTo_ = moveAside(QStringLiteral("bad"));
    for (int attempt = 0; attempt < 2; ++attempt) {
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_);
            db.setDatabaseName(path());
            if (db.open()) {
                QSqlQuery q(db);
                // Each transaction reaches the disk before it counts: a power cut keeps every
                // hand recorded whole, or not at all.
                const bool ready =
                    q.exec(QStringLiteral("PRAGMA journal_mode=WAL")) &&
                    q.exec(QStringLiteral("PRAGMA synchronous=FULL")) &&
                    q.exec(QStringLiteral("PRAGMA quick_check")) && q.next() &&
                    q.value(0).toString() == QStringLiteral("ok") &&
                    q.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS meta("
                                          "key TEXT PRIMARY KEY, value TEXT)")) &&
                    q.exec(QStringLiteral("INSERT OR IGNORE INTO meta VALUES('format', '%1')")
                               .arg(kFormat)) &&
                    q.exec(QStringLiteral("SELECT value FROM meta WHERE key = 'format'")) &&
                    q.next() && q.value(0).toInt() == kFormat &&
                    q.exec(QStringLiteral(
                        "CREATE TABLE IF NOT EXISTS hands("
                        "id INTEGER PRIMARY KEY, hand_key TEXT UNIQUE NOT NULL, "
                        "played_at TEXT NOT NULL, game INTEGER NOT NULL, strength INTEGER NOT "
                        "NULL, "
                        "bidder INTEGER NOT NULL, bid INTEGER NOT NULL, forced INTEGER NOT NULL, "
                        "made INTEGER NOT NULL, points1 INTEGER NOT NULL, points2 INTEGER NOT "
                        "NULL, "
                        "total1 INTEGER NOT NULL, total2 INTEGER NOT NULL, "
                        "winner INTEGER NOT NULL)"));
                if (ready) return true;
            }
        }
        close();
        // Not a record this version can read (not SQLite, damaged, a newer format): kept
        // aside, never deleted, and a new one begun.
        movedTo_ = moveAside(QStringLiteral("bad"));
        if (movedTo_.isEmpty()) return false;
    }
    return false;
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
    tried_ = true;
    close();
    const QString aside = moveAside(QStringLiteral("reset"));
    const bool moved = !aside.isEmpty() || !QFileInfo::exists(path());
    open_ = openFile();
    return moved && open_;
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
    q.exec();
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
