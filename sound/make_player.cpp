/*
 * Builds the sound player: with SDL built in, a queued player whose own thread opens SDL;
 * otherwise a silent one.
 */
#include "sound/queued_player.h"
#include "sound/sound_player.h"

#if KEZ_SOUND_SDL
#include "sound/sdl_output.h"
#endif

namespace kez::sound {

std::unique_ptr<SoundPlayer> makeSoundPlayer(const std::filesystem::path& folder, bool muted) {
#if KEZ_SOUND_SDL
    return std::make_unique<QueuedPlayer>(std::make_unique<SdlOutput>(folder), muted);
#else
    (void)folder;
    (void)muted;
    return std::make_unique<SilentPlayer>();
#endif
}

// Says only whether SDL support was built in; whether the library actually loads is known once the
// player opens.
bool haveAudioLibrary() { return KEZ_SOUND_SDL != 0; }

}  // namespace kez::sound
