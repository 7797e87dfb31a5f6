#pragma once
// A set of card numbers 1..88 held as two 64-bit words. Membership, "the lowest card" and
// combining sets are a few instructions, and the sets iterate in ascending card number,
// which is the order every rule of the game reads cards in.
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <iterator>

#include "cards.h"

namespace kez {

class CardSet {
public:
    constexpr bool contains(int card) const { return validCard(card) && (word(card) & bit(card)) != 0; }
    constexpr void add(int card) {
        if (validCard(card)) word(card) |= bit(card);
    }
    constexpr void remove(int card) {
        if (validCard(card)) word(card) &= ~bit(card);
    }
    constexpr void clear() { low_ = high_ = 0; }
    constexpr bool empty() const { return (low_ | high_) == 0; }
    constexpr int size() const { return bitCount(low_) + bitCount(high_); }
    // Cheaper than size() > 1 where only that is asked.
    constexpr bool moreThanOne() const {
        return (low_ & (low_ - 1)) != 0 || (high_ & (high_ - 1)) != 0 || (low_ != 0 && high_ != 0);
    }
    // The lowest card number of the set, 0 when it is empty.
    constexpr Card lowest() const {
        if (low_ != 0) return static_cast<Card>(std::countr_zero(low_));
        if (high_ != 0) return static_cast<Card>(64 + std::countr_zero(high_));
        return 0;
    }
    // The k-th card (1-based) in ascending number, 0 when the set has fewer cards.
    constexpr Card nth(int k) const {
        if (k < 1) return 0;
        int base = 0;
        for (std::uint64_t word : {low_, high_}) {
            if (const int inWord = bitCount(word); k > inWord) {
                k -= inWord;  // the card lies beyond this word
            } else {
                return static_cast<Card>(base + nthInWord(word, k));
            }
            base = 64;
        }
        return 0;
    }

    class Iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = Card;
        using difference_type = std::ptrdiff_t;
        constexpr Iterator() = default;
        constexpr Iterator(std::uint64_t low, std::uint64_t high) : low_(low), high_(high) {}
        constexpr Card operator*() const { return CardSet::fromWords(low_, high_).lowest(); }
        constexpr Iterator& operator++() {
            if (low_ != 0) low_ &= low_ - 1;  // drops the lowest card
            else high_ &= high_ - 1;
            return *this;
        }
        constexpr Iterator operator++(int) {
            Iterator before = *this;
            ++*this;
            return before;
        }
        friend constexpr bool operator==(const Iterator&, const Iterator&) = default;

    private:
        std::uint64_t low_ = 0, high_ = 0;
    };
    constexpr Iterator begin() const { return {low_, high_}; }
    constexpr Iterator end() const { return {}; }

    friend constexpr CardSet operator&(CardSet a, CardSet b) { return fromWords(a.low_ & b.low_, a.high_ & b.high_); }
    friend constexpr CardSet operator|(CardSet a, CardSet b) { return fromWords(a.low_ | b.low_, a.high_ | b.high_); }
    // The cards of a that are not in b.
    friend constexpr CardSet operator-(CardSet a, CardSet b) { return fromWords(a.low_ & ~b.low_, a.high_ & ~b.high_); }
    friend constexpr bool operator==(const CardSet&, const CardSet&) = default;

private:
    // std::popcount becomes a library call on processors without a popcount instruction;
    // this stays a dozen inline operations everywhere.
    static constexpr int bitCount(std::uint64_t x) {
        x -= (x >> 1) & 0x5555555555555555u;
        x = (x & 0x3333333333333333u) + ((x >> 2) & 0x3333333333333333u);
        x = (x + (x >> 4)) & 0x0f0f0f0f0f0f0f0fu;
        return static_cast<int>((x * 0x0101010101010101u) >> 56);
    }
    // The place of the k-th set bit of x (1 <= k <= bits set), found without a loop: the
    // byte that holds it from the running counts of the bytes, the bit from a table. The deck
    // is asked for a card by its place at every draw, where dropping one bit at a time would
    // take as many steps as there are cards before it.
    static constexpr int nthInWord(std::uint64_t x, int k) {
        constexpr std::uint64_t ones = 0x0101010101010101u, highs = 0x8080808080808080u;
        std::uint64_t bytes = x - ((x >> 1) & 0x5555555555555555u);
        bytes = (bytes & 0x3333333333333333u) + ((bytes >> 2) & 0x3333333333333333u);
        bytes = (bytes + (bytes >> 4)) & 0x0f0f0f0f0f0f0f0fu;
        const std::uint64_t upTo = bytes * ones;  // byte i: the bits set in bytes 0..i
        // The bytes whose running count is below k come first; how many there are is the byte.
        const std::uint64_t below = (((static_cast<std::uint64_t>(k - 1) * ones) | highs) - upTo) & highs;
        const int shift = static_cast<int>(((below >> 7) * ones) >> 56) * 8;
        const int before = static_cast<int>(((upTo << 8) >> shift) & 0xffu);
        return shift + kNthInByte[(x >> shift) & 0xffu][static_cast<std::size_t>(k - before - 1)];
    }
    // kNthInByte[b][r]: the place of bit r + 1 of the byte b in ascending order.
    static constexpr std::array<std::array<std::uint8_t, 8>, 256> kNthInByte = [] {
        std::array<std::array<std::uint8_t, 8>, 256> table{};
        for (std::size_t b = 0; b < 256; ++b) {
            std::size_t r = 0;
            for (std::uint8_t place = 0; place < 8; ++place)
                if ((b >> place) & 1u) table[b][r++] = place;
        }
        return table;
    }();
    // Card c is bit c % 64 of the low word (cards 1..63) or of the high word (64..88).
    static constexpr std::uint64_t bit(int card) { return std::uint64_t{1} << (card % 64); }
    constexpr std::uint64_t& word(int card) { return card < 64 ? low_ : high_; }
    constexpr std::uint64_t word(int card) const { return card < 64 ? low_ : high_; }
    static constexpr CardSet fromWords(std::uint64_t low, std::uint64_t high) {
        CardSet s;
        s.low_ = low;
        s.high_ = high;
        return s;
    }

    std::uint64_t low_ = 0, high_ = 0;
};

}  // namespace kez
