#pragma once
// The game's own interface to sound: the windows ask for an effect and go on at once. How it
// reaches a loudspeaker, if at all, is the player's business.
#include <filesystem>
#include <memory>

#include "sound/effects.h"

namespace kez::sound {

class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    // Starts the effect and returns without waiting for it, nor for a device; an effect
    // asked for while muted, or before the player is ready, is not heard at all.
    virtual void play(Effect effect) = 0;
    // Muting also stops what is sounding.
    virtual void setMuted(bool muted) = 0;
    virtual void setVolume(Volume volume) = 0;
};

// No sound: a build without an audio library, and the tests.
class SilentPlayer final : public SoundPlayer {
public:
    void play(Effect) override {}
    void setMuted(bool) override {}
    void setVolume(Volume) override {}
};

// The player of this build: the audio library's, loaded on a thread of its own, with the
// effects' files from `folder`; silence where the build has no audio library. Cheap to call:
// the library, the device and the files are opened on that thread, and a player made `muted`
// opens nothing until it is switched on.
std::unique_ptr<SoundPlayer> makeSoundPlayer(const std::filesystem::path& folder, bool muted = false);

// The audio library is part of this build.
bool haveAudioLibrary();

}  // namespace kez::sound
