#pragma once

namespace varnel::net {

// How fast one connection sends, against its allowance: a bucket of kBurst messages that
// fills at kPerSecond a second. A message beyond the allowance, or kMostRefusals refused
// messages in a row, closes the connection; a message read well clears the refusals.
class MessageRate {
public:
    static constexpr double kPerSecond = 20;
    static constexpr double kBurst = 40;
    static constexpr int kMostRefusals = 10;

    // A message arrives at `now` (seconds, never going back): false when it goes beyond the
    // allowance.
    bool arrive(double now);
    // What the reader made of it.
    void refused() { ++refusalsInARow_; }
    void accepted() { refusalsInARow_ = 0; }
    // Whether the connection is to be closed.
    bool tooMany() const { return over_ || refusalsInARow_ >= kMostRefusals; }

private:
    double tokens_ = kBurst;
    double last_ = 0;
    bool started_ = false;
    bool over_ = false;
    int refusalsInARow_ = 0;
};

}  // namespace varnel::net
