#pragma once
// A set of card numbers 1..88 held as two 64-bit words. Membership, "the lowest card" and
// combining sets are a few instructions, and the sets iterate in ascending card number,
// which is the order every rule of the game reads cards in.
#include <bit>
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
                while (--k > 0) word &= word - 1;
                return static_cast<Card>(base + std::countr_zero(word));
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
