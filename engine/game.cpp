#include "game.h"

#include "pauses.h"

namespace kez {

double pauseSeconds(GameState& state, double seconds) {
    if (!state.personStillPlaying() && state.speedMaxWhenFinish) state.speedFactor = pauses::kNoWaitFactor;
    if (state.speedFactor < 0.0f) return -1.0;
    if (state.speedFactor == 0.0f) return pauses::kFastestPause;
    return seconds / static_cast<double>(state.speedFactor);
}

}  // namespace kez
