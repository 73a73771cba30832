#pragma once

#include <algorithm>
#include <initializer_list>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "game/base/short_text.h"

namespace varnel {

// The ordered list of strings every list of the table state is made of. It is never sorted.
// Reading at or past the end yields the empty string, and overwriting at the count appends:
// several game rules rely on both.
class StringList {
public:
    StringList() = default;
    StringList(std::initializer_list<std::string_view> entries) {
        entries_.reserve(entries.size());
        for (std::string_view entry : entries) entries_.emplace_back(entry);
    }
    explicit StringList(const std::vector<std::string>& entries) {
        entries_.reserve(entries.size());
        for (const std::string& entry : entries) entries_.emplace_back(entry);
    }

    // An entry longer than ShortText::kCapacity throws std::length_error.
    void append(std::string_view entry) { entries_.emplace_back(entry); }
    void append(const ShortText& entry) { entries_.push_back(entry); }
    void append(const char* entry) { append(std::string_view(entry)); }
    void append(const std::string& entry) { append(std::string_view(entry)); }

    // Entry k (0-based); "" for a negative k or one at or past the end.
    const ShortText& at(int k) const {
        if (k < 0 || k >= count()) return empty_;
        return entries_[static_cast<std::size_t>(k)];
    }

    // Overwrites entry k; k equal to the count appends. Any other k changes nothing.
    void set(int k, std::string_view entry) {
        if (k == count()) {
            append(entry);
        } else if (k >= 0 && k < count()) {
            entries_[static_cast<std::size_t>(k)].assign(entry);
        }
    }

    // Removes entry k; later entries move up. Out of range changes nothing.
    void removeAt(int k) {
        if (k >= 0 && k < count()) entries_.erase(entries_.begin() + k);
    }

    // Removes the first n entries (all of them when n is at least the count).
    void removeFirst(int n) {
        if (n <= 0) return;
        entries_.erase(entries_.begin(), entries_.begin() + std::min(n, count()));
    }

    // Keeps the entries for which keep(entry) holds, in their order.
    template <class Keep>
    void keepOnly(Keep keep) {
        std::erase_if(entries_, [&keep](const ShortText& entry) { return !keep(entry); });
    }

    void clear() { entries_.clear(); }
    int count() const { return static_cast<int>(entries_.size()); }
    bool empty() const { return entries_.empty(); }

    // The entries as strings: for the JSON form, traces and tests.
    std::vector<std::string> entries() const { return {entries_.begin(), entries_.end()}; }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

    friend bool operator==(const StringList&, const StringList&) = default;

private:
    // What reading past the end gives.
    static inline const ShortText empty_{};

    std::vector<ShortText> entries_;
};

// Prints the entries as {"a", "b"}: for test failures and traces.
inline std::ostream& operator<<(std::ostream& out, const StringList& list) {
    out << '{';
    for (int k = 0; k < list.count(); ++k) out << (k ? ", \"" : "\"") << list.at(k) << '"';
    return out << '}';
}

}  // namespace varnel
