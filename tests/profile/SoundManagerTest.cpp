/*
 * Checks how the sound manager's switches and sliders act on audio sources, buttons and stored
 * preferences. The fixture registers a scene builder, and openScene() loads that scene again, so
 * objects are rebuilt while the store and the engine's audio carry over. Tests change something
 * through the manager or a slider, then read the object states, the store and the mixer's voice
 * count. Reopening the scene shows which choices are remembered.
 */
#include <gtest/gtest.h>

#include "platform/Audio.h"
#include "platform/SceneManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipSynth.h"
#include "platform/ui/Slider.h"
#include "profile/PrefKeys.h"
#include "profile/SoundManager.h"
#include "support/EngineFixture.h"

namespace nm {
namespace {

// A scene with a sound manager, its music and effect players, an engine sound, the two
// sliders and the four buttons, wired as the settings panel wires them.
class Sound : public test::EngineTest {
  protected:
    Sound() {
        // The builder is run by each load, so it must not rely on objects from the scene before.
        engine.scenes().registerScene(1, "Menu", [](Engine& e) { build(e.world()); });
        openScene();
    }

    static void build(World& world) {
        auto& sound = world.create("SoundManager").addComponent<SoundManager>();
        GameObject& music = world.create("Music");
        auto& musicSource = music.addComponent<AudioSource>();
        musicSource.clip = ClipSynth::music();
        musicSource.setLoop(true);
        musicSource.playOnAwake = true;
        GameObject& clicks = world.create("Sound");
        clicks.addComponent<AudioSource>();
        GameObject& effects = world.create("Effects");
        sound.sceneAudioSource = &effects.addComponent<AudioSource>();
        GameObject& engineSound = world.create("EngineSound");
        auto& hum = engineSound.addComponent<AudioSource>();
        hum.clip = ClipSynth::engine();
        hum.setLoop(true);
        hum.playOnAwake = true;
        sound.Music = &music;
        sound.Sound = &clicks;
        // The music object is left out of this list, which is why switching sound off leaves the
        // music playing. The effects player is in it as well as being the source that PlayAudio
        // uses.
        sound.allaudioSources = {&clicks, &effects, &engineSound};
        // The position is the index given to PlayAudio: 0 is the crash, 1 the click and 2 the
        // nitro, so 7 lies outside.
        sound.audioClips = {ClipSynth::crash(), ClipSynth::click(), ClipSynth::nitro()};
        for (const char* name :
             {"SoundOnButton", "SoundOffButton", "MusicOnButton", "MusicOffButton"}) {
            world.createUI(name);
        }
        sound.SoundOnButton = world.find("SoundOnButton");
        sound.SoundOffButton = world.find("SoundOffButton");
        sound.MusicOnButton = world.find("MusicOnButton");
        sound.MusicOffButton = world.find("MusicOffButton");
        sound.soundVolumeSlider = &world.createUI("soundVolumeSlider").addComponent<Slider>();
        sound.musicVolumeSlider = &world.createUI("musicVolumeSlider").addComponent<Slider>();
        // The slider's new value is dropped because SetSoundVolume takes no argument. Setting a
        // slider in a test therefore runs the same path as a player's drag.
        sound.soundVolumeSlider->addOnValueChanged([&sound](float) { sound.SetSoundVolume(); });
        sound.musicVolumeSlider->addOnValueChanged([&sound](float) { sound.SetMusicVolume(); });
    }

    void openScene() {
        engine.scenes().loadScene(1);
        frames(2);  // the load, then the scene start
        // Loading replaces the manager, so the pointer is fetched again. References taken from the
        // old scene must not be used after this call.
        manager = SoundManager::instance.get();
        ASSERT_NE(manager, nullptr);
    }
    // The object must exist, since the result of find is used unchecked. Hidden objects have to be
    // found too, as several tests expect false here.
    bool shown(std::string_view name) { return engine.world().find(name)->activeInHierarchy(); }
    AudioSource& source(std::string_view name) {
        return *engine.world().find(name)->getComponent<AudioSource>();
    }
    Mixer& mixer() { return engine.audio().mixer(); }

    SoundManager* manager = nullptr;
};

TEST_F(Sound, AFreshInstallStartsWithEverythingOnAndTheMusicAtSixTenths) {
    EXPECT_TRUE(shown("SoundOnButton"));
    EXPECT_FALSE(shown("SoundOffButton"));
    EXPECT_TRUE(shown("MusicOnButton"));
    EXPECT_FALSE(shown("MusicOffButton"));
    EXPECT_FLOAT_EQ(manager->soundVolumeSlider->value(), 1.0f);
    EXPECT_FLOAT_EQ(manager->musicVolumeSlider->value(), 0.6f);
    EXPECT_FLOAT_EQ(source("Music").volume(), 0.6f);
    EXPECT_TRUE(source("Music").isPlaying());
    EXPECT_TRUE(source("EngineSound").isPlaying());
    EXPECT_TRUE(manager->checkValueChanged);
    // The fallback of -1 tells a missing key from a stored 0, so this proves that the start itself
    // wrote the switch.
    EXPECT_EQ(store.getInt(PrefKeys::SOUND_PP, -1), 1);
    EXPECT_EQ(store.getInt(PrefKeys::MUSIC_PP, -1), 1);
    EXPECT_FALSE(store.hasKey(PrefKeys::SOUND_VOLUME_PP)) << "the start only draws the volumes";
    EXPECT_FALSE(store.hasKey(PrefKeys::MUSIC_VOLUME_PP));
}

TEST_F(Sound, SoundOffSilencesEveryEffectAndSurvivesTheNextSceneStart) {
    manager->PlayAudio(0);
    const size_t playing = mixer().voiceCount();  // music, engine hum, crash
    manager->SetSound(0);
    EXPECT_EQ(store.getInt(PrefKeys::SOUND_PP, -1), 0);
    for (const char* name : {"Sound", "Effects", "EngineSound"}) EXPECT_FALSE(shown(name)) << name;
    EXPECT_TRUE(shown("SoundOffButton"));
    // With music, hum and crash there are 3 voices; hiding the effect objects ends the hum and the
    // crash and leaves 1.
    EXPECT_EQ(mixer().voiceCount(), playing - 2);
    EXPECT_TRUE(source("Music").isPlaying());
    // An effect requested while sound is off must not add a voice.
    manager->PlayAudio(0);
    EXPECT_EQ(mixer().voiceCount(), playing - 2);

    // The rebuilt scene has its effect objects active and a hum set to play on awake, so only the
    // stored 0 can keep them silent.
    openScene();
    EXPECT_FALSE(shown("EngineSound"));
    EXPECT_TRUE(shown("SoundOffButton"));
    EXPECT_FALSE(shown("SoundOnButton"));
    EXPECT_EQ(mixer().voiceCount(), 1u) << "only the music plays";
}

TEST_F(Sound, MusicOffHidesThePlayerUntilTurnedOnAgain) {
    manager->SetMusic(0);
    EXPECT_FALSE(shown("Music"));
    EXPECT_TRUE(shown("MusicOffButton"));
    EXPECT_EQ(store.getInt(PrefKeys::MUSIC_PP, -1), 0);
    openScene();
    EXPECT_FALSE(shown("Music"));
    // The player has been hidden since the scene started, so turning music on has to show it and
    // also get it playing.
    manager->SetMusic(1);
    EXPECT_TRUE(source("Music").isPlaying());
}

TEST_F(Sound, OtherSwitchValuesAreIgnored) {
    // Only 0 and 1 act as switch values here; 2 and -1 must leave both the stored 1 and the
    // visible objects as they were.
    manager->SetSound(2);
    manager->SetMusic(-1);
    EXPECT_EQ(store.getInt(PrefKeys::SOUND_PP, -1), 1);
    EXPECT_EQ(store.getInt(PrefKeys::MUSIC_PP, -1), 1);
    EXPECT_TRUE(shown("SoundOnButton"));
    EXPECT_TRUE(shown("Music"));
}

TEST_F(Sound, TheSoundSliderAtZeroShowsOffButLeavesTheSwitch) {
    manager->soundVolumeSlider->setValue(0.0f);
    EXPECT_TRUE(shown("SoundOffButton"));
    EXPECT_FALSE(shown("SoundOnButton"));
    EXPECT_EQ(store.getFloat(PrefKeys::SOUND_VOLUME_PP, -1.0f), 0.0f);
    // Volume and switch are separate: at zero the off button shows, yet the stored switch stays 1
    // and the engine sound stays active.
    EXPECT_EQ(store.getInt(PrefKeys::SOUND_PP, -1), 1);
    EXPECT_FLOAT_EQ(source("Sound").volume(), 0.0f);
    EXPECT_TRUE(shown("EngineSound"));

    openScene();
    EXPECT_FLOAT_EQ(manager->soundVolumeSlider->value(), 0.0f);
    EXPECT_TRUE(shown("SoundOffButton"));
}

TEST_F(Sound, TheMusicSliderIsHeardAndStoredButEveryStartBeginsAtSixTenths) {
    manager->musicVolumeSlider->setValue(0.25f);
    EXPECT_FLOAT_EQ(source("Music").volume(), 0.25f);
    EXPECT_FLOAT_EQ(store.getFloat(PrefKeys::MUSIC_VOLUME_PP, -1.0f), 0.25f);
    openScene();
    // Unlike the sound volume, the stored 0.25 is not used at the next start, which puts the
    // slider and the source back to 0.6.
    EXPECT_FLOAT_EQ(manager->musicVolumeSlider->value(), 0.6f);
    EXPECT_FLOAT_EQ(source("Music").volume(), 0.6f);
}

TEST_F(Sound, EffectsPlayOnceAtFullVolumeAndABadIndexIsLogged) {
    LogCapture log;
    AudioSource& effects = *manager->sceneAudioSource;
    // Odd values are set first so that the reset to 1 by PlayAudio can be seen.
    effects.setVolume(0.3f);
    effects.setPitch(1.7f);
    const size_t before = mixer().voiceCount();
    manager->PlayAudio(2);
    EXPECT_EQ(mixer().voiceCount(), before + 1);
    EXPECT_FLOAT_EQ(effects.volume(), 1.0f);
    EXPECT_FLOAT_EQ(effects.pitch(), 1.0f);

    effects.setVolume(0.3f);
    manager->PlayAudioRandomPitch(1);
    // The random pitch variant leaves the volume alone. The count rises to two above the start, so
    // the second effect does not cut off the first.
    EXPECT_FLOAT_EQ(effects.volume(), 0.3f);
    EXPECT_EQ(mixer().voiceCount(), before + 2);

    manager->PlayAudio(7);
    EXPECT_TRUE(log.contains("audioClips has no clip 7"));
    EXPECT_EQ(mixer().voiceCount(), before + 2);
}

TEST_F(Sound, TheSceneStartLiftsTheListenersPause) {
    // The pause belongs to the engine's audio and not to the scene, so it would outlast the load
    // if the start did not clear it.
    engine.audio().setPaused(true);
    openScene();
    EXPECT_FALSE(engine.audio().paused());
}

}  // namespace
}  // namespace nm
