#include "game.h"

#include "pauses.h"

namespace kez {

double pauseSeconds(GameState& state, double seconds) {
    // Every step of every move pauses: the seats are looked at only when the option is on and
    // the table is not hurrying already.
    if (state.speedMaxWhenFinish && state.speedFactor != pauses::kNoWaitFactor && !state.personStillPlaying())
        state.speedFactor = pauses::kNoWaitFactor;
    if (state.speedFactor < 0.0f) return -1.0;
    if (state.speedFactor == 0.0f) return pauses::kFastestPause;
    return seconds / static_cast<double>(state.speedFactor);
}

}  // namespace kez
