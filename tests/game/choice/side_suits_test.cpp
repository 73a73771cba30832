#include "tests/game/choice/choice_fixture.h"

namespace varnel::testing {
namespace {

// Hearts trump, off-jack 11d.
TEST(choiceSideSuits, FollowingSuitAndDiscarding) {
    // clang-format off
    expectDecisions({
        {"following a club: the top club", 4, {"4c", "9c", "13c", "9h"}, {"5c", "6c", "8c"}, "{}",
         {"13c", 554}},
        {"following the off-jack's suit: the last card below the top that is no Jack", 2,
         {"11d", "5d", "13d", "4s"}, {"9d"}, "{}", {"5d", 554}},
        {"... the Jack passed over when it comes later in hand order", 2,
         {"5d", "11d", "13d", "4s"}, {"9d"}, "{}", {"5d", 554}},
        {"... with points in the trick and the top beating it: the top", 3,
         {"11d", "5d", "13d", "4s"}, {"10d", "9d"}, "{}", {"13d", 554}},
        {"void: the lowest side card", 2, {"7s", "3c", "5h"}, {"9d"}, "{}", {"3c", 160}},
        {"void, the off-jack the lowest side card: it stays in hand", 2, {"11d", "13c", "5h"},
         {"9s"}, "{}", {"13c", 160}},
    });
    // clang-format on
}

// The partner, last but one, holds the trick with the highest trump still out: p gives him a
// ten, but never one of another suit while holding the suit led.
TEST(choiceSideSuits, TenForThePartnerFollowsSuit) {
    // clang-format off
    expectDecisions({
        {"holding the suit led: no ten of another suit", 4, {"10s", "4c", "7h"},
         {"9c", "14h", "5c"}, "{}", {"4c", 554}},
        {"holding the ten of the suit led", 4, {"10s", "10c", "4c", "7h"}, {"9c", "14h", "5c"},
         "{}", {"10c", 554}},
        {"void in the suit led: the first ten", 4, {"10s", "7h", "5d"}, {"9c", "14h", "5c"}, "{}",
         {"10s", 554}},
    });
    // clang-format on
}

}  // namespace
}  // namespace varnel::testing
