#pragma once

#include <QString>
#include <vector>

#include "game/expert/computer_players.h"
#include "game/flow/observer.h"

namespace varnel {

class Table;

// The record as the statistics window reads and resets it. That window is a part loaded on
// demand, a library of its own: it reaches the record only through these calls.
class RecordedHands {
public:
    virtual ~RecordedHands() = default;

    // One hand as recorded.
    struct Hand {
        long long game = 0;  // the game it belongs to: 1 for the first recorded
        ComputerPlayers strength = ComputerPlayers::Standard;
        int bidder = 0;  // 1..4
        int bid = 0;
        bool forced = false;  // the dealer's bid of 2 when all passed
        bool made = false;    // the bidding team took at least its bid
        int points[3] = {};   // taken by team 1 and 2 ([1], [2])
        int totals[3] = {};   // the running totals after the hand
        int winner = 0;       // the team that won the game with this hand, 0 while it goes on
    };
    virtual std::vector<Hand> hands() = 0;

    // Starts a new record, the old one kept beside it as record.sqlite.reset-<time>; false
    // when it could not be moved.
    virtual bool reset() = 0;
};

// The record of every hand and game the person has played, kept for years in an SQLite file
// of the data directory (~/.local/share/varnel/record.sqlite): each hand is one transaction,
// so a crash or a power cut at any instant loses at most the hand in progress, and a hand
// played again from the kept game is not recorded twice. The demo is not recorded.
// The file is opened when first needed (openNow(), a hand scored, the statistics read), not
// when the record is made: the window opens it once its first picture is on the screen.
class GameRecord final : public FlowObserver, public RecordedHands {
public:
    // `demoToo` records the demo's hands as well (for a test that compares the record with
    // the simulator's count of the same hands).
    GameRecord(Table& table, QString directory, bool demoToo = false);
    ~GameRecord() override;
    GameRecord(const GameRecord&) = delete;
    GameRecord& operator=(const GameRecord&) = delete;

    QString path() const;
    // Opens the file unless it is open, and says whether the record is open. A file that reads
    // as damaged is moved aside and a new one begun. A file that cannot be written now (a full
    // disk, no rights) is kept as it is and tried again when next needed; nothing is recorded
    // meanwhile.
    bool openNow();
    // Where a record that could not be read was moved; empty when none was.
    const QString& movedTo() const { return movedTo_; }
    // A hand could not be recorded, or the record could not be opened, for want of room or
    // rights (the file as it was).
    bool notKept() const { return notKept_; }

    std::vector<Hand> hands() override;
    bool reset() override;

    void onTrump(int bidder, int bid, int suit, bool forced) override;
    void onScore(const TableState& state) override;

private:
    enum class Opened { Yes, NotNow, Never };
    Opened openFile();
    Opened openDatabase();
    void close();
    QString moveAside(const QString& why);

    Table& table_;
    QString directory_;
    QString connection_;
    QString movedTo_;
    bool open_ = false;
    bool givenUp_ = false;  // no record can be kept in the directory this run
    bool notKept_ = false;
    bool demoToo_ = false;
    long unkept_ = 0;
    int bidder_ = 0, bid_ = 0;
    bool forced_ = false;
};

}  // namespace varnel
