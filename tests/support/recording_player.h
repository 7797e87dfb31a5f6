#pragma once
// The recording stand-in for the sound player: every effect asked for, in order, and the
// switches as they were last set. The record lives apart from the player, so that a test keeps
// it after handing the player to a window that owns it.
#include <string>
#include <vector>

#include "sound/sound_player.h"

namespace kez::test {

struct SoundLog {
    std::vector<sound::Effect> played;  // whether muted or not: the player decides what is heard
    bool muted = false;
    sound::Volume volume = sound::Volume::Medium;
    int mutedSwitches = 0;  // every setMuted call
};

class RecordingPlayer final : public sound::SoundPlayer {
public:
    explicit RecordingPlayer(SoundLog& log) : log_(log) {}
    void play(sound::Effect effect) override { log_.played.push_back(effect); }
    void setMuted(bool muted) override {
        log_.muted = muted;
        ++log_.mutedSwitches;
    }
    void setVolume(sound::Volume volume) override { log_.volume = volume; }

private:
    SoundLog& log_;
};

// An effect by the name of its file without the prefix and extension ("laid", "taken" ...),
// which reads better in a test's expected list than the enumerator does in a failure.
inline std::string effectName(sound::Effect effect) {
    std::string name(sound::fileOf(effect));
    return name.substr(4, name.size() - 8);
}

inline std::vector<std::string> effectNames(const std::vector<sound::Effect>& effects) {
    std::vector<std::string> names;
    for (sound::Effect e : effects) names.push_back(effectName(e));
    return names;
}

}  // namespace kez::test
