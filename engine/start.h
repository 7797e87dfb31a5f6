#pragma once
// Setting a game up: the Start action of the new-game dialog, without the dialog itself.
#include <array>
#include <string>

#include "game.h"
#include "storage/records.h"

namespace kez {

// The dialog's values as the Start action reads them.
struct StartOptions {
    std::int16_t ratedMode = storage::kUnratedMode;                  // 1 rated, 2 unrated
    std::array<std::string, kSeatCount + 1> names;                   // txtPlayerName(1..4), as typed
    std::int16_t firstTurnIndex = storage::kDefaultFirstTurnIndex;  // 0..3 seat 1..4, 4 random
    std::int16_t dealIndex = storage::kDefaultDealIndex;            // 3, 5 or 7 cards
    std::int16_t directionIndex = storage::kDefaultDirectionIndex;  // clockwise, anticlockwise
};

enum class NameRefusal { None, ScreenNameRequired, NameRequired };
// Which refusal the name of seat 1 meets; the dialog shows its message box.
NameRefusal checkStartNames(const StartOptions& options);
Message nameRefusalMessage(NameRefusal refusal);

void resetGame(Game& game);
void dealHands(GameState& state, RandomSource& random);
void turnUpFirstCard(GameState& state, RandomSource& random);
// The engine's part of resetTable: cards to the deck, per-seat state and groups cleared, a
// new game identity. It changes state only; the window hides its elements itself.
void resetTable(Game& game);

// The Start action after resetGame and a passed name check. Fills the empty computer
// names in `options`, so the dialog can show them.
void startGame(Game& game, StartOptions& options);

// "Go": the human lets the computer seat that moves first begin.
Task goStep(Game& game);

// Draws a game that was rebuilt from its record (a resumed game) on a table that shows
// nothing of it yet: names, placings, hands, deck, turn, direction, the person's controls and
// the saved hint, as the table stood when the game was left.
void showResumedGame(Game& game);

}  // namespace kez
