#include "ui/shown_hint.h"

#include "game/flow/table.h"
#include "game/rules/hint.h"
#include "ui/spoken.h"

namespace varnel {
namespace {

ShownHint expertHint(Table& table) {
    const expert::ExpertAdvice advice = table.expertAdvice(4);
    if (advice.empty()) return {};
    const int hinted = personsSlotOf(table.state(), advice.best().card);
    if (hinted == 0) return {};
    QString reason = QStringLiteral("Expert: your only card to play");
    if (const expert::CardMean* next = advice.secondBest()) {
        QString nextName = spoken::card(next->card);
        if (!nextName.isEmpty()) nextName[0] = nextName[0].toLower();
        reason = QStringLiteral("Expert: this card scores %1 points more on average than the %2")
                     .arg(advice.best().mean - next->mean, 0, 'f', 1)
                     .arg(nextName);
    }
    return {hinted, reason};
}

}  // namespace

ShownHint hintFor(Table& table) {
    if (!table.personToPlay()) return {};
    if (table.computerPlayers() == ComputerPlayers::Expert) return expertHint(table);
    const Hint hint = hintForPerson(table.state());
    if (hint.slot == 0) return {};
    return {hint.slot,
            QString::fromUtf8(hint.reason.data(), static_cast<qsizetype>(hint.reason.size()))};
}

}  // namespace varnel
