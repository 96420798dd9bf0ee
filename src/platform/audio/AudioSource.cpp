/*
 * Stores the wanted volume, pitch, loop and mute, and applies them to mixer voices known only by
 * number: one for the main clip, a list for the one-shots. Setters also update voices already
 * playing, and new voices start from the stored values. Voice 0 stands for none, and the mixer
 * ignores numbers it no longer knows.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"

namespace nm {

Mixer& AudioSource::mixer() const {
    return engine().audio().mixer();
}

void AudioSource::applyLevels() {
    Mixer& m = mixer();
    m.setVolume(voice_, level());
    m.setPitch(voice_, pitch_);
    // Ended one-shots are dropped first. The others keep their own scale: level 0.5 and scale 0.4
    // give 0.2.
    std::erase_if(oneShots_, [&m](const OneShot& s) { return !m.playing(s.voice); });
    for (const OneShot& s : oneShots_) {
        m.setVolume(s.voice, level() * s.scale);
        m.setPitch(s.voice, pitch_);
    }
}

void AudioSource::setVolume(float volume) {
    if (!std::isfinite(volume)) return;
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    applyLevels();
}

void AudioSource::setPitch(float pitch) {
    if (!std::isfinite(pitch)) return;
    // Kept as given; the mixer limits what is heard to 0.01 to 3.
    pitch_ = pitch;
    applyLevels();
}

void AudioSource::setLoop(bool loop) {
    loop_ = loop;
    mixer().setLoop(voice_, loop);
}

void AudioSource::setMute(bool mute) {
    mute_ = mute;
    applyLevels();
}

void AudioSource::play() {
    if (!isActiveAndEnabled()) return;
    Mixer& m = mixer();
    // The old voice must stop before its number is overwritten, or it would play on out of reach.
    m.stop(voice_);
    paused_ = false;
    voice_ = m.play(clip, {level(), pitch_, loop_});
}

void AudioSource::stop() {
    mixer().stop(voice_);
    voice_ = 0;
    paused_ = false;
}

void AudioSource::pause() {
    if (!mixer().playing(voice_)) return;
    paused_ = true;
    mixer().setHeld(voice_, true);
}

void AudioSource::unPause() {
    if (!paused_) return;
    paused_ = false;
    mixer().setHeld(voice_, false);
}

void AudioSource::playOneShot(const ClipRef& oneShot, float volumeScale) {
    if (!isActiveAndEnabled()) return;
    const float scale = std::isfinite(volumeScale) ? std::clamp(volumeScale, 0.0f, 1.0f) : 1.0f;
    const int voice = mixer().play(oneShot, {level() * scale, pitch_, false});
    if (voice) oneShots_.push_back({voice, scale});
}

bool AudioSource::isPlaying() const {
    // A held voice still counts as playing in the mixer, so the pause flag has to be checked too.
    return !paused_ && mixer().playing(voice_);
}

void AudioSource::stopEverything() {
    Mixer& m = mixer();
    m.stop(voice_);
    for (const OneShot& s : oneShots_) m.stop(s.voice);
    voice_ = 0;
    paused_ = false;
    oneShots_.clear();
}

void AudioSource::onEnable() {
    if (playOnAwake) play();
}

void AudioSource::onDisable() {
    stopEverything();
}

void AudioSource::onDestroy() {
    stopEverything();
}

}  // namespace nm
