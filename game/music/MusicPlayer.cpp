#include "game/music/MusicPlayer.h"

#include "game/music/MidiCheck.h"
#include "game/music/MusicInfo.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <fstream>
#include <iterator>
#include <sys/stat.h>

namespace plimo {

namespace {

// MIDI files are read whole before they are checked; a larger one is no song.
constexpr std::streamsize kMaxMidiFileSize = 64 * 1024 * 1024;
// Enough of a file's start to tell a MIDI file by its content.
constexpr std::streamsize kSniffSize = 12;

std::string VersionText(const SDL_version& v) {
    return std::to_string(v.major) + "." + std::to_string(v.minor) + "." + std::to_string(v.patch);
}

bool IsRegularFile(const std::string& path) {
    struct stat info {};
    return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::optional<std::string> ReadFileStart(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string data(static_cast<std::size_t>(kSniffSize), '\0');
    in.read(data.data(), kSniffSize);
    data.resize(static_cast<std::size_t>(in.gcount()));
    return data;
}

std::optional<std::string> ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    in.seekg(0, std::ios::end);
    const std::streamsize size = in.tellg();
    if (size < 0 || size > kMaxMidiFileSize) return std::nullopt;
    in.seekg(0, std::ios::beg);
    std::string data(static_cast<std::size_t>(size), '\0');
    if (size > 0 && !in.read(data.data(), size)) return std::nullopt;
    return data;
}

// SDL and SDL_mixer are loaded when music is first wanted, not with the
// program: they bring the whole audio stack (FluidSynth, the sound servers'
// clients, the codecs), dozens of libraries that the first window does not
// need. Without them the music is silent.
struct SdlApi {
#define PLIMO_SDL_FUNCTIONS(X)                                                                    \
    X(SDL_SetHint) X(SDL_InitSubSystem) X(SDL_QuitSubSystem) X(SDL_GetError) X(SDL_WasInit)       \
    X(SDL_GetCurrentAudioDriver) X(SDL_GetVersion) X(SDL_RWFromConstMem)
#define PLIMO_MIX_FUNCTIONS(X)                                                                    \
    X(Mix_Init) X(Mix_Quit) X(Mix_SetSoundFonts) X(Mix_OpenAudio) X(Mix_CloseAudio)               \
    X(Mix_HaltMusic) X(Mix_FreeMusic) X(Mix_LoadMUS) X(Mix_LoadMUSType_RW) X(Mix_VolumeMusic)     \
    X(Mix_PlayMusic) X(Mix_PlayingMusic) X(Mix_Linked_Version)
#define PLIMO_DECLARE(name) decltype(&::name) name = nullptr;
    PLIMO_SDL_FUNCTIONS(PLIMO_DECLARE)
    PLIMO_MIX_FUNCTIONS(PLIMO_DECLARE)
#undef PLIMO_DECLARE
    void* mixer = nullptr;
    std::string error;  // why the libraries are not there

    bool Loaded() const { return error.empty(); }

    SdlApi() {
        void* sdl = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
        mixer = sdl != nullptr ? dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_LOCAL) : nullptr;
        if (mixer == nullptr) {
            const char* why = dlerror();
            error = why != nullptr ? why : "SDL2 and SDL2_mixer cannot be loaded";
            return;
        }
#define PLIMO_LOAD(library, name)                                          \
    name = reinterpret_cast<decltype(name)>(dlsym(library, #name));        \
    if (name == nullptr) error = std::string("no ") + #name + " in SDL2";
#define PLIMO_LOAD_SDL(name) PLIMO_LOAD(sdl, name)
#define PLIMO_LOAD_MIX(name) PLIMO_LOAD(mixer, name)
        PLIMO_SDL_FUNCTIONS(PLIMO_LOAD_SDL)
        PLIMO_MIX_FUNCTIONS(PLIMO_LOAD_MIX)
#undef PLIMO_LOAD_MIX
#undef PLIMO_LOAD_SDL
#undef PLIMO_LOAD
    }
};

// Loaded once, on first use, and kept for the program's life.
const SdlApi& Api() {
    static const SdlApi api;
    return api;
}

// FluidSynth writes its warnings and errors straight to standard error, from
// the audio thread too. SDL_mixer links it directly, so its log switches are
// reachable by name through it; a missing symbol simply leaves the messages on.
void SilenceFluidSynth() {
    using LogFunction = void (*)(int, const char*, void*);
    using SetLogFunction = LogFunction (*)(int, LogFunction, void*);
    auto* set = reinterpret_cast<SetLogFunction>(dlsym(Api().mixer, "fluid_set_log_function"));
    if (set == nullptr) return;
    for (int level = 0; level <= 4; ++level) {  // panic, error, warning, info, debug
        set(level, nullptr, nullptr);
    }
}

// The last audio failure, for the system information box.
std::string& LastAudioError() {
    static std::string error;
    return error;
}

}  // namespace

struct MusicPlayer::Impl {
    bool initTried = false;
    bool open = false;
    bool sdlAudioUp = false;
    Mix_Music* music = nullptr;
    std::string midiData;  // kept alive while SDL_mixer plays it from memory

    bool EnsureOpen();
    void Close();
    void Halt();
    Mix_Music* Load(const std::string& path);
};

bool MusicPlayer::Impl::EnsureOpen() {
    if (initTried) return open;
    initTried = true;
    if (!Api().Loaded()) {
        LastAudioError() = Api().error;
        return false;
    }
    // SDL would otherwise take SIGINT and SIGTERM away from the program.
    Api().SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (Api().SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        LastAudioError() = Api().SDL_GetError();
        return false;
    }
    sdlAudioUp = true;
    Api().Mix_Init(MIX_INIT_MID | MIX_INIT_OGG | MIX_INIT_MP3 | MIX_INIT_FLAC);
    SilenceFluidSynth();
    if (IsRegularFile(kSoundFontPath)) Api().Mix_SetSoundFonts(kSoundFontPath);
    if (Api().Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
        LastAudioError() = Api().SDL_GetError();
        Api().Mix_Quit();
        Api().SDL_QuitSubSystem(SDL_INIT_AUDIO);
        sdlAudioUp = false;
        return false;
    }
    open = true;
    return true;
}

void MusicPlayer::Impl::Halt() {
    if (!open) return;
    Api().Mix_HaltMusic();
    if (music != nullptr) {
        Api().Mix_FreeMusic(music);
        music = nullptr;
    }
    midiData.clear();
}

void MusicPlayer::Impl::Close() {
    Halt();
    if (open) {
        Api().Mix_CloseAudio();
        Api().Mix_Quit();
        open = false;
    }
    if (sdlAudioUp) {
        Api().SDL_QuitSubSystem(SDL_INIT_AUDIO);
        sdlAudioUp = false;
    }
}

Mix_Music* MusicPlayer::Impl::Load(const std::string& path) {
    if (!IsRegularFile(path)) return nullptr;
    const auto head = ReadFileStart(path);
    if (!head) return nullptr;
    if (!LooksLikeMidi(*head, path)) return Api().Mix_LoadMUS(path.c_str());
    const auto data = ReadWholeFile(path);
    if (!data) return nullptr;

    // MIDI goes to FluidSynth only when its structure holds together.
    const std::string_view payload = MidiPayload(*data);
    if (CheckMidi(payload) != MidiCheck::Ok) return nullptr;
    if (!IsRegularFile(kSoundFontPath)) return nullptr;
    midiData.assign(payload);
    SDL_RWops* source = Api().SDL_RWFromConstMem(midiData.data(), static_cast<int>(midiData.size()));
    if (source == nullptr) return nullptr;
    Mix_Music* loaded = Api().Mix_LoadMUSType_RW(source, MUS_MID, 1);
    if (loaded == nullptr) midiData.clear();
    return loaded;
}

MusicPlayer::MusicPlayer() : impl_(new Impl) {}

MusicPlayer::~MusicPlayer() {
    impl_->Close();
    delete impl_;
}

void MusicPlayer::PlayLoop(const std::string& path) {
    if (!impl_->EnsureOpen()) return;
    impl_->Halt();
    impl_->music = impl_->Load(path);
    if (impl_->music == nullptr) return;
    Api().Mix_VolumeMusic(MIX_MAX_VOLUME);
    if (Api().Mix_PlayMusic(impl_->music, -1) != 0) impl_->Halt();
}

void MusicPlayer::Stop() { impl_->Halt(); }

bool MusicPlayer::Playing() const { return impl_->open && Api().Mix_PlayingMusic() != 0; }

bool MusicPlayer::Available() const { return impl_->open; }

std::string MusicPlayer::AudioDriver() const {
    if (!impl_->open) return std::string();
    const char* driver = Api().SDL_GetCurrentAudioDriver();
    return driver != nullptr ? driver : std::string();
}

std::vector<std::string> MusicSystemInfo() {
    if (!Api().Loaded()) return {"SDL: " + Api().error};
    SDL_version sdl;
    Api().SDL_GetVersion(&sdl);
    std::vector<std::string> lines;
    lines.push_back("SDL: " + VersionText(sdl));
    lines.push_back("SDL_mixer: " + VersionText(*Api().Mix_Linked_Version()));
    std::string driver;
    if (Api().SDL_WasInit(SDL_INIT_AUDIO) != 0 && Api().SDL_GetCurrentAudioDriver() != nullptr) {
        driver = Api().SDL_GetCurrentAudioDriver();
    } else if (!LastAudioError().empty()) {
        driver = "none (" + LastAudioError() + ")";
    } else {
        driver = "not opened yet (no music played)";
    }
    lines.push_back("Audio driver: " + driver);
    lines.push_back(std::string("MIDI soundfont: ") + kSoundFontPath +
                    (IsRegularFile(kSoundFontPath) ? "" : " (missing)"));
    return lines;
}

}  // namespace plimo
