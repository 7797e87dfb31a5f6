#pragma once
// What a computer seat does in its turn. A fixed order of preferences with the lowest card
// number as the last tie-break: the same position always gives the same move.
#include <string_view>
#include <vector>

#include "engine/game_state.h"
#include "engine/move.h"

namespace kez {

// "AnswerPenalty", "TakePenalty", ... as the kinds are named.
std::string_view moveKindName(MoveKind kind);

ComputerMove cardChoice(const GameState& s, Seat seat);
// The same move written into `move`, whose cards keep the room they had: a seat that
// chooses move after move needs no new allocation for each.
void cardChoiceInto(const GameState& s, Seat seat, ComputerMove& move);

// "multi" for a wild card, else "yellow", "red", "blue" or "green"; empty for a number in
// no group.
std::string_view colourWord(const GameState& s, int card);
// Colour words: "blue", "green", "red", "yellow", "multi", or "*" for every colour.
bool hasColourCards(const GameState& s, Seat seat, std::string_view word);
std::vector<Card> colourCardsOf(const GameState& s, Seat seat, std::string_view word);

std::vector<Card> reverseCardsOf(const GameState& s, Seat seat);
std::vector<Card> skipCardsOf(const GameState& s, Seat seat);
std::vector<Card> drawCardsOf(const GameState& s, Seat seat);
std::vector<Card> draw2CardsOf(const GameState& s, Seat seat);
std::vector<Card> draw4CardsOf(const GameState& s, Seat seat);
std::vector<Card> wildDraw4CardsOf(const GameState& s, Seat seat);
std::vector<Card> sameSymbolCardsOf(const GameState& s, Seat seat, int card);

// A MultiPlay of two or more cards whose first card fits the reference card, or empty.
std::vector<Card> multiSkipPlay(const GameState& s, Seat seat, int reference);
std::vector<Card> multiReversePlay(const GameState& s, Seat seat, int reference);
std::vector<Card> multiNumberPlay(const GameState& s, Seat seat, int reference);

// The seat after `seat` in the current direction that still plays; `seat` itself when it
// is the only one.
Seat nextActiveSeat(const GameState& s, Seat seat);
inline int activeSeatCount(const GameState& s) { return s.activeSeatCount(); }

}  // namespace kez
