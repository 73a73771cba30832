#pragma once

#include <algorithm>
#include <cmath>

namespace varnel::expert {

// One choice's lead over another, deal by deal: the differences of their values in the deals
// solved for both, and whether the mean lead is clearly above nothing.
class PairedLead {
public:
    void add(double difference) {
        ++n_;
        sum_ += difference;
        squares_ += difference * difference;
    }
    int deals() const { return n_; }
    // Whether the two scored alike in every deal.
    bool alike() const { return squares_ == 0; }
    // Whether the mean lead is above nothing by `errors` standard errors (a lead in every
    // deal with no spread at all counts as clear).
    bool clearBy(double errors) const {
        if (n_ < 2) return false;
        const double n = n_;
        const double lead = sum_ / n;
        const double deviation = std::sqrt(std::max(0.0, (squares_ - n * lead * lead) / (n - 1)));
        return lead > 0 && lead * std::sqrt(n) >= errors * deviation;
    }

private:
    int n_ = 0;
    double sum_ = 0, squares_ = 0;
};

}  // namespace varnel::expert
