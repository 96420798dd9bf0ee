/*
 * Restores the sound choices when a scene starts, then keeps buttons, audio objects and store in
 * step as the player changes them. The on/off switches work by showing or hiding objects, while
 * both volume handlers go through setVolume. checkValueChanged parts start-up from play: until it
 * is true a volume handler redraws its buttons and does nothing else. Effect clips are played by
 * index on one shared source.
 */
#include "profile/SoundManager.h"

#include <string>

#include "platform/Audio.h"
#include "platform/Debug.h"
#include "platform/GameObject.h"
#include "platform/PrefStore.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Slider.h"
#include "profile/PrefKeys.h"

namespace nm {
namespace {

constexpr float kMusicVolume = 0.6f;

AudioSource* sourceOf(GameObject* object) {
    return object ? object->getComponent<AudioSource>() : nullptr;
}

}  // namespace

InstanceSlot<SoundManager> SoundManager::instance{"SoundManager.instance"};

void SoundManager::awake() {
    instance.set(this);
    if (AudioSource* music = musicSource()) music->setVolume(kMusicVolume);
}

void SoundManager::start() {
    Audio::current().setPaused(false);
    // Must be false before the volume calls below: the sliders don't hold the stored values yet,
    // and saving them now would overwrite "SoundVolume" before it is read.
    checkValueChanged = false;
    SetSound(prefs().getInt(PrefKeys::SOUND_PP, 1));
    SetMusic(prefs().getInt(PrefKeys::MUSIC_PP, 1));
    SetMusicVolume();
    SetSoundVolume();
    if (soundVolumeSlider) {
        soundVolumeSlider->setValue(prefs().getFloat(PrefKeys::SOUND_VOLUME_PP, 1.0f));
    }
    if (musicVolumeSlider) musicVolumeSlider->setValue(kMusicVolume);
    // Set directly, because the volume handlers leave the sources alone while the flag is false.
    if (AudioSource* sound = sourceOf(Sound); sound && soundVolumeSlider) {
        sound->setVolume(soundVolumeSlider->value());
    }
    checkValueChanged = true;
}

AudioSource* SoundManager::musicSource() const {
    return sourceOf(Music);
}

void SoundManager::SetSound(int choice) {
    // Any other value returns before the buttons, the sources and the store are touched, so an odd
    // stored value changes nothing at start.
    if (choice != 0 && choice != 1) return;
    const bool on = choice == 1;
    setShown(SoundOnButton, on);
    setShown(SoundOffButton, !on);
    for (GameObject* source : allaudioSources) setShown(source, on);
    prefs().setInt(PrefKeys::SOUND_PP, choice);
}

void SoundManager::SetMusic(int choice) {
    if (choice != 0 && choice != 1) return;
    const bool on = choice == 1;
    setShown(MusicOnButton, on);
    // Off hides the whole player object and leaves its volume alone.
    setShown(Music, on);
    setShown(MusicOffButton, !on);
    prefs().setInt(PrefKeys::MUSIC_PP, choice);
}

void SoundManager::SetMusicVolume() {
    setVolume(musicVolumeSlider, Music, MusicOnButton, MusicOffButton, PrefKeys::MUSIC_VOLUME_PP,
              PrefKeys::MUSIC_PP);
}

void SoundManager::SetSoundVolume() {
    setVolume(soundVolumeSlider, Sound, SoundOnButton, SoundOffButton, PrefKeys::SOUND_VOLUME_PP,
              PrefKeys::SOUND_PP);
}

// A slider at 0 shows the off button but leaves the stored on/off switch as it is. A switch
// that is off keeps its off button whatever the slider says, so the start never shows sound
// as on while it is silent.
void SoundManager::setVolume(Slider* slider, GameObject* player, GameObject* onButton,
                             GameObject* offButton, std::string_view volumeKey,
                             std::string_view switchKey) {
    if (!slider) return;
    const float value = slider->value();
    if (checkValueChanged) {
        prefs().setFloat(volumeKey, value);
        if (AudioSource* source = sourceOf(player)) source->setVolume(value);
    }
    // Only exactly 0 counts as silent: a slider at 0.01 still shows the on button if the switch is
    // on.
    const bool on = value != 0.0f && prefs().getInt(switchKey, 1) != 0;
    setShown(offButton, !on);
    setShown(onButton, on);
}

bool SoundManager::playable(int index) const {
    if (!sceneAudioSource) {
        Debug::log("sceneAudioSource is NULL");
        return false;
    }
    // Valid indices run from 0 to size − 1, so an empty list refuses every index.
    if (index < 0 || static_cast<size_t>(index) >= audioClips.size()) {
        Debug::log("audioClips has no clip " + std::to_string(index));
        return false;
    }
    return true;
}

void SoundManager::PlayAudio(int index) {
    if (!playable(index)) return;
    // The source is shared, so pitch and volume are set again before each clip; otherwise values
    // left by an earlier use would carry over.
    sceneAudioSource->setPitch(1.0f);
    sceneAudioSource->setVolume(1.0f);
    sceneAudioSource->playOneShot(audioClips[static_cast<size_t>(index)]);
}

void SoundManager::PlayAudioRandomPitch(int index) {
    if (!playable(index)) return;
    sceneAudioSource->setPitch(1.0f);
    sceneAudioSource->playOneShot(audioClips[static_cast<size_t>(index)]);
}

}  // namespace nm
