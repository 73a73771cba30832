#include "ui/game_keeper.h"

#include <QDir>
#include <QFile>

#include "game/flow/table.h"
#include "game/json/kept_game.h"
#include "game/rules/scoring.h"
#include "store/whole_file.h"

namespace varnel {
namespace {

constexpr char kKeptGameFile[] = "game.json";
// A kept hand is a few hundred kilobytes at the most (an hour at the person's turn); a file
// far larger is not one.
constexpr std::size_t kLargest = 64u * 1024u * 1024u;

std::string native(const QString& path) { return QFile::encodeName(path).toStdString(); }

}  // namespace

GameKeeper::GameKeeper(Table& table, QString directory)
    : table_(table), directory_(std::move(directory)) {}

QString GameKeeper::path() const {
    return directory_ + QLatin1Char('/') + QLatin1String(kKeptGameFile);
}

GameKeeper::Found GameKeeper::restore() {
    const store::ReadFile file = store::readRegular(native(path()), kLargest);
    if (file.found == store::Found::Absent) return Found::Nothing;
    if (file.found != store::Found::Read) {
        moveAside();
        return Found::MovedAside;
    }
    KeptGame kept;
    try {
        kept = readKeptGame(file.bytes);
    } catch (const KeptGameError&) {
        moveAside();
        return Found::MovedAside;
    }
    // A game that was over when kept is not taken up again: the next one begins.
    if (gameWinner(kept.now) != 0) {
        forget();
        return Found::Nothing;
    }
    if (!restoreKeptGame(table_, kept).empty()) {
        moveAside();
        return Found::MovedAside;
    }
    kept_ = worthKeeping(table_.state());
    // The journal as taken up: it leaves out a close answered Yes that the file may end with.
    const Journal* journal = table_.journal();
    keptEvents_ = journal != nullptr ? journal->events.size() : kept.journal.events.size();
    keptStart_ = kept.journal.start.time;
    return Found::Resumed;
}

// The table as it is worth keeping: the prompt's blinking while the person thinks changes
// nothing a person would want back.
TableState GameKeeper::worthKeeping(const TableState& state) {
    TableState s = state;
    s.PlayerFourDisplay.clear();
    s.shown.prompt = false;
    return s;
}

bool GameKeeper::keepIfChanged() {
    const Journal* journal = table_.journal();
    if (journal == nullptr) return true;  // before the first hand, or the demo
    // A close answered Yes is not part of the game: the file keeps the game as it stood when
    // the question was asked, as a kill would have left it, and the next start takes it up.
    if (table_.isShutDown() || table_.state().ExitRequested) return true;
    // The table changes only by what the journal notes: with nothing new there, nothing
    // needs comparing.
    if (journal->events.size() == keptEvents_ && journal->start.time == keptStart_) return true;
    keptEvents_ = journal->events.size();
    keptStart_ = journal->start.time;
    TableState now = worthKeeping(table_.state());
    if (sameGame(now, kept_)) return true;
    kept_ = std::move(now);
    if (!QDir().mkpath(directory_)) return false;
    return store::writeWhole(native(path()), keptGameText(*journal, table_.state())).empty();
}

void GameKeeper::forget() {
    QFile::remove(path());
    kept_ = TableState();
    keptEvents_ = 0;
}

void GameKeeper::moveAside() {
    const std::string aside = store::moveAside(native(path()), "bad");
    if (!aside.empty()) movedTo_ = QFile::decodeName(aside.c_str());
}

}  // namespace varnel
