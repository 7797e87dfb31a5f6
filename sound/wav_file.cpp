/*
 * Checks, without throwing, that a file is a RIFF WAVE whose format chunk names 16-bit PCM in the
 * rate and channel count of effects.h and whose data chunk holds at least one sample. It walks the
 * chunks one header at a time, reads the format fields it needs, seeks past everything else, and
 * decides at the first data chunk.
 */
#include "sound/wav_file.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <string_view>

#include "sound/effects.h"

namespace kez::sound {

namespace {

// Little-endian, as every RIFF field is: the bytes 10 00 00 00 give 16.
std::uint32_t little32(const unsigned char* p) {
    return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24;
}
std::uint16_t little16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

bool named(const unsigned char* p, std::string_view id) {
    return std::string_view(reinterpret_cast<const char*>(p), 4) == id;
}

}  // namespace

bool isPlayableWav(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::array<unsigned char, 12> riff{};
    // Bytes 4..7, the RIFF size, are not checked; only the two names are.
    if (!in.read(reinterpret_cast<char*>(riff.data()), riff.size())) return false;
    if (!named(riff.data(), "RIFF") || !named(riff.data() + 8, "WAVE")) return false;
    bool pcm16 = false;
    // The chunks in order: the format must come before the samples.
    for (;;) {
        std::array<unsigned char, 8> head{};
        if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return false;
        const std::uint32_t size = little32(head.data() + 4);
        if (named(head.data(), "fmt ")) {
            std::array<unsigned char, 16> format{};
            if (size < format.size() || !in.read(reinterpret_cast<char*>(format.data()), format.size())) return false;
            const std::uint16_t encoding = little16(format.data());
            const std::uint16_t channels = little16(format.data() + 2);
            const std::uint32_t rate = little32(format.data() + 4);
            const std::uint16_t bits = little16(format.data() + 14);
            pcm16 = encoding == 1 && channels == kSampleChannels && rate == kSampleRate && bits == 16;
            // A format chunk may be longer than the 16 bytes read, so the rest and the pad byte of
            // an odd size are skipped: a size of 18 skips 2, and a size of 17 skips 1 + 1.
            in.seekg(static_cast<std::streamoff>(size - format.size() + (size & 1u)), std::ios::cur);
        } else if (named(head.data(), "data")) {
            // pcm16 holds the verdict of the last format chunk seen before data, and a data chunk
            // ahead of any format chunk finds it false; size >= 2 asks for one 16-bit sample.
            return pcm16 && size >= 2;
        } else {
            in.seekg(static_cast<std::streamoff>(size + (size & 1u)), std::ios::cur);
        }
        if (!in) return false;
    }
}

}  // namespace kez::sound
