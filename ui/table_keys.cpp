/*
 * Turns a Qt key into the KeyCommand it asks for at the table, given which panel is on show. The
 * bid panel is checked first, then the trump panel, then the card, hint, last-trick and Enter
 * keys. Arrows step the current choice round its options through stepOption.
 */
#include "ui/table_keys.h"

#include <Qt>
#include <algorithm>

#include "game/rules/person_play.h"

namespace varnel {
namespace {

using Kind = KeyCommand::Kind;

// The option after (step 1) or before (step -1) `current` among the ids first..last, going
// round; with nothing chosen yet, the first or the last.
int stepOption(int current, int step, int first, int last) {
    // An id outside first..last, such as 0 for no choice yet, counts as nothing chosen.
    if (current < first || current > last) return step > 0 ? first : last;
    const int count = last - first + 1;
    // Adding count keeps the remainder non-negative: current 1, step -1, ids 1..4 gives (0 - 1 +
    // 4) % 4 = 3, so 4.
    return first + (current - first + step + count) % count;
}

KeyCommand bidDialogKey(const TableState& s, int key, int step, bool enter, int lowestBid) {
    // "Pass" is always offered; the bids from the lowest offered on.
    const int first = std::clamp(lowestBid, 2, kPassOption);
    if (key >= Qt::Key_2 && key <= Qt::Key_5) {
        const int bid = key - Qt::Key_0;
        return bid >= first ? KeyCommand{Kind::SelectBid, bid} : KeyCommand{Kind::Nothing};
    }
    if (key == Qt::Key_P) return {Kind::SelectBid, kPassOption};
    if (key == Qt::Key_H) return {Kind::Hint};  // the bid hinted, chosen
    // Steps from the bid now chosen, s.Option2.
    if (step != 0) return {Kind::SelectBid, stepOption(s.Option2, step, first, kPassOption)};
    if (enter) return {Kind::Ok, 0};
    return {};
}

KeyCommand trumpDialogKey(const TableState& s, int key, int step, bool enter) {
    static constexpr struct {
        int key, suit;
    } kSuitKeys[] = {{Qt::Key_H, 1}, {Qt::Key_D, 2}, {Qt::Key_C, 3}, {Qt::Key_S, 4}};
    for (const auto& k : kSuitKeys) {
        if (key == k.key) return {Kind::SelectTrump, k.suit};
    }
    if (step != 0) return {Kind::SelectTrump, stepOption(s.Option1, step, 1, 4)};
    if (enter) return {Kind::Ok, 1};
    return {};
}

}  // namespace

KeyCommand commandForKey(const TableState& s, int key, int lowestBid) {
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    const int step = (key == Qt::Key_Right || key == Qt::Key_Down) ? 1
                     : (key == Qt::Key_Left || key == Qt::Key_Up)  ? -1
                                                                   : 0;
    // The panels come first, so H names hearts in the trump dialog instead of asking for the hint.
    if (s.shown.bidPanel) return bidDialogKey(s, key, step, enter, lowestBid);
    if (s.shown.trumpPanel) return trumpDialogKey(s, key, step, enter);
    if (key >= Qt::Key_1 && key <= Qt::Key_6) {
        // heldCardSlot gives 0 when fewer cards are held than the key asks for.
        const int slot = heldCardSlot(s, key - Qt::Key_0);
        return slot != 0 ? KeyCommand{Kind::PlayCard, slot} : KeyCommand{Kind::Nothing};
    }
    if (key == Qt::Key_H) return {Kind::Hint};
    if (key == Qt::Key_L) return {Kind::ShowLastTrick};
    // Any other key stays Unused and goes on to the focused widget.
    if (!enter) return {};
    if (s.shown.resultPanel) return {Kind::Ok, 2};
    if (s.shown.startButton) return {Kind::StartGame};
    return {Kind::Nothing};
}

}  // namespace varnel
