/*
 * Copies the settings record between the game state and the session, field by field, in both
 * directions, and loads the three data files from the data folder at start-up.
 */
#include "ui/base/session.h"

#include "storage/data_files.h"

namespace kez::ui {

storage::Settings settingsOf(const GameState& state, const Session& session) {
    storage::Settings s;
    s.speedIndex = state.speedIndex;
    s.surfaceIndex = state.surfaceIndex;
    s.scoreView = session.scoreView;
    s.speedMaxWhenFinish = state.speedMaxWhenFinish;
    return s;
}

void applySettings(const storage::Settings& settings, GameState& state, Session& session) {
    state.speedIndex = settings.speedIndex;
    state.surfaceIndex = settings.surfaceIndex;
    state.speedMaxWhenFinish = settings.speedMaxWhenFinish;
    session.scoreView = settings.scoreView;
}

void readDataFiles(Session& session, GameState& state) {
    // The settings go through applySettings, so scoreView lands in the session and every other
    // field in the game state.
    applySettings(storage::readSettings(session.dataFolder), state, session);
    state.newGame = NewGameSettings(storage::readNGSet(session.dataFolder));
    session.screenNames = storage::readScreenNames(session.dataFolder);
}

}  // namespace kez::ui
