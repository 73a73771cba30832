#pragma once

#include <cstddef>

// Every duration of the hand flow, in seconds, in one place.
namespace varnel::timings {

inline constexpr double kDelivery = 0.4;         // before each pair of cards dealt
inline constexpr double kBidDialogLimit = 60.0;  // the person's bid dialog gives up
inline constexpr double kDemoBidDialog = 1.0;    // the bid dialog during the demo
inline constexpr double kDefaultBid = 1.0;       // after the default bid's message
inline constexpr double kAnnounce = 5.0;         // bidder and trump on show before the draw
inline constexpr double kShortPause = 0.5;       // before every turn
inline constexpr double kAfterCard = 0.5;        // after a computer player's card
inline constexpr double kLongPause = 3.0;        // a complete trick stays on the table
inline constexpr double kBeforeResult = 5.0;     // the last trick before the result panel
inline constexpr double kDemoResult = 4.0;       // the result panel during the demo
inline constexpr double kBlink = 1.0;            // the person's prompt blinks
inline constexpr double kReminder = 25.0;        // "It is Player 4 Turn to Play!"
inline constexpr double kRefusedPrompt = 0.1;    // the prompt after a refused card

// An announcement shown on the table instead of a message box stays this long, or until the
// person presses a key or clicks: long enough to read a short line, a little longer for each
// character beyond one.
inline constexpr double kReading = 1.5;
inline constexpr std::size_t kReadingChars = 30;
inline constexpr double kReadingPerChar = 0.05;
constexpr double readingTime(std::size_t characters) {
    return kReading + (characters > kReadingChars
                           ? kReadingPerChar * double(characters - kReadingChars)
                           : 0.0);
}

}  // namespace varnel::timings
