#include "sound/sdl_output.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace kez::sound {

namespace {

#ifdef _WIN32
constexpr const wchar_t* kSdlLibrary = L"SDL2.dll";
using Handle = HMODULE;
Handle openLibrary(const wchar_t* name) { return LoadLibraryW(name); }
void* symbol(Handle library, const char* name) { return reinterpret_cast<void*>(GetProcAddress(library, name)); }
#else
constexpr const char* kSdlLibrary = "libSDL2-2.0.so.0";
using Handle = void*;
Handle openLibrary(const char* name) { return dlopen(name, RTLD_NOW | RTLD_LOCAL); }
void* symbol(Handle library, const char* name) { return dlsym(library, name); }
#endif

// The format of the device as the mixer fills it, and of the effects' files (effects.h): SDL
// converts to what the hardware takes, if it differs.
constexpr int kRate = kSampleRate;
constexpr SDL_AudioFormat kFormat = AUDIO_S16SYS;
constexpr std::uint8_t kChannels = kSampleChannels;
constexpr std::uint16_t kBufferFrames = 1024;  // about 23 ms from request to sound

}  // namespace

// The functions the output calls, looked up in the loaded library. The library stays loaded
// once opened: its own threads and exit handlers may still refer to it.
struct SdlOutput::Api {
    decltype(&SDL_SetHint) setHint = nullptr;
    decltype(&SDL_InitSubSystem) initSubSystem = nullptr;
    decltype(&SDL_Quit) quit = nullptr;
    decltype(&SDL_GetError) getError = nullptr;
    decltype(&SDL_RWFromFile) rwFromFile = nullptr;
    decltype(&SDL_LoadWAV_RW) loadWav = nullptr;
    decltype(&SDL_FreeWAV) freeWav = nullptr;
    decltype(&SDL_OpenAudioDevice) openDevice = nullptr;
    decltype(&SDL_CloseAudioDevice) closeDevice = nullptr;
    decltype(&SDL_PauseAudioDevice) pauseDevice = nullptr;
    decltype(&SDL_LockAudioDevice) lockDevice = nullptr;
    decltype(&SDL_UnlockAudioDevice) unlockDevice = nullptr;
    decltype(&SDL_MixAudioFormat) mixAudio = nullptr;

    // Empty when every function was found, else what is missing.
    std::string load() {
        const Handle sdl = openLibrary(kSdlLibrary);
        if (sdl == nullptr) return "SDL2 is not installed";
        std::string missing;
        auto find = [&](auto& function, const char* name) {
            function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(symbol(sdl, name));
            if (function == nullptr) missing += std::string(missing.empty() ? "" : ", ") + name;
        };
        find(setHint, "SDL_SetHint");
        find(initSubSystem, "SDL_InitSubSystem");
        find(quit, "SDL_Quit");
        find(getError, "SDL_GetError");
        find(rwFromFile, "SDL_RWFromFile");
        find(loadWav, "SDL_LoadWAV_RW");
        find(freeWav, "SDL_FreeWAV");
        find(openDevice, "SDL_OpenAudioDevice");
        find(closeDevice, "SDL_CloseAudioDevice");
        find(pauseDevice, "SDL_PauseAudioDevice");
        find(lockDevice, "SDL_LockAudioDevice");
        find(unlockDevice, "SDL_UnlockAudioDevice");
        find(mixAudio, "SDL_MixAudioFormat");
        return missing.empty() ? std::string() : "SDL2 lacks " + missing;
    }
};

SdlOutput::SdlOutput(std::filesystem::path folder) : folder_(std::move(folder)) {}

SdlOutput::~SdlOutput() { close(); }

bool SdlOutput::open() {
    api_ = std::make_unique<Api>();
    if (reason_ = api_->load(); !reason_.empty()) {
        api_.reset();
        return false;
    }
    // Audio brings up SDL's events too, which would otherwise take SIGINT and SIGTERM from the
    // program: Ctrl+C must still end it.
    api_->setHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (api_->initSubSystem(SDL_INIT_AUDIO) != 0) {
        reason_ = std::string("no audio device: ") + api_->getError();
        api_->quit();
        api_.reset();
        return false;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = kRate;
    wanted.format = kFormat;
    wanted.channels = kChannels;
    wanted.samples = kBufferFrames;
    wanted.callback = &SdlOutput::mixInto;
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    // No change allowed: SDL converts the mixer's stream to whatever the device wants.
    device_ = api_->openDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device_ == 0) {
        reason_ = std::string("no audio device: ") + api_->getError();
        api_->quit();
        api_.reset();
        return false;
    }
    for (std::size_t k = 0; k < kEffects.size(); ++k) {
        const std::u8string path = (folder_ / fileOf(kEffects[k])).u8string();
        // SDL takes file names in UTF-8 on every system.
        SDL_RWops* file = api_->rwFromFile(reinterpret_cast<const char*>(path.c_str()), "rb");
        if (file == nullptr) continue;  // that effect alone is silent
        SDL_AudioSpec format{};
        Uint8* bytes = nullptr;
        Uint32 length = 0;
        if (api_->loadWav(file, 1, &format, &bytes, &length) == nullptr) continue;
        // A file of another format would be mixed as noise: it is left out instead.
        if (format.freq != kRate || format.format != kFormat || format.channels != kChannels) {
            api_->freeWav(bytes);
            continue;
        }
        clips_[k] = {bytes, length & ~1u};
    }
    api_->pauseDevice(device_, 0);
    return true;
}

void SdlOutput::mixInto(void* self, std::uint8_t* stream, int length) { static_cast<SdlOutput*>(self)->mix(stream, length); }

void SdlOutput::mix(std::uint8_t* stream, int length) {
    // SDL's audio thread, with the device locked.
    std::memset(stream, 0, static_cast<std::size_t>(length));
    for (Voice& voice : voices_) {
        if (voice.clip == nullptr) continue;
        const std::uint32_t left = voice.clip->length - voice.position;
        const std::uint32_t n = std::min(left, static_cast<std::uint32_t>(length));
        api_->mixAudio(stream, voice.clip->bytes + voice.position, kFormat, n, voice.level);
        voice.position += n;
        if (voice.position >= voice.clip->length) voice = Voice{};
    }
}

void SdlOutput::play(Effect effect, Volume volume) {
    if (device_ == 0) return;
    const Clip& clip = clips_[static_cast<std::size_t>(effect)];
    if (clip.bytes == nullptr) return;
    api_->lockDevice(device_);
    // A free voice, or the one that has sounded longest.
    Voice* chosen = &voices_[0];
    for (Voice& voice : voices_) {
        if (voice.clip == nullptr) {
            chosen = &voice;
            break;
        }
        if (voice.started < chosen->started) chosen = &voice;
    }
    *chosen = Voice{&clip, 0, mixerLevel(volume), ++played_};
    api_->unlockDevice(device_);
}

void SdlOutput::stopAll() {
    if (device_ == 0) return;
    api_->lockDevice(device_);
    voices_.fill(Voice{});
    api_->unlockDevice(device_);
}

void SdlOutput::close() {
    if (device_ == 0) return;
    // After this SDL's audio thread is gone, and with it every use of the clips.
    api_->closeDevice(device_);
    device_ = 0;
    for (Clip& clip : clips_) {
        if (clip.bytes != nullptr) api_->freeWav(clip.bytes);
        clip = Clip{};
    }
    // Nothing else in the program uses SDL: all of it goes, with what it kept for this thread.
    api_->quit();
}

}  // namespace kez::sound
