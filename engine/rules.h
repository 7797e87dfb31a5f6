#pragma once
// What may be laid. Plain predicates over card numbers, answered by group membership.
#include <string_view>

#include "game_state.h"

namespace kez {

bool cardsMatch(const GameState& s, int a, int b);
bool sameSymbol(const GameState& s, int a, int b);
inline bool isDraw2(const GameState& s, int c) { return s.groups.draw2Cards.contains(c); }
inline bool isDraw4(const GameState& s, int c) { return s.groups.draw4Cards.contains(c); }
inline bool isSkip(const GameState& s, int c) { return s.groups.skipCards.contains(c); }
inline bool isReverse(const GameState& s, int c) { return s.groups.reverseCards.contains(c); }

enum class Refusal { None, NeedDrawCard, NoMatch, NotSameSymbol };

inline constexpr std::string_view kNeedDrawCardText =
    "Please put only a valid Draw card. If you don't have a draw card, please collect the draw penalty.";
inline constexpr std::string_view kNoMatchText =
    "Cannot put this card. Make sure it is the same color or symbol. If you don't have a valid card, "
    "please collect ONE card from the deck.";
inline constexpr std::string_view kNotSameSymbolText =
    "Cannot put this card. Putting multiple cards need to have all the same symbol.";

// The rules for one card the seat to act wants to put, in their fixed order.
Refusal checkPut(const GameState& s, int card);
std::string_view refusalText(Refusal r);  // empty for Refusal::None

}  // namespace kez
