#pragma once
// What may be laid. Plain predicates over card numbers, answered by group membership.
#include "game_state.h"
#include "text/phrase.h"

namespace kez {

bool cardsMatch(const GameState& s, int a, int b);
bool sameSymbol(const GameState& s, int a, int b);
inline bool isDraw2(const GameState& s, int c) { return s.groups.draw2Cards.contains(c); }
inline bool isDraw4(const GameState& s, int c) { return s.groups.draw4Cards.contains(c); }
inline bool isSkip(const GameState& s, int c) { return s.groups.skipCards.contains(c); }
inline bool isReverse(const GameState& s, int c) { return s.groups.reverseCards.contains(c); }

enum class Refusal { None, NeedDrawCard, NoMatch, NotSameSymbol };


// The rules for one card the seat to act wants to put, in their fixed order.
Refusal checkPut(const GameState& s, int card);
// What the rules watcher says of a refusal; empty for Refusal::None.
Phrase refusalText(Refusal r);

}  // namespace kez
