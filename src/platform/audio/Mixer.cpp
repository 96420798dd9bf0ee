/*
 * Mixes numbered voices into interleaved stereo. `play` adds a voice, and each `mix` or `skip`
 * moves the voices on by the given frames, dropping those that end; from then on their number
 * finds nothing and calls with it have no effect. `skip` passes the same time without producing
 * sound.
 */
#include "platform/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace nm {
namespace {

float sanitize(float value, float low, float high, float fallback) {
    // Clamping would let a NaN through, so values that are not finite take the fallback.
    return std::isfinite(value) ? std::clamp(value, low, high) : fallback;
}

VoiceSettings sanitize(VoiceSettings s) {
    s.volume = sanitize(s.volume, 0.0f, 1.0f, 1.0f);
    // Below a tiny pitch a voice would never end; above 3 it would skip most samples.
    s.pitch = sanitize(s.pitch, 0.01f, 3.0f, 1.0f);
    return s;
}

}  // namespace

int Mixer::play(const ClipRef& clip, VoiceSettings settings) {
    // Refusing empty clips also keeps the length above zero for the wrap in `advance`. A clip
    // still being made passes, by its planned length.
    if (!clip || clip->length() == 0 || clip->sampleRate <= 0) return 0;
    const int id = nextId_++;
    voices_.push_back({id, clip, sanitize(settings)});
    return id;
}

void Mixer::stop(int voice) {
    std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; });
}

void Mixer::stopAll() {
    voices_.clear();
}

bool Mixer::playing(int voice) const {
    return find(voice) != nullptr;
}

Mixer::Voice* Mixer::find(int voice) {
    for (Voice& v : voices_) {
        if (v.id == voice) return &v;
    }
    return nullptr;
}

const Mixer::Voice* Mixer::find(int voice) const {
    for (const Voice& v : voices_) {
        if (v.id == voice) return &v;
    }
    return nullptr;
}

void Mixer::setHeld(int voice, bool held) {
    if (Voice* v = find(voice)) v->held = held;
}

void Mixer::setVolume(int voice, float volume) {
    // A value that is not finite leaves the volume as it was.
    if (Voice* v = find(voice))
        v->settings.volume = sanitize(volume, 0.0f, 1.0f, v->settings.volume);
}

void Mixer::setPitch(int voice, float pitch) {
    if (Voice* v = find(voice)) v->settings.pitch = sanitize(pitch, 0.01f, 3.0f, v->settings.pitch);
}

void Mixer::setLoop(int voice, bool loop) {
    if (Voice* v = find(voice)) v->settings.loop = loop;
}

// Adds the voice to `out`, or only moves it on when `out` is null. Returns false once the voice
// has ended.
bool Mixer::advance(Voice& voice, int frames, float* out, float gain) {
    const std::vector<float>& samples = voice.clip->samples;
    // A clip still being made is silence of its length, so a sound ends when it would have.
    const bool ready = voice.clip->ready();
    // Readiness is read once, so a clip finished midway stays silent until the next block and its
    // samples are not touched early.
    if (!ready) out = nullptr;
    const auto length = static_cast<double>(ready ? samples.size() : voice.clip->plannedSamples);
    // Samples per output frame: a 44100 Hz clip at pitch 1 on a 48000 Hz mixer steps by 0.91875.
    const double step =
        voice.settings.pitch * static_cast<double>(voice.clip->sampleRate) / sampleRate_;
    const float level = gain * voice.settings.volume;
    for (int i = 0; i < frames; ++i) {
        if (voice.position >= length) {
            if (!voice.settings.loop) return false;
            // Keeps the fraction past the end: at length 100, position 100.5 becomes 0.5, so the
            // loop does not drift.
            voice.position = std::fmod(voice.position, length);
        }
        if (out) {
            // Linear interpolation between neighbours; a loop wraps to its start.
            const auto index = static_cast<size_t>(voice.position);
            const double frac = voice.position - static_cast<double>(index);
            size_t nextIndex = index + 1;
            // Without a loop the last sample is blended with itself, which avoids reading past the
            // end.
            if (nextIndex >= samples.size()) nextIndex = voice.settings.loop ? 0 : index;
            const float sample =
                static_cast<float>(samples[index] * (1.0 - frac) + samples[nextIndex] * frac);
            out[2 * i] += sample * level;
            out[2 * i + 1] += sample * level;
        }
        voice.position += step;
    }
    // A voice that ends on the block's last frame goes now, not a block later.
    return voice.position < length || voice.settings.loop;
}

void Mixer::mix(float* out, int frames) {
    if (frames <= 0) return;
    // Cleared before the pause check, so a paused mixer gives silence and not old buffer contents.
    std::fill(out, out + 2 * static_cast<size_t>(frames), 0.0f);
    if (paused) return;
    const float gain = muted ? 0.0f : sanitize(masterVolume, 0.0f, 1.0f, 1.0f);
    // Held voices keep their place. At zero gain the others still advance, so unmuting finds them
    // where they would have been.
    std::erase_if(voices_, [&](Voice& v) {
        return !v.held && !advance(v, frames, gain > 0.0f ? out : nullptr, gain);
    });
    for (size_t i = 0; i < 2 * static_cast<size_t>(frames); ++i) {
        // Voices add up: two at 0.7 make 1.4, which is cut to 1.
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
    }
}

void Mixer::skip(int frames) {
    if (frames <= 0 || paused) return;
    std::erase_if(voices_, [&](Voice& v) { return !v.held && !advance(v, frames, nullptr, 0.0f); });
}

}  // namespace nm
