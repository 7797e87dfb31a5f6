#include "sound/sdl_output.h"

#include <SDL.h>
#include <SDL_mixer.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace kez::sound {

namespace {

#ifdef _WIN32
constexpr const wchar_t* kSdlLibrary = L"SDL2.dll";
constexpr const wchar_t* kMixerLibrary = L"SDL2_mixer.dll";
using Handle = HMODULE;
Handle openLibrary(const wchar_t* name) { return LoadLibraryW(name); }
void* symbol(Handle library, const char* name) {
    return reinterpret_cast<void*>(GetProcAddress(library, name));
}
#else
constexpr const char* kSdlLibrary = "libSDL2-2.0.so.0";
constexpr const char* kMixerLibrary = "libSDL2_mixer-2.0.so.0";
using Handle = void*;
Handle openLibrary(const char* name) { return dlopen(name, RTLD_NOW | RTLD_LOCAL); }
void* symbol(Handle library, const char* name) { return dlsym(library, name); }
#endif

// The device's format: the mixer converts the files to it once, as they load.
constexpr int kRate = 44100;
constexpr int kChannels = 2;
constexpr int kBufferFrames = 1024;  // about 23 ms from request to sound

}  // namespace

// The functions the output calls, looked up in the loaded libraries. The libraries stay
// loaded once opened: their own threads and exit handlers may still refer to them.
struct SdlOutput::Api {
    decltype(&SDL_SetHint) setHint = nullptr;
    decltype(&SDL_InitSubSystem) initSubSystem = nullptr;
    decltype(&SDL_QuitSubSystem) quitSubSystem = nullptr;
    decltype(&SDL_GetError) getError = nullptr;
    decltype(&SDL_RWFromFile) rwFromFile = nullptr;
    decltype(&Mix_OpenAudio) openAudio = nullptr;
    decltype(&Mix_CloseAudio) closeAudio = nullptr;
    decltype(&Mix_LoadWAV_RW) loadWav = nullptr;
    decltype(&Mix_FreeChunk) freeChunk = nullptr;
    decltype(&Mix_PlayChannelTimed) playChannel = nullptr;
    decltype(&Mix_HaltChannel) haltChannel = nullptr;
    decltype(&Mix_Volume) volume = nullptr;

    // Empty when every function was found, else what is missing.
    std::string load() {
        const Handle sdl = openLibrary(kSdlLibrary);
        if (sdl == nullptr) return "SDL2 is not installed";
        const Handle mixer = openLibrary(kMixerLibrary);
        if (mixer == nullptr) return "SDL2_mixer is not installed";
        std::string missing;
        auto find = [&missing](Handle library, auto& function, const char* name) {
            function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(symbol(library, name));
            if (function == nullptr) missing += std::string(missing.empty() ? "" : ", ") + name;
        };
        find(sdl, setHint, "SDL_SetHint");
        find(sdl, initSubSystem, "SDL_InitSubSystem");
        find(sdl, quitSubSystem, "SDL_QuitSubSystem");
        find(sdl, getError, "SDL_GetError");
        find(sdl, rwFromFile, "SDL_RWFromFile");
        find(mixer, openAudio, "Mix_OpenAudio");
        find(mixer, closeAudio, "Mix_CloseAudio");
        find(mixer, loadWav, "Mix_LoadWAV_RW");
        find(mixer, freeChunk, "Mix_FreeChunk");
        find(mixer, playChannel, "Mix_PlayChannelTimed");
        find(mixer, haltChannel, "Mix_HaltChannel");
        find(mixer, volume, "Mix_Volume");
        return missing.empty() ? std::string() : "the audio libraries lack " + missing;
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
        api_.reset();
        return false;
    }
    if (api_->openAudio(kRate, AUDIO_S16SYS, kChannels, kBufferFrames) != 0) {
        reason_ = std::string("no audio device: ") + api_->getError();
        api_->quitSubSystem(SDL_INIT_AUDIO);
        api_.reset();
        return false;
    }
    open_ = true;
    for (std::size_t k = 0; k < kEffects.size(); ++k) {
        const std::u8string path = (folder_ / fileOf(kEffects[k])).u8string();
        // SDL takes file names in UTF-8 on every system.
        SDL_RWops* file = api_->rwFromFile(reinterpret_cast<const char*>(path.c_str()), "rb");
        chunks_[k] = file != nullptr ? api_->loadWav(file, 1) : nullptr;
    }
    return true;
}

void SdlOutput::play(Effect effect, Volume volume) {
    if (!open_) return;
    auto* chunk = static_cast<Mix_Chunk*>(chunks_[static_cast<std::size_t>(effect)]);
    if (chunk == nullptr) return;  // its file is missing: that effect alone is silent
    if (const int level = mixerLevel(volume); level != level_) {
        api_->volume(-1, level);
        level_ = level;
    }
    // No free channel (eight effects at once) drops this one.
    api_->playChannel(-1, chunk, 0, -1);
}

void SdlOutput::stopAll() {
    if (open_) api_->haltChannel(-1);
}

void SdlOutput::close() {
    if (!open_) return;
    open_ = false;
    api_->haltChannel(-1);
    for (void*& chunk : chunks_) {
        if (chunk != nullptr) api_->freeChunk(static_cast<Mix_Chunk*>(chunk));
        chunk = nullptr;
    }
    api_->closeAudio();
    api_->quitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace kez::sound
