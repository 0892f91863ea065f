/*
 * Carries text measuring, sound and links from the engine to the page through small JavaScript
 * bridges. Playing a source stops its old voice, takes a fresh voice number and, once the page's
 * audio runs, hands over the clip's samples on their first use. Later stop and volume calls find
 * the voice by the source's address, so a source has at most one voice at a time.
 */
#include "engine/backends/web/WebPlatform.h"

#include <emscripten.h>

#include "engine/audio/AudioSource.h"
#include "engine/services/Log.h"

namespace engine {

namespace {
// clang-format off
EM_JS(float, JsTextWidth, (const char* text, float size, int bold), {
    return SopaGlue.textWidth(UTF8ToString(text), size, bold);
});
// `samples` is a byte address, so >> 2 turns it into an index of 32-bit floats (4096 becomes
// 1024); slice copies them, so the page's clip does not depend on the engine's buffer.
EM_JS(void, JsClip, (int id, const float* samples, int count, int rate), {
    SopaGlue.audio.clip(id, HEAPF32.slice(samples >> 2, (samples >> 2) + count), rate);
});
EM_JS(void, JsPlay, (int voice, int clip, float volume, int loop), {
    SopaGlue.audio.play(voice, clip, volume, loop);
});
EM_JS(int, JsSoundRuns, (), { return SopaGlue.audio.facts().state === 'running' ? 1 : 0; });
EM_JS(void, JsStop, (int voice), { SopaGlue.audio.stop(voice); });
EM_JS(void, JsVolume, (int voice, float volume), { SopaGlue.audio.volume(voice, volume); });
EM_JS(void, JsOpenLink, (const char* url), { SopaGlue.openLink(UTF8ToString(url)); });
// clang-format on
}  // namespace

float WebPlatform::TextWidth(const std::string& text, float fontSize, bool bold) {
    if (text.empty() || fontSize <= 0) return 0;
    return JsTextWidth(text.c_str(), fontSize, bold ? 1 : 0);
}

int WebPlatform::ClipId(const ClipRef& clip) {
    if (auto it = clips_.find(clip.get()); it != clips_.end()) return it->second.second;
    const int id = nextClip_++;
    const std::vector<float>& samples = clip->Samples();
    JsClip(id, samples.data(), static_cast<int>(samples.size()), clip->sampleRate);
    clips_[clip.get()] = {clip, id};
    return id;
}

void WebPlatform::SourcePlayed(const AudioSource& source) {
    // Comes before the clip check, so a source replayed without a usable clip still loses its old
    // voice.
    SourceStopped(source);
    if (!source.clip || source.clip->Frames() == 0 || source.clip->sampleRate <= 0) return;
    const int voice = nextVoice_++;
    // Until the first touch or click the browser plays no sound and the glue drops the play:
    // the clip is then neither made nor handed over (a synthesised one is made on its first
    // audible play instead).
    if (JsSoundRuns()) JsPlay(voice, ClipId(source.clip), source.Volume(), source.loop ? 1 : 0);
    // Recorded even when the play was skipped; later volume and stop calls then still pass this
    // number to the page.
    voiceOf_[&source] = voice;
}

void WebPlatform::SourceStopped(const AudioSource& source) {
    if (auto it = voiceOf_.find(&source); it != voiceOf_.end()) {
        JsStop(it->second);
        voiceOf_.erase(it);
    }
}

void WebPlatform::SourceVolumeChanged(const AudioSource& source) {
    if (auto it = voiceOf_.find(&source); it != voiceOf_.end()) JsVolume(it->second, source.Volume());
}

void WebPlatform::OpenLink(const std::string& url) {
    Log::Info("Opening link: " + url);
    JsOpenLink(url.c_str());
}

}  // namespace engine
