#pragma once
// The invariants the engine keeps between turns; the self-play tests check them after
// every action.
#include <string>
#include <vector>

#include "game_state.h"

namespace kez {

// Empty when every invariant holds; otherwise one line per broken invariant.
std::vector<std::string> checkInvariants(const GameState& state);

}  // namespace kez
