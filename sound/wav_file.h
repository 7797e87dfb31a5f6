#pragma once
// What the game asks of an effect's file before trusting it: a RIFF WAVE file of 16-bit PCM in
// the rate and channels of effects.h, with samples in it, the form sound/make_sounds.py writes
// and the SDL output plays.
#include <filesystem>

namespace kez::sound {

// False for a missing, short, damaged or otherwise encoded file; never throws.
bool isPlayableWav(const std::filesystem::path& file);

}  // namespace kez::sound
