#pragma once
// The text of the hidden debug window: where every card lies, hidden hands included.
#include <string>
#include <vector>

#include "engine/game_state.h"

namespace kez {

struct DebugLists {
    std::vector<std::string> lstDebug;  // the four hands
    std::vector<std::string> lstSC;     // active and passive temporary showcases, reference card
    std::vector<std::string> lstDeck;   // the deck
};

// "17  [8] [blue]": card number, location code, colour word.
std::string debugCardLine(const GameState& s, int card);
DebugLists debugLists(const GameState& s);

}  // namespace kez
