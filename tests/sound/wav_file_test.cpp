// The check of an effect's file: every file the build makes passes, and a file the SDL output
// would not play (another encoding, rate or channel count, cut short, not a WAV at all) fails.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "sound/effects.h"
#include "sound/wav_file.h"

namespace kez::sound {
namespace {

const std::filesystem::path kProgramDir = KEZ_PROGRAM_DIR;

void put16(std::string& out, unsigned v) { out += {char(v & 0xff), char(v >> 8 & 0xff)}; }
void put32(std::string& out, std::uint32_t v) {
    put16(out, v & 0xffff);
    put16(out, v >> 16);
}

// A WAV file written byte by byte: a format chunk with the given encoding and sample size,
// an optional chunk before it, and `samples` bytes of samples.
std::string wav(unsigned encoding, unsigned bits, std::uint32_t samples, bool extraChunk = false,
                unsigned channels = 1, std::uint32_t rate = 44100) {
    std::string body = "WAVE";
    if (extraChunk) {
        body += "LIST";
        put32(body, 5);
        body += std::string(5, 'x') + '\0';  // an odd size is padded to an even one
    }
    body += "fmt ";
    put32(body, 16);
    put16(body, encoding);
    put16(body, channels);
    put32(body, rate);
    put32(body, rate * channels * bits / 8);
    put16(body, channels * bits / 8);
    put16(body, bits);
    body += "data";
    put32(body, samples);
    body += std::string(samples, '\1');
    std::string file = "RIFF";
    put32(file, static_cast<std::uint32_t>(body.size()));
    return file + body;
}

class WavFile : public ::testing::Test {
protected:
    std::filesystem::path write(const std::string& bytes) {
        const auto path = std::filesystem::temp_directory_path() /
                          (std::string("kez-wav-") + ::testing::UnitTest::GetInstance()->current_test_info()->name() +
                           std::to_string(count_++) + ".wav");
        std::ofstream(path, std::ios::binary) << bytes;
        written_.push_back(path);
        return path;
    }
    void TearDown() override {
        for (const auto& p : written_) std::filesystem::remove(p);
    }
    std::vector<std::filesystem::path> written_;
    int count_ = 0;
};

TEST_F(WavFile, EveryEffectTheBuildMakesPasses) {
    for (Effect e : kEffects) EXPECT_TRUE(isPlayableWav(kProgramDir / fileOf(e))) << fileOf(e);
}

TEST_F(WavFile, SixteenBitPcmPassesAlsoAfterAChunkItDoesNotKnow) {
    EXPECT_TRUE(isPlayableWav(write(wav(1, 16, 200))));
    EXPECT_TRUE(isPlayableWav(write(wav(1, 16, 200, true))));
}

TEST_F(WavFile, WhatTheGameCannotPlayFails) {
    const std::string good = wav(1, 16, 200);
    EXPECT_FALSE(isPlayableWav(write(wav(3, 16, 200)))) << "floating point";
    EXPECT_FALSE(isPlayableWav(write(wav(1, 8, 200)))) << "8-bit";
    EXPECT_FALSE(isPlayableWav(write(wav(1, 16, 0)))) << "no samples";
    EXPECT_FALSE(isPlayableWav(write(wav(1, 16, 200, false, 2)))) << "stereo";
    EXPECT_FALSE(isPlayableWav(write(wav(1, 16, 200, false, 1, 22050)))) << "22.05 kHz";
    EXPECT_FALSE(isPlayableWav(write(good.substr(0, 30)))) << "cut in its format";
    EXPECT_FALSE(isPlayableWav(write("RIFX" + good.substr(4)))) << "not RIFF";
    EXPECT_FALSE(isPlayableWav(write(std::string(64, '\0')))) << "zeros";
    EXPECT_FALSE(isPlayableWav(kProgramDir / "no-such-sound.wav"));
}

}  // namespace
}  // namespace kez::sound
