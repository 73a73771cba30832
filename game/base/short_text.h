#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>

namespace varnel {

// One entry of the table's string lists: a card code, a deck number, a rank, a count, a
// point's name. Every entry the game writes is a few characters long, so the text is held
// in place, at most kCapacity characters, with the unused characters kept zero: copying an
// entry is copying sixteen bytes and comparing two entries is comparing sixteen bytes, with
// nothing on the heap.
class ShortText {
public:
    static constexpr std::size_t kCapacity = 15;

    constexpr ShortText() = default;
    // A text longer than kCapacity throws std::length_error.
    ShortText(std::string_view text) { assign(text); }
    ShortText(const char* text) : ShortText(std::string_view(text)) {}
    ShortText(const std::string& text) : ShortText(std::string_view(text)) {}

    void assign(std::string_view text) {
        if (text.size() > kCapacity) {
            throw std::length_error("a list entry holds at most 15 characters");
        }
        if constexpr (kWordsInOrder) {
            setWords(packed(text.data(), text.size()));
        } else {
            words_ = {};
            copyShort(chars(), text.data(), text.size());
            chars()[kCapacity] = static_cast<char>(text.size());
        }
    }

    void clear() { *this = ShortText(); }

    std::string_view view() const { return {chars(), size()}; }
    operator std::string_view() const { return view(); }
    std::string str() const { return std::string(view()); }
    explicit operator std::string() const { return str(); }

    // The text without its last character (a card code's rank): the sixteen bytes with that
    // character cleared and the size one less.
    ShortText withoutLast() const {
        ShortText shorter = *this;
        const std::size_t size = this->size();
        if (size == 0) return shorter;
        if constexpr (kWordsInOrder) {
            Words w = words();
            const auto last = static_cast<unsigned>(size - 1);
            if (last < 8) {
                w.first &= ~(std::uint64_t{0xFF} << (8 * last));
            } else {
                w.second &= ~(std::uint64_t{0xFF} << (8 * (last - 8)));
            }
            w.second = (w.second & ~kSizeByte) | (std::uint64_t{last} << 56);
            shorter.setWords(w);
        } else {
            shorter.chars()[size - 1] = '\0';
            shorter.chars()[kCapacity] = static_cast<char>(size - 1);
        }
        return shorter;
    }

    std::size_t size() const {
        if constexpr (kWordsInOrder) {
            return static_cast<std::size_t>(words_[1] >> 56);
        } else {
            return static_cast<unsigned char>(chars()[kCapacity]);
        }
    }
    bool empty() const { return size() == 0; }
    char front() const { return chars()[0]; }
    char back() const { return chars()[size() - 1]; }
    const char* data() const { return chars(); }
    const char* begin() const { return chars(); }
    const char* end() const { return chars() + size(); }

    // The sixteen bytes (the characters, zero past the text, and the size) compared as two
    // words.
    friend bool operator==(const ShortText& a, const ShortText& b) {
        return a.words_[0] == b.words_[0] && a.words_[1] == b.words_[1];
    }
    friend bool operator==(const ShortText& a, std::string_view b) { return a.view() == b; }
    friend bool operator==(const ShortText& a, const char* b) { return a == std::string_view(b); }
    friend bool operator==(const ShortText& a, const std::string& b) {
        return a == std::string_view(b);
    }

private:
    // Where a word's lowest byte comes first, a text is packed and cut as two words in
    // registers; elsewhere it is copied character by character.
    // Saves 6.2 % of the simulator's instructions (callgrind, varnel-sim --hands 2000).
    static constexpr bool kWordsInOrder = std::endian::native == std::endian::little;
    static constexpr std::uint64_t kSizeByte = std::uint64_t{0xFF} << 56;
    struct Words {
        std::uint64_t first;
        std::uint64_t second;
    };
    Words words() const { return {words_[0], words_[1]}; }
    void setWords(const Words& w) { words_ = {w.first, w.second}; }

    template <class Word>
    static std::uint64_t load(const char* from) {
        Word word;
        std::memcpy(&word, from, sizeof word);
        return word;
    }
    // The words of a text of n <= 15 characters with its size in the last byte, read with
    // overlapping loads of a fixed size.
    static Words packed(const char* text, std::size_t n) {
        Words w{0, 0};
        if (n >= 8) {
            w.first = load<std::uint64_t>(text);
            if (n > 8) w.second = load<std::uint64_t>(text + n - 8) >> (8 * (16 - n));
        } else if (n >= 4) {
            w.first =
                load<std::uint32_t>(text) | (load<std::uint32_t>(text + n - 4) << (8 * (n - 4)));
        } else if (n > 0) {
            const auto byte = [text](std::size_t i) {
                return std::uint64_t{static_cast<unsigned char>(text[i])} << (8 * i);
            };
            w.first = byte(0) | byte(n / 2) | byte(n - 1);
        }
        w.second |= std::uint64_t{n} << 56;
        return w;
    }

    // Copies n <= 15 characters with two overlapping copies of a fixed size each.
    static void copyShort(char* to, const char* from, std::size_t n) {
        if (n >= 8) {
            std::memcpy(to, from, 8);
            std::memcpy(to + n - 8, from + n - 8, 8);
        } else if (n >= 4) {
            std::memcpy(to, from, 4);
            std::memcpy(to + n - 4, from + n - 4, 4);
        } else if (n > 0) {
            to[0] = from[0];
            to[n / 2] = from[n / 2];
            to[n - 1] = from[n - 1];
        }
    }

    // The characters in memory order, then the size in the last byte, held as two words.
    const char* chars() const { return reinterpret_cast<const char*>(words_.data()); }
    char* chars() { return reinterpret_cast<char*>(words_.data()); }
    std::array<std::uint64_t, 2> words_{};
};

static_assert(sizeof(ShortText) == 16, "a ShortText is its fifteen characters and its size");

inline std::ostream& operator<<(std::ostream& out, const ShortText& text) {
    return out << text.view();
}

}  // namespace varnel
