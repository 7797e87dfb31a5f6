#pragma once
// What one run of the program holds besides the game itself: where the data files live and
// the parts of them that no game state field carries.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/game_state.h"
#include "storage/records.h"

namespace kez::ui {

struct Session {
    std::filesystem::path programFolder;   // pictures, cursors and the manual
    std::filesystem::path dataFolder;      // the data files: the program folder when it takes files
    std::vector<std::string> screenNames;  // "player.kez", in list order
    std::int16_t scoreView = storage::kDefaultScoreView;  // the rest of "set.kez" is in the game state
};

// "set.kez" as the game state and the session hold it, and back.
storage::Settings settingsOf(const GameState& state, const Session& session);
void applySettings(const storage::Settings& settings, GameState& state, Session& session);

// Start-up reads the data files in this order: "set.kez", "NGSet.kez", "player.kez".
void readDataFiles(Session& session, GameState& state);

}  // namespace kez::ui
