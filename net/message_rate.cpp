/*
 * Refills the bucket by the seconds since the last message, capped at kBurst, then spends one per
 * message.
 */
#include "net/message_rate.h"

#include <algorithm>

namespace varnel::net {

bool MessageRate::arrive(double now) {
    if (started_ && now > last_) tokens_ = std::min(kBurst, tokens_ + (now - last_) * kPerSecond);
    started_ = true;
    last_ = std::max(last_, now);
    if (tokens_ < 1) {
        over_ = true;
        return false;
    }
    tokens_ -= 1;
    return true;
}

}  // namespace varnel::net
