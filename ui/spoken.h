#pragma once

#include <QString>
#include <string_view>

// What a screen reader says for the table's cards.
namespace varnel::spoken {

// "Ace of hearts", "ten of clubs", "Jack of diamonds"; "" for a text that is no card code.
QString card(std::string_view code);

}  // namespace varnel::spoken
