#include "ui/spoken.h"

#include <QAccessible>
#include <QLabel>
#include <QListWidget>

#include "game/base/cards.h"
#include "ui/card_slot.h"
#include "ui/table_furniture.h"

namespace varnel::spoken {

QString card(std::string_view code) {
    static const char* const kRanks[] = {"two",  "three", "four", "five",  "six",  "seven", "eight",
                                         "nine", "ten",   "Jack", "Queen", "King", "Ace"};
    const int rank = code.size() >= 2 ? rankOf(code) : 0;
    if (rank < 2 || rank > 14) return {};
    const char* suit = nullptr;
    switch (suitOf(code)) {
        case 'h': suit = "hearts"; break;
        case 'd': suit = "diamonds"; break;
        case 'c': suit = "clubs"; break;
        case 's': suit = "spades"; break;
        default: return {};
    }
    QString name =
        QString::fromLatin1(kRanks[rank - 2]) + QStringLiteral(" of ") + QString::fromLatin1(suit);
    name[0] = name[0].toUpper();
    return name;
}

void nameTable(const TableState& s, const TableFurniture& f) {
    const auto name = [](QWidget* widget, const QString& text) {
        if (widget->accessibleName() != text) widget->setAccessibleName(text);
    };
    for (int p = 1; p <= kPlayers; ++p) {
        int held = 0;
        for (int k = 0; k < kHandSize; ++k) {
            const int n = handSlot(p, k);
            const PictureSlot& picture = s.Image1[n];
            const QString face = card(picture.picture);
            if (picture.visible) ++held;
            if (p == 4) {
                name(f.slot(n), face.isEmpty()
                                    ? QStringLiteral("Your card %1, face down").arg(held)
                                    : QStringLiteral("%1, your card %2").arg(face).arg(held));
            } else {
                name(f.slot(n), face.isEmpty()
                                    ? QStringLiteral("Player %1's card, face down").arg(p)
                                    : QStringLiteral("Player %1's card: %2").arg(p).arg(face));
            }
        }
        const int n = trickSlot(p);
        name(f.slot(n), QStringLiteral("Player %1's card in the trick: %2")
                            .arg(p)
                            .arg(card(s.Image1[n].picture)));
    }
    for (int t = 1; t <= 2; ++t) {
        const auto i = static_cast<std::size_t>(t - 1);
        name(f.scoreLines[i], QStringLiteral("Team %1's score of each hand").arg(t));
        name(f.totals[i], QStringLiteral("Team %1's total: %2")
                              .arg(t)
                              .arg(QString::fromStdString(s.ScoreTotal[t].at(0).str())));
        name(f.gamesWon[i], QStringLiteral("Team %1's games won: %2")
                                .arg(t)
                                .arg(QString::fromStdString(s.GameWon[t].at(0).str())));
    }
    const QString message = f.messageLine->text();
    if (f.messageLine->accessibleName() != message) {
        f.messageLine->setAccessibleName(message);
        if (!message.isEmpty()) {
            QAccessibleEvent alert(f.messageLine, QAccessible::Alert);
            QAccessible::updateAccessibility(&alert);
        }
    }
}

}  // namespace varnel::spoken
