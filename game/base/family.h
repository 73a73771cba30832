#pragma once

#include <array>
#include <stdexcept>
#include <string>

namespace varnel {

// The error of an index outside a family's range. Out of line and cold, so that the range
// check of every access stays small enough to inline.
[[noreturn, gnu::cold, gnu::noinline]] inline void throwOutsideFamily(int i, int first, int last) {
    throw std::out_of_range("index " + std::to_string(i) + " outside " + std::to_string(first) +
                            ".." + std::to_string(last));
}

// A family of like containers indexed First..Last, as the table state names them:
// List2(1..4), Score(1..2), Image1(1..28). An index outside the range is a programming
// error and throws std::out_of_range.
template <class T, int First, int Last>
class Family {
public:
    static constexpr int first = First;
    static constexpr int last = Last;

    T& operator[](int i) { return items_[offset(i)]; }
    const T& operator[](int i) const { return items_[offset(i)]; }

    static constexpr bool contains(int i) { return i >= First && i <= Last; }

    friend bool operator==(const Family&, const Family&) = default;

private:
    static std::size_t offset(int i) {
        if (!contains(i)) throwOutsideFamily(i, First, Last);
        return static_cast<std::size_t>(i - First);
    }

    std::array<T, static_cast<std::size_t>(Last - First + 1)> items_{};
};

}  // namespace varnel
