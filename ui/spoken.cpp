#include "ui/spoken.h"

#include "game/base/cards.h"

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

}  // namespace varnel::spoken
