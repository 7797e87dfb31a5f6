#pragma once
// The Strong computer player. For each move its seat may make it deals the unseen cards
// many times in ways the observation allows (the counts, and what the history of the game
// shows each seat did not hold), plays every deal out with the card choice for
// the other seats and, for its own later turns, the card choice that holds back the cards
// worth keeping (SimGame::keepingChoice), and keeps the move that does best on average for the seat: placing first, then
// card points. It sees the game only through an Observation.
#include <atomic>
#include <cstdint>
#include <vector>

#include "card_choice.h"
#include "observation.h"
#include "rollout.h"

namespace kez {

struct StrongOptions {
    std::uint64_t seed = 1;
    // Playouts for the whole decision, shared among the moves; a fixed count and seed always
    // give the same move.
    int rollouts = 2400;
    // Wall-clock limit in milliseconds; a decision that reaches it returns its best move so
    // far. 0: no limit, for tests that must not depend on the machine's speed.
    int timeBudgetMs = 120;
    // Deal the unseen cards as the history of the game allows; off, by the counts alone (the
    // player as it was before it remembered, kept to measure the difference).
    bool readHistory = true;
};

// Figures of one decision, for the tournament tool.
struct StrongStats {
    int candidates = 0;
    int rollouts = 0;
    bool cutShort = false;  // stopped by the time budget
    int deals = 0;          // deals of the unseen cards
    int partialDeals = 0;   // of them, deals that met the history only in part
    int plainDeals = 0;     // of them, deals that met the counts alone
};

// Every move the seat to act may make, as the rules allow it, with one move per distinct
// outcome (which cards leave the hand and which one ends on top). Moves that lay many
// cards of one symbol are limited to the useful subsets.
std::vector<rollout::Play> legalPlays(const Observation& seen);

// The Strong player's move. `stop`, when set, asks it to return its best move at once
// (a decision that is no longer wanted).
ComputerMove strongChoice(const Observation& seen, const StrongOptions& options = {}, StrongStats* stats = nullptr,
                          const std::atomic<bool>* stop = nullptr);

// For measuring only: the same player shown the true hands of the other seats, the bound of
// what knowing the cards is worth. Nothing in the game calls it.
ComputerMove strongChoiceSeeingAll(const GameState& truth, Seat seat, const StrongOptions& options = {},
                                   StrongStats* stats = nullptr);

// The move the strongest player would make for `seat` in this game: the call behind a hint.
// It reads only what the seat can know. Asked for the seat to act, before it has laid a card
// this turn; the cards come in laying order, an empty list means taking from the deck.
// `memory` is the one that followed the game (the table's); without it the move is made from
// the position alone.
ComputerMove strongestMove(const GameState& state, Seat seat, const GameMemory& memory, const StrongOptions& options = {});
ComputerMove strongestMove(const GameState& state, Seat seat, const StrongOptions& options = {});

}  // namespace kez
