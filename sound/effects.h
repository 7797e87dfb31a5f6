#pragma once
// The table's sound effects, the files they are played from, and the volume levels.
#include <array>
#include <cstdint>
#include <string_view>

namespace kez::sound {

enum class Effect : std::uint8_t {
    CardLaid,   // a card goes onto the pile
    CardTaken,  // a seat takes from the deck
    Shuffle,    // the deal, and the deck filled again from the played cards
    Banner,     // a banner of a laid card's effect: a draw penalty, a skip, a reverse
    SeatOut,    // a seat has played out its hand
    Win,        // the person has played out first
    Lose,       // the person is left holding cards at the end
    Refused,    // the rules watcher turns a card away
};

inline constexpr std::array<Effect, 8> kEffects{Effect::CardLaid, Effect::CardTaken, Effect::Shuffle, Effect::Banner,
                                                Effect::SeatOut,  Effect::Win,       Effect::Lose,    Effect::Refused};

// The file of the program folder an effect is played from, made at build time by
// sound/make_sounds.py, which names the same files: WAV, 16-bit PCM, one channel, 44.1 kHz.
constexpr std::string_view fileOf(Effect effect) {
    switch (effect) {
        case Effect::CardLaid: return "snd_laid.wav";
        case Effect::CardTaken: return "snd_taken.wav";
        case Effect::Shuffle: return "snd_shuffle.wav";
        case Effect::Banner: return "snd_banner.wav";
        case Effect::SeatOut: return "snd_out.wav";
        case Effect::Win: return "snd_win.wav";
        case Effect::Lose: return "snd_lose.wav";
        case Effect::Refused: return "snd_refused.wav";
    }
    return {};
}

inline constexpr int kSampleRate = 44100;
inline constexpr int kSampleChannels = 1;

enum class Volume : std::uint8_t { Low, Medium, High };

// The level an effect is mixed at for a volume, out of SDL's 128. The files are quiet already, so High plays
// them as made and the others step down by about 6 dB each.
constexpr int mixerLevel(Volume volume) {
    switch (volume) {
        case Volume::Low: return 32;
        case Volume::Medium: return 64;
        case Volume::High: return 128;
    }
    return 64;
}

}  // namespace kez::sound
