#pragma once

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

}  // namespace varnel::timings
