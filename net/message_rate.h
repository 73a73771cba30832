#pragma once

namespace varnel::net {

// How fast one connection sends, against its allowance: a bucket of kBurst messages that
// fills at kPerSecond a second. A message beyond the allowance closes the connection. What the
// server made of a message does not count here: a person's move refused (a bid too low, a
// card out of turn) is answered and costs no more than a move taken.
class MessageRate {
public:
    static constexpr double kPerSecond = 20;
    static constexpr double kBurst = 40;

    // A message arrives at `now` (seconds, never going back): false when it goes beyond the
    // allowance.
    bool arrive(double now);
    // Whether the connection is to be closed.
    bool tooMany() const { return over_; }

private:
    double tokens_ = kBurst;
    double last_ = 0;
    bool started_ = false;
    bool over_ = false;
};

}  // namespace varnel::net
