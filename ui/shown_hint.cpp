#include "ui/shown_hint.h"

#include <array>
#include <cmath>
#include <utility>

#include "game/base/cards.h"
#include "game/expert/expert_bid.h"
#include "game/flow/table.h"
#include "game/rules/hint.h"

namespace varnel {
namespace {

// Cards whose mean values differ by less than this many points are as good as each other.
// The advice gives only each card's mean over the sampled deals, not their spread nor how many
// deals were sampled, so the noise in the gap between two means was measured by asking the
// advice again with other samples: over positions of demo hands the best card's lead over the
// runner-up had a standard deviation of up to half a point from one asking to the next, 0.22
// the median. A lead of less than a quarter point is about one such deviation: as likely the
// samples' as the cards'.
constexpr double kAsGood = 0.25;

// A lead in points, rounded as a player would say it: the nearest of the common fractions
// below one point, halves up to three points, whole points above.
QString pointsText(double lead) {
    if (lead < 0.875) {
        static const std::array<std::pair<double, const char16_t*>, 5> kFractions = {{
            {0.25, u"\u00bc"},
            {1.0 / 3, u"\u2153"},
            {0.5, u"\u00bd"},
            {2.0 / 3, u"\u2154"},
            {0.75, u"\u00be"},
        }};
        const auto* nearest = &kFractions.front();
        for (const auto& fraction : kFractions) {
            if (std::abs(fraction.first - lead) < std::abs(nearest->first - lead)) {
                nearest = &fraction;
            }
        }
        return QString::fromUtf16(nearest->second) + QStringLiteral(" point");
    }
    if (lead < 3.0) {
        const int halves = static_cast<int>(std::lround(lead * 2));
        const QString whole = QString::number(halves / 2);
        if (halves == 2) return QStringLiteral("1 point");
        return (halves % 2 == 0 ? whole : whole + QChar(0x00bd)) + QStringLiteral(" points");
    }
    return QString::number(std::lround(lead)) + QStringLiteral(" points");
}

QString nameOf(const std::string& card) { return QString::fromStdString(cardName(card)); }

// "Expert: play K♦, best by 1 point", "Expert: play K♦; 9♦ does as well", "Expert: play K♦,
// your only card": short enough for the message line's own type.
ShownHint expertHint(Table& table) {
    const expert::ExpertAdvice advice = table.expertAdvice(4);
    if (advice.empty()) return {};
    const int hinted = personsSlotOf(table.state(), advice.best().card);
    if (hinted == 0) return {};
    const QString best = nameOf(advice.best().card);
    QString reason = QStringLiteral("Expert: play %1, your only card").arg(best);
    if (const expert::CardMean* next = advice.secondBest()) {
        const double lead = advice.best().mean - next->mean;
        reason =
            lead < kAsGood
                ? QStringLiteral("Expert: play %1; %2 does as well").arg(best, nameOf(next->card))
                : QStringLiteral("Expert: play %1, best by %2").arg(best, pointsText(lead));
    }
    return {hinted, reason};
}

// "bid 4 and name Hearts", "pass".
QString bidWords(const expert::BidOption& option) {
    if (option.bid == 0) return QStringLiteral("pass");
    QString words = QStringLiteral("bid %1").arg(option.bid);
    if (option.suit != 0) {
        words += QStringLiteral(" and name %1").arg(QString::fromStdString(suitName(option.suit)));
    }
    return words;
}

// "passing", "bidding 3": the choice the expert's is measured against.
QString otherWords(const expert::BidOption& option) {
    return option.bid == 0 ? QStringLiteral("passing")
                           : QStringLiteral("bidding %1").arg(option.bid);
}

}  // namespace

ShownHint hintFor(Table& table) {
    if (!table.personToPlay()) return {};
    if (table.computerPlayers() == ComputerPlayers::Expert) return expertHint(table);
    const Hint hint = hintForPerson(table.state());
    if (hint.slot == 0) return {};
    return {hint.slot, QString::fromStdString(hint.advice)};
}

ShownHint bidHintFor(const Table& table) {
    const BidHint hint = bidHintForPerson(table.state());
    if (hint.option == 0) return {};
    return {0, QString::fromStdString(hint.advice), hint.option};
}

ShownHint expertBidHint(const expert::BidAdvice& advice, bool dealerFacingNoBid) {
    if (advice.empty()) return {};
    const expert::BidOption& best = advice.best();
    QString reason = QStringLiteral("Expert: %1").arg(bidWords(best));
    if (best.bid == 0 && dealerFacingNoBid) reason += QStringLiteral(" and take the bid at 2");
    if (advice.options.size() < 2) {
        reason += QStringLiteral(", the only choice left");
    } else {
        const expert::BidOption& next = advice.options[1];
        const double lead = best.mean - next.mean;
        reason += lead < kAsGood ? QStringLiteral("; %1 does as well").arg(otherWords(next))
                                 : QStringLiteral(", about %1 better than %2")
                                       .arg(pointsText(lead), otherWords(next));
    }
    return {0, reason, best.bid == 0 ? kPassOption : best.bid};
}

}  // namespace varnel
