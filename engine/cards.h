#pragma once
// The 88-card pack. A card is known everywhere only by its number 1..88; everything else
// about it is derived from that number, once, into a constant table.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "text/phrase.h"

namespace kez {

using Card = std::int16_t;
using Seat = std::int16_t;

inline constexpr int kCardCount = 88;
inline constexpr int kSeatCount = 4;

enum class CardColour : std::uint8_t { Blue, Green, Red, Yellow, Multi };
enum class CardKind : std::uint8_t { Number, Reverse, Skip, Draw2, Draw4, WildDraw4, Wild };

struct CardInfo {
    CardColour colour;
    CardKind kind;
    std::int8_t number;  // 0..9 for Number cards, -1 otherwise
};

constexpr CardInfo cardInfoOf(int c) {
    if (c >= 81 && c <= 84) return {CardColour::Multi, CardKind::WildDraw4, -1};
    if (c >= 85 && c <= 88) return {CardColour::Multi, CardKind::Wild, -1};
    const auto colour = static_cast<CardColour>((c - 1) / 20);
    const int j = (c - 1) % 20 + 1;
    if (j <= 10) return {colour, CardKind::Number, static_cast<std::int8_t>(j - 1)};
    if (j <= 13) return {colour, CardKind::Reverse, -1};
    if (j <= 16) return {colour, CardKind::Skip, -1};
    if (j <= 18) return {colour, CardKind::Draw2, -1};
    return {colour, CardKind::Draw4, -1};
}

// Index 0 is a placeholder so the table can be indexed by card number directly.
inline constexpr std::array<CardInfo, kCardCount + 1> kCardTable = [] {
    std::array<CardInfo, kCardCount + 1> t{};
    t[0] = {CardColour::Multi, CardKind::Wild, -1};
    for (int c = 1; c <= kCardCount; ++c) t[c] = cardInfoOf(c);
    return t;
}();

constexpr bool validCard(int c) { return c >= 1 && c <= kCardCount; }

constexpr int countCardsWhere(bool (*pred)(const CardInfo&)) {
    int n = 0;
    for (int c = 1; c <= kCardCount; ++c) n += pred(kCardTable[c]) ? 1 : 0;
    return n;
}
static_assert(countCardsWhere([](const CardInfo& i) { return i.colour == CardColour::Blue; }) == 20);
static_assert(countCardsWhere([](const CardInfo& i) { return i.colour == CardColour::Yellow; }) == 20);
static_assert(countCardsWhere([](const CardInfo& i) { return i.colour == CardColour::Multi; }) == 8);
static_assert(countCardsWhere([](const CardInfo& i) { return i.number == 0; }) == 4);
static_assert(countCardsWhere([](const CardInfo& i) { return i.number == 9; }) == 4);
static_assert(countCardsWhere([](const CardInfo& i) { return i.kind == CardKind::Reverse; }) == 12);
static_assert(countCardsWhere([](const CardInfo& i) { return i.kind == CardKind::Skip; }) == 12);
static_assert(countCardsWhere([](const CardInfo& i) { return i.kind == CardKind::Draw2; }) == 8);
static_assert(countCardsWhere([](const CardInfo& i) { return i.kind == CardKind::Draw4; }) == 8);
static_assert(countCardsWhere([](const CardInfo& i) { return i.kind == CardKind::WildDraw4; }) == 4);

// The picture file of a card, without a folder; empty for a number outside 1..88.
std::string cardPicture(int card);

// The card as a person says it: "Blue 7", "Red Draw Two", "Wild Draw Four"; empty for a
// number outside 1..88. The phrase is what a translation is made from.
Phrase cardPhrase(int card);
std::string cardName(int card);

// "blue", "green", "red", "yellow" or "multi".
std::string_view colourName(CardColour colour);

}  // namespace kez
