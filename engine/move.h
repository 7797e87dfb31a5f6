#pragma once
// A computer seat's move in one turn, as the card choice and the Strong player decide it and
// the driver carries it out. It lives with the engine so that a game record can hold it.
#include <cstdint>
#include <vector>

#include "cards.h"

namespace kez {

enum class MoveKind : std::uint8_t { AnswerPenalty, TakePenalty, BlockPlay, MultiPlay, ColourPlay, SymbolPlay, DrawOne };
inline constexpr int kMoveKindCount = 7;

struct ComputerMove {
    MoveKind kind = MoveKind::DrawOne;
    std::vector<Card> cards;  // in laying order; empty for TakePenalty and DrawOne
    friend bool operator==(const ComputerMove&, const ComputerMove&) = default;
};

}  // namespace kez
