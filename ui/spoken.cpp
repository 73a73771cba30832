/*
 * Gives a screen reader the words for the table. installAccessibility registers, once, a factory
 * that reports name-plate buttons as static text. nameTable walks the table state together with
 * the furniture's widgets and names each card slot, bid marker, plate, score list and text line,
 * using card to turn card codes into words. A name is set only when it differs, and an alert is
 * raised only when the message line's name changes to a text that is not empty. So calling
 * nameTable again with nothing changed announces nothing.
 */
#include "ui/spoken.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "game/base/cards.h"
#include "ui/card_slot.h"
#include "ui/table_furniture.h"

namespace varnel::spoken {
namespace {

// A name plate as a screen reader meets it: a label (its name and description are the
// widget's own), not a button, since pressing it does nothing.
QAccessibleInterface* plateAccessible(const QString& className, QObject* object) {
    // Qt asks every installed factory for each object; returning nullptr leaves every other object
    // to Qt's own interfaces.
    if (className == QLatin1String("QPushButton") && object->isWidgetType() &&
        object->objectName().startsWith(QLatin1String(kPlateName))) {
        // The cast relies on the isWidgetType check above.
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::StaticText);
    }
    return nullptr;
}

// "Player 3 bid 2", "Player 3 passes", "Player 3: no bid", from the bid beside the plate.
QString bidName(int player, const QString& bid) {
    // Only the exact text "Pass" reads as passing; any other marker text is taken as the bid, so
    // "3" gives "Player 3 bid 3".
    if (bid.isEmpty()) return QStringLiteral("Player %1: no bid").arg(player);
    if (bid == QLatin1String("Pass")) return QStringLiteral("Player %1 passes").arg(player);
    return QStringLiteral("Player %1 bid %2").arg(player).arg(bid);
}

// A total or a count of games won as spoken: the list's entry, "0" while it shows nothing.
QString listValue(const StringList& lines) {
    // Only the list's first entry is spoken.
    const QString value = QString::fromStdString(lines.at(0).str());
    return value.isEmpty() ? QStringLiteral("0") : value;
}

}  // namespace

void installAccessibility() {
    // A function-local static is initialised once, so any later call installs nothing more.
    static const bool installed = [] {
        QAccessible::installFactory(plateAccessible);
        return true;
    }();
    (void)installed;
}

QString card(std::string_view code) {
    static const char* const kRanks[] = {"two",  "three", "four", "five",  "six",  "seven", "eight",
                                         "nine", "ten",   "Jack", "Queen", "King", "Ace"};
    // Codes shorter than two characters get rank 0 and so an empty name. The range check keeps the
    // lookup inside kRanks: rank 14 gives kRanks[12], "Ace", and rank 10 gives kRanks[8], "ten".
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
    // "ten of clubs" becomes "Ten of clubs"; Jack to Ace are already capitalised.
    name[0] = name[0].toUpper();
    return name;
}

void nameTable(const TableState& s, const TableFurniture& f) {
    const auto name = [](QWidget* widget, const QString& text) {
        if (widget->accessibleName() != text) widget->setAccessibleName(text);
    };
    for (int p = 1; p <= kPlayers; ++p) {
        // held counts the visible slots up to this one, so the person's cards are numbered as they
        // are shown. With the first slot hidden, the second slot is "your card 1".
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
        const auto i = static_cast<std::size_t>(p - 1);
        name(f.bids[i], bidName(p, f.bids[i]->text()));
        // "Player 4, dealer, your seat": the seat, whoever's caption "DEALER" stands on it.
        QString plate = QStringLiteral("Player %1").arg(p);
        // Only the exact caption "DEALER" on seat p marks that seat as the dealer's.
        if (s.Command1[p] == "DEALER") plate += QStringLiteral(", dealer");
        if (p == 4) plate += QStringLiteral(", your seat");
        name(f.playerPlates[i], plate);
        // An empty trick slot is named too; card returns "" for it, so the name ends after the
        // colon.
        const int n = trickSlot(p);
        name(f.slot(n), QStringLiteral("Player %1's card in the trick: %2")
                            .arg(p)
                            .arg(card(s.Image1[n].picture)));
    }
    // ScoreTotal and GameWon are indexed by team number; the widget arrays are indexed by team
    // minus one.
    for (int t = 1; t <= 2; ++t) {
        const auto i = static_cast<std::size_t>(t - 1);
        name(f.scoreLines[i], QStringLiteral("Team %1's score of each hand").arg(t));
        name(f.totals[i],
             QStringLiteral("Team %1's total: %2").arg(t).arg(listValue(s.ScoreTotal[t])));
        name(f.gamesWon[i],
             QStringLiteral("Team %1's games won: %2").arg(t).arg(listValue(s.GameWon[t])));
    }
    // The first entry is for the bidder line and the second for the trump line, in
    // bidderAndTrump's order.
    static const QString kNoDetail[2] = {QStringLiteral("No bidder yet"),
                                         QStringLiteral("No trump yet")};
    for (std::size_t i = 0; i < 2; ++i) {
        const QString detail = f.bidderAndTrump[i]->text();
        name(f.bidderAndTrump[i], detail.isEmpty() ? kNoDetail[i] : detail);
    }
    const QString message = f.messageLine->text();
    const QString said = message.isEmpty() ? QStringLiteral("No message") : message;
    // A cleared message is renamed "No message" without an alert, and a message that is unchanged
    // is never announced again.
    if (f.messageLine->accessibleName() != said) {
        f.messageLine->setAccessibleName(said);
        if (!message.isEmpty()) {
            // The alert asks a screen reader to speak the message line although focus stays
            // elsewhere.
            QAccessibleEvent alert(f.messageLine, QAccessible::Alert);
            QAccessible::updateAccessibility(&alert);
        }
    }
}

}  // namespace varnel::spoken
