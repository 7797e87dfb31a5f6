#pragma once
// The Output of SDL2: SDL's audio device, fed by a small mixer of our own in SDL's audio
// callback. SDL is loaded when the output opens, on the player's thread, not linked into the
// program: the program starts without it, and a system without it is silent instead of unable
// to start.
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "sound/queued_player.h"

namespace kez::sound {

class SdlOutput final : public Output {
public:
    explicit SdlOutput(std::filesystem::path folder);
    ~SdlOutput() override;
    bool open() override;
    void play(Effect effect, Volume volume) override;
    void stopAll() override;
    void close() override;
    std::string reason() const override { return reason_; }

    // Effects sounding at once; a further one takes the place of the oldest.
    static constexpr std::size_t kVoices = 8;

private:
    struct Api;
    // An effect's samples as the device takes them.
    struct Clip {
        std::uint8_t* bytes = nullptr;  // SDL's buffer, freed by SDL
        std::uint32_t length = 0;
    };
    // One effect sounding: read by SDL's audio thread, changed only under the device's lock.
    struct Voice {
        const Clip* clip = nullptr;
        std::uint32_t position = 0;
        int level = 0;
        std::uint64_t started = 0;
    };
    static void mixInto(void* self, std::uint8_t* stream, int length);
    void mix(std::uint8_t* stream, int length);

    std::filesystem::path folder_;
    std::unique_ptr<Api> api_;
    std::uint32_t device_ = 0;
    std::array<Clip, kEffects.size()> clips_{};
    std::array<Voice, kVoices> voices_{};
    std::uint64_t played_ = 0;
    std::string reason_;
};

}  // namespace kez::sound
