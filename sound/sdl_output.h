#pragma once
// The Output of SDL2 and SDL2_mixer. The two libraries are loaded when the output opens, on
// the player's thread, not linked into the program: the program starts without them and their
// dozens of codec libraries, and a system without them is silent instead of unable to start.
#include <array>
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

private:
    struct Api;
    std::filesystem::path folder_;
    std::unique_ptr<Api> api_;
    std::array<void*, kEffects.size()> chunks_{};  // Mix_Chunk*, none for a file that would not load
    int level_ = -1;                               // the mixer level last set
    bool open_ = false;
    std::string reason_;
};

}  // namespace kez::sound
