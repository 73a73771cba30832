// The real window, offscreen and on a fast clock, playing on by itself with its game kept:
// the program the kill loop (scripts/kill-loop.sh) kills at random instants and starts again.
// Each start says what it found of the game kept, and the hand checker follows every hand from
// its beginning, the part played again from the journal included.
//
// Usage: kept_game_runner DATA_DIR CARDS_PARENT SEED person|demo HANDS
// Prints "start: resumed" (mid-hand), "start: fresh", "start: refused" or "start: record
// refused", then "hand" for each hand scored; exits 0 after HANDS hands, 2 when the kept game or
// the record was refused, 3 when a hand broke a rule.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "game/base/random_source.h"
#include "game/flow/table.h"
#include "tools/sim/hand_check.h"
#include "ui/card_directory.h"
#include "ui/card_slot.h"
#include "ui/main_window.h"
#include "ui/qt_host.h"

namespace {

using namespace varnel;

// Counts the hands scored for the hand checker beside it.
struct Checked final : FlowObserver {
    HandCheck check;
    int scored = 0;
    bool started = false;  // the hands the start plays again are not counted
    void onDeal(int h, int d, const TableState& s) override { check.onDeal(h, d, s); }
    void onBid(int p, int b) override { check.onBid(p, b); }
    void onTrump(int b, int bid, int suit, bool f) override { check.onTrump(b, bid, suit, f); }
    void onDraw(const TableState& s) override { check.onDraw(s); }
    void onPlay(int p, std::string_view c, int r, bool f) override { check.onPlay(p, c, r, f); }
    void onTrick(int l, const StringList& c, int w) override { check.onTrick(l, c, w); }
    void onScore(const TableState& s) override {
        check.onScore(s);
        if (!started) return;
        ++scored;
        std::printf("hand\n");
        std::fflush(stdout);
    }
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 6) {
        std::fprintf(stderr,
                     "usage: kept_game_runner DATA_DIR CARDS_PARENT SEED person|demo HANDS\n");
        return 64;
    }
    const QString data = QString::fromLocal8Bit(argv[1]);
    const QString cards = QString::fromLocal8Bit(argv[2]);
    const std::uint64_t seed = std::strtoull(argv[3], nullptr, 10);
    const bool demo = std::string_view(argv[4]) == "demo";
    const int hands = std::atoi(argv[5]);

    QtHost host(20.0);  // twenty times the game's pace
    Table table(host, std::make_unique<SeededRandom>(seed));
    Checked checked;
    table.setObserver(&checked);
    CardDirectory directory(
        DirectorySearch{data + QStringLiteral("/config"), cards, cards, cards, {}});
    MainWindow window(table, host, directory);
    host.attach(table, window);
    window.keepGameIn(data);
    window.show();
    window.start();
    if (window.messageLine()->text() == QString::fromUtf8(kKeptGameUnreadable)) {
        std::printf("start: refused\n");
        return 2;
    }
    // The record opens whole too (as the program opens it, after the start): one moved aside
    // was found torn or damaged.
    window.openRecord();
    if (!QDir(data).entryList({QStringLiteral("record.sqlite.bad-*")}, QDir::Files).isEmpty()) {
        std::printf("start: record refused\n");
        return 2;
    }
    std::printf(table.handRunning() ? "start: resumed\n" : "start: fresh\n");
    std::fflush(stdout);
    checked.started = true;

    std::srand(static_cast<unsigned>(seed));
    QTimer person;
    QObject::connect(&person, &QTimer::timeout, [&] {
        if (checked.check.failed()) {
            std::printf("broken: hand %d: %s\n", checked.check.violationHand(),
                        checked.check.violation().c_str());
            std::fflush(stdout);
            QApplication::exit(3);
            return;
        }
        if (checked.scored >= hands) {
            QApplication::exit(0);
            return;
        }
        if (std::rand() % 3 != 0) return;  // a person takes a moment
        if (QMessageBox* box = host.openMessage()) {
            box->button(QMessageBox::Ok) ? box->button(QMessageBox::Ok)->click()
                                         : box->button(QMessageBox::No)->click();
        } else if (demo) {
            // The demo plays every seat: the person only switches it on.
            if (!table.state().DemoMode) window.action(QStringLiteral("gameDemo"))->trigger();
        } else if (window.startButton()->isVisible()) {
            window.startButton()->click();
        } else if (window.bidOption(2)->isVisible()) {
            window.bidOption(2 + std::rand() % 5)->click();
            window.okButton(0)->click();
        } else if (window.okButton(1)->isVisible()) {
            window.suitOption(1 + std::rand() % 4)->click();
            window.okButton(1)->click();
        } else if (table.personToPlay()) {
            for (int slot = 19; slot <= 24; ++slot) {
                if (table.personMayClick(slot)) {
                    emit window.slot(slot)->clicked(slot);  // as a click on it
                    break;
                }
            }
        } else if (window.okButton(2)->isVisible()) {
            window.okButton(2)->click();
        }
    });
    person.start(10);
    return QApplication::exec();
}
