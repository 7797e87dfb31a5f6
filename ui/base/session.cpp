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
    applySettings(storage::readSettings(session.dataFolder), state, session);
    state.newGame = toNewGameSettings(storage::readNGSet(session.dataFolder));
    session.screenNames = storage::readScreenNames(session.dataFolder);
}

storage::NGSet toNGSet(const NewGameSettings& settings) {
    storage::NGSet r;
    r.ratedMode = settings.ratedMode;
    r.ratedName = settings.ratedName;
    r.firstTurnIndex = settings.firstTurnIndex;
    r.dealIndex = settings.dealIndex;
    r.directionIndex = settings.directionIndex;
    for (int seat = 1; seat <= kSeatCount; ++seat) r.setupName[seat] = settings.setupName[seat];
    return r;
}

NewGameSettings toNewGameSettings(const storage::NGSet& record) {
    NewGameSettings s;
    s.ratedMode = record.ratedMode;
    s.ratedName = record.ratedName;
    s.firstTurnIndex = record.firstTurnIndex;
    s.dealIndex = record.dealIndex;
    s.directionIndex = record.directionIndex;
    for (int seat = 1; seat <= kSeatCount; ++seat) s.setupName[seat] = record.setupName[seat];
    return s;
}

}  // namespace kez::ui
