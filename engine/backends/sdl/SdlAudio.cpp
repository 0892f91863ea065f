#include "engine/backends/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/services/Log.h"

namespace engine {

namespace {
constexpr int kStartChannels = 16;
constexpr int kMaxChannels = 128;

void Silent(const char*, int, const char*, int, const char*, ...) {}

// ALSA prints its own lines to the terminal when it finds no sound card, on top of the one
// warning the game logs. The library is loaded by SDL at run time (not linked), so its error
// handler is reached the same way; where there is no ALSA nothing happens.
void QuietAlsa() {
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
    if (!alsa) return;
    if (auto set = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler"))) set(&Silent);
    // Kept loaded: the handler must outlive every use SDL makes of the library.
}
}  // namespace

SdlAudio::SdlAudio() {
    QuietAlsa();
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log::Warning(std::string("No audio device, the game plays silently: ") + SDL_GetError());
            return;
        }
        ownsSubsystem_ = true;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        Log::Warning(std::string("No audio device, the game plays silently: ") + Mix_GetError());
        return;
    }
    int channels = 0;
    Mix_QuerySpec(&frequency_, &format_, &channels);
    channels_ = channels;
    Mix_AllocateChannels(kStartChannels);
    ownerOf_.assign(kStartChannels, nullptr);
    open_ = true;
}

SdlAudio::~SdlAudio() {
    if (open_) {
        Mix_HaltChannel(-1);
        for (auto& [clip, converted] : chunks_) Mix_FreeChunk(converted.chunk);
        Mix_CloseAudio();
    }
    if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int SdlAudio::MixerVolume(float volume) {
    if (!(volume > 0)) return 0;
    return std::clamp(static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)), 0, MIX_MAX_VOLUME);
}

Mix_Chunk* SdlAudio::ChunkFor(const ClipRef& clip) {
    if (auto it = chunks_.find(clip.get()); it != chunks_.end()) return it->second.chunk;
    if (clip->samples.empty() || clip->sampleRate <= 0) return nullptr;
    SDL_AudioStream* stream =
        SDL_NewAudioStream(AUDIO_F32SYS, 1, clip->sampleRate, format_, static_cast<Uint8>(channels_), frequency_);
    if (!stream) {
        Log::Warning("Cannot convert the sound " + clip->name + ": " + SDL_GetError());
        return nullptr;
    }
    std::vector<float> samples(clip->samples.begin(), clip->samples.end());
    for (float& s : samples) s = std::clamp(std::isfinite(s) ? s : 0.0f, -1.0f, 1.0f);
    Converted converted;
    converted.clip = clip;
    if (SDL_AudioStreamPut(stream, samples.data(), static_cast<int>(samples.size() * sizeof(float))) == 0 &&
        SDL_AudioStreamFlush(stream) == 0) {
        converted.data.resize(static_cast<std::size_t>(SDL_AudioStreamAvailable(stream)));
        const int got = SDL_AudioStreamGet(stream, converted.data.data(), static_cast<int>(converted.data.size()));
        converted.data.resize(static_cast<std::size_t>(std::max(got, 0)));
    }
    SDL_FreeAudioStream(stream);
    if (converted.data.empty()) return nullptr;
    converted.chunk = Mix_QuickLoad_RAW(converted.data.data(), static_cast<Uint32>(converted.data.size()));
    if (!converted.chunk) return nullptr;
    Mix_Chunk* chunk = converted.chunk;
    chunks_.emplace(clip.get(), std::move(converted));
    return chunk;
}

int SdlAudio::FreeChannel() {
    for (std::size_t ch = 0; ch < ownerOf_.size(); ++ch) {
        const AudioSource* owner = ownerOf_[ch];
        if (!owner) return static_cast<int>(ch);
        // A channel whose sound has ended is taken back from its source.
        if (!Mix_Playing(static_cast<int>(ch))) {
            channelOf_.erase(owner);
            ownerOf_[ch] = nullptr;
            return static_cast<int>(ch);
        }
    }
    if (ownerOf_.size() >= static_cast<std::size_t>(kMaxChannels)) return -1;
    const int next = static_cast<int>(ownerOf_.size());
    ownerOf_.resize(std::min<std::size_t>(ownerOf_.size() * 2, kMaxChannels), nullptr);
    Mix_AllocateChannels(static_cast<int>(ownerOf_.size()));
    return next;
}

void SdlAudio::Play(const AudioSource& source) {
    if (!open_ || !source.clip) return;
    Mix_Chunk* chunk = ChunkFor(source.clip);
    if (!chunk) return;
    int channel = ChannelOf(source);
    if (channel < 0) {
        channel = FreeChannel();
        if (channel < 0) return;  // every channel busy: this sound is dropped
        channelOf_[&source] = channel;
        ownerOf_[static_cast<std::size_t>(channel)] = &source;
    }
    Mix_Volume(channel, MixerVolume(source.Volume()));
    Mix_PlayChannel(channel, chunk, source.loop ? -1 : 0);
}

void SdlAudio::Stop(const AudioSource& source) {
    auto it = channelOf_.find(&source);
    if (it == channelOf_.end()) return;
    const int channel = it->second;
    if (open_) Mix_HaltChannel(channel);
    ownerOf_[static_cast<std::size_t>(channel)] = nullptr;
    channelOf_.erase(it);
}

void SdlAudio::VolumeChanged(const AudioSource& source) {
    const int channel = ChannelOf(source);
    if (open_ && channel >= 0) Mix_Volume(channel, MixerVolume(source.Volume()));
}

int SdlAudio::ChannelOf(const AudioSource& source) const {
    auto it = channelOf_.find(&source);
    return it == channelOf_.end() ? -1 : it->second;
}

}  // namespace engine
