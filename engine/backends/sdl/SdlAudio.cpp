/*
 * Converts clips to mono floats at kRate and plays them as mixer voices, which SDL's audio thread
 * pulls through Callback. Play starts a converted clip at once; otherwise it converts the clip
 * itself or, with a device and a clip that has `make` set, leaves it in pending_ and toMake_ for
 * the maker thread running MakeClips. Two locks are in use: mutex_ for the maps and the queue, and
 * the device lock for the mixer. Where both are needed mutex_ is taken first, and the callback
 * never takes it, so the two cannot deadlock.
 */
#include "engine/backends/sdl/SdlAudio.h"

#include <SDL.h>
#include <dlfcn.h>
#ifdef __linux__
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/services/Log.h"

namespace engine {

namespace {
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

// Holds the device's callback off while the voices change.
class SdlAudio::Lock {
public:
    // Device 0 means that none is open: no callback runs, so there is nothing to hold off.
    explicit Lock(std::uint32_t device) : device_(device) {
        if (device_) SDL_LockAudioDevice(device_);
    }
    ~Lock() {
        if (device_) SDL_UnlockAudioDevice(device_);
    }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

private:
    std::uint32_t device_;
};

SdlAudio::SdlAudio(bool withDevice) {
    if (!withDevice) {
        // Counts as available although device_ stays 0, which makes Play convert on the calling
        // thread and lets Render pull the mix.
        open_ = true;
        return;
    }
    QuietAlsa();
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log::Warning(std::string("No audio device, the game plays silently: ") + SDL_GetError());
            return;
        }
        ownsSubsystem_ = true;
    }
    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    // In frames: 512 at 44100 Hz is about 11.6 ms of sound for each callback.
    want.samples = 512;
    want.callback = &SdlAudio::Callback;
    want.userdata = this;
    // No changes allowed: SDL converts to whatever the device takes.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (device_ == 0) {
        Log::Warning(std::string("No audio device, the game plays silently: ") + SDL_GetError());
        return;
    }
    open_ = true;
    // SDL opens a device paused; the callback starts running from here.
    SDL_PauseAudioDevice(device_, 0);
}

SdlAudio::~SdlAudio() {
    {
        // Set under the mutex, so that the maker cannot miss it between testing its condition and
        // going to sleep. It is joined before the device closes because a clip it is finishing may
        // still start a voice, which locks the device.
        std::lock_guard<std::mutex> guard(mutex_);
        quit_ = true;
    }
    wake_.notify_all();
    if (maker_.joinable()) maker_.join();
    if (device_) SDL_CloseAudioDevice(device_);
    if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::Callback(void* self, std::uint8_t* stream, int bytes) {
    auto* audio = static_cast<SdlAudio*>(self);
    // A stereo frame is 8 bytes, so 4096 bytes are 512 frames.
    audio->mixer_.Render(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)));
}

void SdlAudio::Render(float* out, int frames) {
    // The callback already advances the voices; pulling here as well would skip parts of the
    // sound, so the caller gets silence.
    if (device_) {
        std::fill(out, out + 2 * std::max(frames, 0), 0.0f);
        return;
    }
    mixer_.Render(out, frames);
}

// The caller must hold mutex_.
Mixer::Samples SdlAudio::Converted(const ClipRef& clip) const {
    auto it = clips_.find(clip.get());
    return it != clips_.end() ? it->second.second : nullptr;
}

// Call it without mutex_, which it takes itself, and only around the map, so that other calls go
// on during a long conversion. A clip that gives no samples is not recorded, and is tried again
// when next played.
Mixer::Samples SdlAudio::SamplesFor(const ClipRef& clip) {
    {
        std::lock_guard<std::mutex> guard(mutex_);
        if (Mixer::Samples made = Converted(clip)) return made;
    }
    if (clip->Frames() == 0 || clip->sampleRate <= 0) return nullptr;
    const std::vector<float>& made = clip->Samples();
    std::vector<float> samples(made.begin(), made.end());
    // NaN and infinities become silence, and 1.5 becomes 1.
    for (float& s : samples) s = std::clamp(std::isfinite(s) ? s : 0.0f, -1.0f, 1.0f);
    auto converted = std::make_shared<std::vector<float>>();
    if (clip->sampleRate == kRate) {
        *converted = std::move(samples);
    } else {
        SDL_AudioStream* stream = SDL_NewAudioStream(AUDIO_F32SYS, 1, clip->sampleRate, AUDIO_F32SYS, 1, kRate);
        if (!stream) {
            Log::Warning("Cannot convert the sound " + clip->name + ": " + SDL_GetError());
            return nullptr;
        }
        // The flush pushes out the tail the resampler holds back while waiting for more input;
        // without it the end of the sound would be missing.
        if (SDL_AudioStreamPut(stream, samples.data(), static_cast<int>(samples.size() * sizeof(float))) == 0 &&
            SDL_AudioStreamFlush(stream) == 0) {
            converted->resize(static_cast<std::size_t>(SDL_AudioStreamAvailable(stream)) / sizeof(float));
            const int got = SDL_AudioStreamGet(stream, converted->data(), static_cast<int>(converted->size() * 4));
            // A failed read returns -1, which leaves the result empty and ends in null below.
            converted->resize(static_cast<std::size_t>(std::max(got, 0)) / sizeof(float));
        }
        SDL_FreeAudioStream(stream);
    }
    if (converted->empty()) return nullptr;
    Mixer::Samples shared = converted;
    std::lock_guard<std::mutex> guard(mutex_);
    clips_.emplace(clip.get(), std::make_pair(clip, shared));
    return shared;
}

// The caller must hold mutex_, which guards voiceOf_; the device lock is added here for the mixer.
void SdlAudio::Start(const AudioSource* source, Mixer::Samples samples, float volume, bool loop) {
    Lock lock(device_);
    // A replay fades the sound out where it is and starts it again on a fresh voice.
    if (auto it = voiceOf_.find(source); it != voiceOf_.end()) {
        mixer_.Stop(it->second);
        voiceOf_.erase(it);
    }
    const int voice = mixer_.Play(std::move(samples), volume, loop);
    if (voice >= 0) voiceOf_[source] = voice;  // else every voice is busy: this sound is dropped
}

void SdlAudio::MakeClips() {
#ifdef __linux__
    // Below the frames in priority: on a single core the making waits for the frame that
    // asked for it, and is done in the time between frames.
    setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 10);
#endif
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        // Quitting wins over holding, so the destructor can end the thread while making is held.
        wake_.wait(lock, [this] { return quit_ || (!held_ && !toMake_.empty()); });
        if (quit_) return;
        ClipRef clip = std::move(toMake_.front());
        toMake_.pop_front();
        // Released while the clip is made, so that Play and Stop do not wait for it, and because
        // SamplesFor locks the mutex itself.
        lock.unlock();
        Mixer::Samples samples = SamplesFor(clip);
        lock.lock();
        // Looks at who is waiting now, not when the clip was queued: a stopped source is gone, one
        // replayed with another clip waits on for that one, and several sources sharing this clip
        // all start together. If the making failed they are dropped without a sound.
        for (auto it = pending_.begin(); it != pending_.end();) {
            if (it->second.clip != clip) {
                ++it;
                continue;
            }
            if (samples) Start(it->first, samples, it->second.volume, it->second.loop);
            it = pending_.erase(it);
        }
    }
}

void SdlAudio::Play(const AudioSource& source) {
    if (!open_ || !source.clip) return;
    {
        std::lock_guard<std::mutex> guard(mutex_);
        if (Mixer::Samples made = Converted(source.clip)) {
            Start(&source, std::move(made), source.Volume(), source.loop);
            return;
        }
        if (device_ && source.clip->make) {
            // Made on the maker thread; the voice starts there once the clip is ready.
            if (auto it = voiceOf_.find(&source); it != voiceOf_.end()) {
                Lock lock(device_);
                mixer_.Stop(it->second);
                voiceOf_.erase(it);
            }
            // One entry for each source, so the latest replay wins. The clip may be queued twice;
            // the second time it is found already converted.
            pending_[&source] = {source.clip, source.Volume(), source.loop};
            toMake_.push_back(source.clip);
            // The new thread first waits for mutex_, held here until Play returns.
            if (!maker_.joinable()) maker_ = std::thread([this] { MakeClips(); });
            wake_.notify_one();
            return;
        }
    }
    Mixer::Samples samples = SamplesFor(source.clip);
    if (!samples) return;
    std::lock_guard<std::mutex> guard(mutex_);
    Start(&source, std::move(samples), source.Volume(), source.loop);
}

void SdlAudio::HoldMaking(bool held) {
    {
        std::lock_guard<std::mutex> guard(mutex_);
        held_ = held;
    }
    wake_.notify_all();
}

void SdlAudio::Stop(const AudioSource& source) {
    std::lock_guard<std::mutex> guard(mutex_);
    // The clip itself is still made and kept for a later Play.
    pending_.erase(&source);
    auto it = voiceOf_.find(&source);
    if (it == voiceOf_.end()) return;
    Lock lock(device_);
    mixer_.Stop(it->second);
    voiceOf_.erase(it);
}

void SdlAudio::VolumeChanged(const AudioSource& source) {
    std::lock_guard<std::mutex> guard(mutex_);
    // The volume was copied at Play, so a source still waiting needs the new one here.
    if (auto pending = pending_.find(&source); pending != pending_.end()) pending->second.volume = source.Volume();
    auto it = voiceOf_.find(&source);
    if (it == voiceOf_.end()) return;
    Lock lock(device_);
    mixer_.SetVolume(it->second, source.Volume());
}

int SdlAudio::VoiceOf(const AudioSource& source) const {
    std::lock_guard<std::mutex> guard(mutex_);
    auto it = voiceOf_.find(&source);
    if (it == voiceOf_.end()) return -1;
    Lock lock(device_);
    // An entry stays in voiceOf_ after a sound has run out, so the mixer has the last word.
    return mixer_.Playing(it->second) ? it->second : -1;
}

std::size_t SdlAudio::ConvertedClips() const {
    std::lock_guard<std::mutex> guard(mutex_);
    return clips_.size();
}

std::size_t SdlAudio::SoundingVoices() const {
    // Touches the mixer alone, so the device lock is enough.
    Lock lock(device_);
    return mixer_.Voices();
}

}  // namespace engine
