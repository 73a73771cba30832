/*
 * Checks `commandForKey`, which turns a Qt key code into a `KeyCommand`, against `TableState`
 * values set by hand. The panel on show decides what a key means: digits choose bids in the bid
 * dialog, letters choose suits in the trump dialog, and in the play digits play cards. Each test
 * lists key cases with their expected kind and value, and `expectCommands` checks them one by one.
 * `Option2` and `Option1` hold the chosen bid and suit that the arrows move from.
 */
#include "ui/table_keys.h"

#include <gtest/gtest.h>

#include <Qt>
#include <string>

#include "game/base/cards.h"

namespace varnel {
namespace {

using Kind = KeyCommand::Kind;

// One key press and the command it must give; `what` labels the failure message.
struct KeyCase {
    std::string what;
    int key;
    KeyCommand expected;
};

// Compares both kind and value, so the right kind carrying the wrong bid, suit or slot still
// fails; `lowestBid` is the lowest bid the dialog offers and goes unchanged to every case.
void expectCommands(const TableState& s, const std::vector<KeyCase>& cases, int lowestBid = 2) {
    for (const KeyCase& c : cases) {
        const KeyCommand got = commandForKey(s, c.key, lowestBid);
        EXPECT_EQ(got.kind, c.expected.kind) << c.what;
        EXPECT_EQ(got.value, c.expected.value) << c.what;
    }
}

TEST(TableKeys, TheBidDialogTakesTheBidsTheArrowsAndEnter) {
    TableState s;
    s.shown.bidPanel = true;
    s.shown.startButton = true;  // hidden behind the dialog: Enter is the dialog's
    // With no bid chosen, Right starts at the lowest bid (2) and Up at Pass. Enter gives Ok with
    // value 0, the bid dialog's button, even though the start button is also marked shown.
    expectCommands(s, {
                          {"2", Qt::Key_2, {Kind::SelectBid, 2}},
                          {"5", Qt::Key_5, {Kind::SelectBid, 5}},
                          {"P is Pass", Qt::Key_P, {Kind::SelectBid, kPassOption}},
                          {"right, none chosen", Qt::Key_Right, {Kind::SelectBid, 2}},
                          {"up, none chosen", Qt::Key_Up, {Kind::SelectBid, kPassOption}},
                          {"enter", Qt::Key_Return, {Kind::Ok, 0}},
                          {"keypad enter", Qt::Key_Enter, {Kind::Ok, 0}},
                          {"6 is no bid", Qt::Key_6, {}},
                          {"H hints a bid", Qt::Key_H, {Kind::Hint}},
                      });
    // From Pass the arrows go round: Down wraps to the lowest bid, 2, and Left to the highest, 5.
    s.Option2 = kPassOption;
    expectCommands(s, {{"down from Pass goes round", Qt::Key_Down, {Kind::SelectBid, 2}},
                       {"left from Pass", Qt::Key_Left, {Kind::SelectBid, 5}}});
}

// Above a high bid of 3 the dialog offers 4, 5 and Pass: the keys of the bids under it do
// nothing, and the arrows go round the bids offered.
TEST(TableKeys, TheBidDialogOffersOnlyBidsAboveTheHighBid) {
    TableState s;
    s.shown.bidPanel = true;
    // With `lowestBid` 4, keys 2 and 3 give Nothing, and Right with no choice lands on 4, not 2.
    expectCommands(s,
                   {
                       {"3 is not offered", Qt::Key_3, {Kind::Nothing}},
                       {"2 is not offered", Qt::Key_2, {Kind::Nothing}},
                       {"4", Qt::Key_4, {Kind::SelectBid, 4}},
                       {"P", Qt::Key_P, {Kind::SelectBid, kPassOption}},
                       {"right, none chosen", Qt::Key_Right, {Kind::SelectBid, 4}},
                   },
                   4);
    // With `lowestBid` 6 no number bid is left, so Down from Pass has nowhere to go and stays on
    // Pass.
    s.Option2 = kPassOption;
    expectCommands(s, {{"down from Pass", Qt::Key_Down, {Kind::SelectBid, 4}}}, 4);
    // Above a bid of 5 only Pass is left.
    expectCommands(s,
                   {{"5 is not offered", Qt::Key_5, {Kind::Nothing}},
                    {"down stays on Pass", Qt::Key_Down, {Kind::SelectBid, kPassOption}}},
                   6);
}

TEST(TableKeys, TheTrumpDialogTakesTheSuitLettersTheArrowsAndEnter) {
    TableState s;
    s.shown.trumpPanel = true;
    // H, D, C and S give suits 1 to 4. Left with no suit chosen lands on 4, and Enter is Ok with
    // value 1, the trump panel's button.
    expectCommands(s, {
                          {"H", Qt::Key_H, {Kind::SelectTrump, 1}},
                          {"D", Qt::Key_D, {Kind::SelectTrump, 2}},
                          {"C", Qt::Key_C, {Kind::SelectTrump, 3}},
                          {"S", Qt::Key_S, {Kind::SelectTrump, 4}},
                          {"left, none chosen", Qt::Key_Left, {Kind::SelectTrump, 4}},
                          {"enter", Qt::Key_Return, {Kind::Ok, 1}},
                          {"L is no last trick here", Qt::Key_L, {}},
                          {"1 plays nothing here", Qt::Key_1, {}},
                      });
    // Right from suit 4 wraps round to 1.
    s.Option1 = 4;
    expectCommands(s, {{"right from spades goes round", Qt::Key_Right, {Kind::SelectTrump, 1}}});
}

TEST(TableKeys, TheNumbersPlayTheCardsStillHeldLeftToRight) {
    TableState s;
    s.shown.startButton = false;  // in the play
    for (int k = 0; k < kHandSize; ++k) s.Image1[handSlot(4, k)].visible = true;
    s.Image1[handSlot(4, 0)].visible = false;  // the first and the third card played
    s.Image1[handSlot(4, 2)].visible = false;
    // Digits count only the visible slots. With slots 0 and 2 hidden, keys 1 to 4 give slots 1, 3,
    // 4 and 5, and key 5 finds no card.
    expectCommands(s, {
                          {"1: the second slot", Qt::Key_1, {Kind::PlayCard, handSlot(4, 1)}},
                          {"2: the fourth slot", Qt::Key_2, {Kind::PlayCard, handSlot(4, 3)}},
                          {"4: the last slot", Qt::Key_4, {Kind::PlayCard, handSlot(4, 5)}},
                          {"5: no fifth card held", Qt::Key_5, {Kind::Nothing}},
                          {"H", Qt::Key_H, {Kind::Hint}},
                          {"L", Qt::Key_L, {Kind::ShowLastTrick}},
                          {"enter with nothing to press", Qt::Key_Return, {Kind::Nothing}},
                          {"an arrow is not the table's", Qt::Key_Right, {}},
                          {"a letter is not the table's", Qt::Key_X, {}},
                      });
}

TEST(TableKeys, EnterPressesDealBeforeStartGame) {
    TableState s;
    ASSERT_TRUE(s.shown.startButton);  // as at the program's start
    expectCommands(s, {{"start", Qt::Key_Return, {Kind::StartGame}}});
    // Once the result panel is also shown, Enter gives its Deal (Ok, value 2) instead of
    // StartGame.
    s.shown.resultPanel = true;
    expectCommands(s, {{"deal", Qt::Key_Enter, {Kind::Ok, 2}}});
}

}  // namespace
}  // namespace varnel
