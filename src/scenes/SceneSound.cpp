/*
 * Creates a scene's music, sound and effect players, then one sound manager that is given pointers
 * to them. The players must stay alive as long as the manager uses those pointers.
 */
#include "scenes/SceneSound.h"

#include "platform/World.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipSynth.h"
#include "profile/SoundManager.h"

namespace nm {

SoundManager& buildSceneSound(World& world) {
    GameObject& music = world.create("Music");
    auto& tune = music.addComponent<AudioSource>();
    tune.clip = ClipSynth::music();
    tune.setLoop(true);
    tune.playOnAwake = true;
    GameObject& sound = world.create("Sound");
    sound.addComponent<AudioSource>();
    GameObject& effects = world.create("SceneAudioSource");

    auto& manager = world.create("SoundManager").addComponent<SoundManager>();
    manager.Music = &music;
    manager.Sound = &sound;
    manager.sceneAudioSource = &effects.addComponent<AudioSource>();
    // The music object is left out, so whatever goes through this list does not reach the music.
    manager.allaudioSources = {&sound, &effects};
    // By index: 0 the crash, 1 a click, 2 the dashboard's nitro.
    manager.audioClips = {ClipSynth::crash(), ClipSynth::click(), ClipSynth::nitro()};
    return manager;
}

}  // namespace nm
