#include "game.h"

namespace kez {

double pauseSeconds(GameState& state, double seconds) {
    if (!state.stillPlaying[1] && state.speedMaxWhenFinish) state.speedFactor = -1.0f;
    if (state.speedFactor < 0.0f) return -1.0;
    if (state.speedFactor == 0.0f) return 0.1;
    return seconds / static_cast<double>(state.speedFactor);
}

}  // namespace kez
