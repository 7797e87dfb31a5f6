// The SDL output for real, through SDL's own drivers: "disk" writes the mixed stream to a file
// instead of a sound card, so a test can see samples that a person would have heard; a driver
// that does not exist stands for a machine without any audio device.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "sound/queued_player.h"
#include "sound/sound_player.h"

#if KEZ_SOUND_SDL
#include "sound/sdl_output.h"
#endif

namespace kez::sound {
namespace {

using namespace std::chrono_literals;

#if KEZ_SOUND_SDL

const std::filesystem::path kProgramDir = KEZ_PROGRAM_DIR;

void setVariable(const char* name, const std::string& value) {
#ifdef _WIN32
    _putenv_s(name, value.c_str());
#else
    setenv(name, value.c_str(), 1);
#endif
}

// The 16-bit samples of a raw stream the disk driver wrote.
std::vector<std::int16_t> samplesOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::vector<std::int16_t> samples(bytes.size() / 2);
    for (std::size_t k = 0; k < samples.size(); ++k)
        samples[k] = static_cast<std::int16_t>(static_cast<std::uint8_t>(bytes[2 * k]) |
                                               (static_cast<std::uint8_t>(bytes[2 * k + 1]) << 8));
    return samples;
}

int loudest(const std::vector<std::int16_t>& samples) {
    int top = 0;
    for (std::int16_t v : samples) top = std::max(top, std::abs(static_cast<int>(v)));
    return top;
}

class SdlOutputTest : public ::testing::Test {
protected:
    void SetUp() override {
        stream_ = std::filesystem::temp_directory_path() /
                  ("kez-sound-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".raw");
        std::filesystem::remove(stream_);
        setVariable("SDL_AUDIODRIVER", "disk");
        setVariable("SDL_DISKAUDIOFILE", stream_.string());
    }
    void TearDown() override {
        if (!stream_.empty()) std::filesystem::remove(stream_);
    }

    // Plays `effect` (muted first when asked) and lets the device run for longer than the effect
    // lasts; the samples written meanwhile.
    // The file is written anew at each opening of the device.
    std::vector<std::int16_t> streamOf(Effect effect, bool muted, Volume volume = Volume::High) {
        {
            QueuedPlayer player(std::make_unique<SdlOutput>(kProgramDir));
            EXPECT_EQ(player.waitUntilOpened(), QueuedPlayer::State::Ready) << player.silentReason();
            player.setVolume(volume);
            player.setMuted(muted);
            player.play(effect);
            std::this_thread::sleep_for(450ms);
        }
        return samplesOf(stream_);
    }

    std::filesystem::path stream_;
};

TEST_F(SdlOutputTest, ALaidCardReachesTheDeviceAsSoundAndMutedAsSilence) {
    const std::vector<std::int16_t> heard = streamOf(Effect::CardLaid, false);
    // The file is made at -12 dBFS and played at full volume: its peak comes through (a quarter
    // of full scale), never louder.
    ASSERT_GT(heard.size(), 4410u) << "the device ran for under 50 ms";
    EXPECT_GT(loudest(heard), 32768 / 8);
    EXPECT_LT(loudest(heard), 32768 / 3);

    const std::vector<std::int16_t> muted = streamOf(Effect::CardLaid, true);
    ASSERT_GT(muted.size(), 4410u) << "the device ran for under 50 ms";
    EXPECT_EQ(loudest(muted), 0);
}

TEST_F(SdlOutputTest, TheVolumeLowersWhatTheDeviceReceives) {
    const int high = loudest(streamOf(Effect::Banner, false, Volume::High));
    const int low = loudest(streamOf(Effect::Banner, false, Volume::Low));
    ASSERT_GT(low, 0);
    // A quarter of the level: 12 dB down, within SDL's rounding.
    EXPECT_NEAR(static_cast<double>(high) / low, 4.0, 0.2);
}

TEST_F(SdlOutputTest, NoAudioDeviceMeansSilenceAndNoError) {
    setVariable("SDL_AUDIODRIVER", "no-such-device");
    QueuedPlayer player(std::make_unique<SdlOutput>(kProgramDir));
    EXPECT_EQ(player.waitUntilOpened(), QueuedPlayer::State::Silent);
    EXPECT_NE(player.silentReason().find("no audio device"), std::string::npos) << player.silentReason();
    // Asked for all the same, as the table would: no effect, no error, no wait.
    for (Effect e : kEffects) player.play(e);
    player.setMuted(true);
    EXPECT_FALSE(std::filesystem::exists(stream_));
}

#endif  // a build without SDL has only the queue's and the files' tests

}  // namespace
}  // namespace kez::sound
