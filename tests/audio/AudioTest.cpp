/*
 * Checks the sound code at three levels: mixer voices by exact sample arithmetic, the built-in
 * clips by their content, and sound sources inside a running engine. The mixer tests run mixer and
 * clips at the same 100 samples a second, so at pitch 1 a mixed frame uses up one sample and clip
 * lengths can be counted in frames. Mixing moves the voices on, so the calls within a test depend
 * on their order. The engine tests instead attach a recording output and judge the peak of what
 * reached it, or the state of the source.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipSynth.h"
#include "platform/audio/RecordingAudioOutput.h"
#include "support/EngineFixture.h"

namespace nm {
namespace {

// A clip of `count` samples of one value, at 100 samples a second.
ClipRef flat(size_t count, float value) {
    // A constant value makes the expected output a plain product of the sample and the volumes,
    // wherever in the clip a voice stands.
    auto clip = std::make_shared<AudioClip>();
    clip->name = "flat";
    clip->sampleRate = 100;
    clip->samples.assign(count, value);
    return clip;
}

// Mixes `frames` frames and returns the left channel.
std::vector<float> mixLeft(Mixer& mixer, int frames) {
    // The buffer starts at 9, outside the clipped range, so a frame the mixer failed to write
    // can't pass for silence.
    std::vector<float> out(2 * static_cast<size_t>(frames), 9.0f);
    mixer.mix(out.data(), frames);
    std::vector<float> left;
    for (int i = 0; i < frames; ++i) {
        left.push_back(out[2 * i]);
        // Both channels must match exactly, which is why returning only the left one loses
        // nothing.
        EXPECT_EQ(out[2 * i], out[2 * i + 1]);
    }
    return left;
}

TEST(Mixer, AOneShotPlaysAtItsVolumeAndEnds) {
    Mixer mixer(100);
    const int voice = mixer.play(flat(50, 0.5f), {0.5f, 1.0f, false});
    ASSERT_GT(voice, 0);
    EXPECT_FLOAT_EQ(mixLeft(mixer, 40).front(), 0.25f);
    EXPECT_TRUE(mixer.playing(voice));
    // The first 40 frames leave 10 of the 50 samples, so index 9 holds the last one and index 10
    // is already silence.
    const auto rest = mixLeft(mixer, 20);
    EXPECT_FLOAT_EQ(rest[9], 0.25f);
    EXPECT_FLOAT_EQ(rest[10], 0.0f);
    EXPECT_FALSE(mixer.playing(voice));
    EXPECT_EQ(mixer.voiceCount(), 0u);
    // A null or empty clip gets 0 instead of a voice, so a real voice number has to be above 0.
    EXPECT_EQ(mixer.play(nullptr, {}), 0);
    EXPECT_EQ(mixer.play(flat(0, 1.0f), {}), 0);
}

TEST(Mixer, PitchLoopsAndHeldVoices) {
    Mixer mixer(100);
    const int fast = mixer.play(flat(50, 0.1f), {1.0f, 2.0f, false});
    const int looped = mixer.play(flat(10, 0.1f), {1.0f, 1.0f, true});
    // At pitch 2 the 50 samples last 25 frames, exactly the length of this mix.
    mixLeft(mixer, 25);
    EXPECT_FALSE(mixer.playing(fast)) << "twice the pitch ends in half the time";
    // A level of 0.1 means the loop sounds alone; with the fast voice still alive it would be 0.2.
    EXPECT_FLOAT_EQ(mixLeft(mixer, 200).back(), 0.1f);
    EXPECT_TRUE(mixer.playing(looped));

    mixer.setHeld(looped, true);
    EXPECT_FLOAT_EQ(mixLeft(mixer, 10).back(), 0.0f);
    EXPECT_TRUE(mixer.playing(looped));
    mixer.setHeld(looped, false);
    // Without the loop at most one pass of 10 samples is left, so the next ten frames are enough
    // to end the voice.
    mixer.setLoop(looped, false);
    mixLeft(mixer, 10);
    EXPECT_FALSE(mixer.playing(looped));
}

TEST(Mixer, PauseMuteMasterVolumeAndClipping) {
    Mixer mixer(100);
    const int a = mixer.play(flat(30, 0.8f), {1.0f, 1.0f, false});
    mixer.play(flat(30, 0.8f), {1.0f, 1.0f, false});
    EXPECT_FLOAT_EQ(mixLeft(mixer, 10).back(), 1.0f) << "two loud voices clip at 1";

    mixer.paused = true;
    // The pause outlasts the 30-sample clips by far, so the voices survive only if no sample is
    // used up meanwhile.
    EXPECT_FLOAT_EQ(mixLeft(mixer, 100).back(), 0.0f);
    EXPECT_TRUE(mixer.playing(a)) << "a paused mix keeps its place";
    mixer.paused = false;

    mixer.masterVolume = 0.25f;
    // The master volume acts on the sum before clipping: 1.6 * 0.25 = 0.4. Clipping first would
    // give 0.25.
    EXPECT_FLOAT_EQ(mixLeft(mixer, 10).back(), 0.4f);
    mixer.muted = true;
    EXPECT_FLOAT_EQ(mixLeft(mixer, 5).back(), 0.0f);
    // The unpaused mixes now add up to 10 + 10 + 5 + 5 = 30 frames, the whole clip, and the muted
    // ones count among them.
    mixLeft(mixer, 5);
    EXPECT_FALSE(mixer.playing(a)) << "a muted mix plays on";
}

TEST(Mixer, OutOfRangeSettingsAreTamed) {
    Mixer mixer(100);
    const int voice = mixer.play(flat(100, 0.5f), {NAN, NAN, false});
    // A volume that is not a number plays as 1, leaving the sample's 0.5 unchanged. Below, 7 is
    // held to 1 and -1 to 0.
    EXPECT_FLOAT_EQ(mixLeft(mixer, 1).front(), 0.5f);
    mixer.setVolume(voice, 7.0f);
    EXPECT_FLOAT_EQ(mixLeft(mixer, 1).front(), 0.5f);
    mixer.setVolume(voice, -1.0f);
    EXPECT_FLOAT_EQ(mixLeft(mixer, 1).front(), 0.0f);
    mixer.setPitch(voice, 0.0f);  // never ends at pitch 0; the floor keeps it moving
    mixer.setVolume(voice, 1.0f);
    // Crossing a 100-sample clip within 100000 frames takes a pitch of roughly 0.001, so a much
    // lower floor would fail here.
    mixer.skip(100000);
    EXPECT_FALSE(mixer.playing(voice));
}

TEST(ClipSynth, EveryClipIsMadeOnceAudibleAndInRange) {
    // The loop below reads the samples directly, so the clips have to be filled before it starts.
    ClipSynth::waitUntilMade();
    for (const char* name : {"crash", "click", "nitro", "engine", "music"}) {
        const ClipRef clip = ClipSynth::get(name);
        ASSERT_TRUE(clip) << name;
        // This compares the shared pointers, not the samples: asking again has to return the same
        // clip object.
        EXPECT_EQ(clip, ClipSynth::get(name)) << name;
        EXPECT_EQ(clip->sampleRate, ClipSynth::kSampleRate);
        float peak = 0.0f;
        for (float s : clip->samples) {
            ASSERT_LE(std::abs(s), 1.0f) << name;
            peak = std::max(peak, std::abs(s));
        }
        // The range check alone would accept a silent clip, so the peak also has to rise above
        // 0.1.
        EXPECT_GT(peak, 0.1f) << name;
    }
    EXPECT_FALSE(ClipSynth::get("horn"));
    EXPECT_DOUBLE_EQ(ClipSynth::music()->seconds(), 16.0);
    // The loops join without a click: the last sample leads into the first.
    for (const ClipRef& loop : {ClipSynth::engine(), ClipSynth::music()}) {
        const auto& s = loop->samples;
        EXPECT_LT(std::abs(s.front() - s.back()), 0.05f) << loop->name;
    }
}

// The clip is handed out before it is made: its voice runs through silence of the clip's length,
// then plays what is made from where it has got to.
TEST(Mixer, AClipStillBeingMadeIsSilenceOfItsLengthUntilItIsReady) {
    Mixer mixer(100);
    auto clip = std::make_shared<AudioClip>();
    clip->sampleRate = 100;
    // The planned length is what gives this voice its duration while the sample list is still
    // empty.
    clip->plannedSamples = 40;
    clip->filled = false;
    const int voice = mixer.play(clip, {1.0f, 1.0f, false});
    ASSERT_GT(voice, 0);
    EXPECT_FLOAT_EQ(mixLeft(mixer, 10).back(), 0.0f);
    EXPECT_TRUE(mixer.playing(voice));
    // The samples go in before the flag is raised, so a clip marked as filled has its data in
    // place.
    clip->samples.assign(40, 0.5f);
    clip->filled = true;
    // Ten of the 40 samples passed in silence, so 30 remain: index 29 is the last one heard and
    // index 30 is silent.
    const std::vector<float> left = mixLeft(mixer, 40);
    EXPECT_FLOAT_EQ(left.front(), 0.5f);
    EXPECT_FLOAT_EQ(left[29], 0.5f);
    EXPECT_FLOAT_EQ(left[30], 0.0f);
    EXPECT_FALSE(mixer.playing(voice));
}

struct AudioSourceTest : test::EngineTest {
    RecordingAudioOutput output{1000};
    void SetUp() override { engine.audio().setOutput(&output); }
    // The output belongs to this fixture and is destroyed before the inherited engine, so it has
    // to be detached first.
    void TearDown() override { engine.audio().setOutput(nullptr); }

    AudioSource& source(bool playOnAwake, ClipRef clip) {
        GameObject& object = engine.world().create("Speaker");
        // The object stays inactive until the fields are set, because activating it is what makes
        // the source act on playOnAwake.
        object.setActive(false);
        auto& s = object.addComponent<AudioSource>();
        s.clip = std::move(clip);
        s.setLoop(true);
        s.playOnAwake = playOnAwake;
        object.setActive(true);
        return s;
    }
};

TEST_F(AudioSourceTest, PlaysOnAwakeAndStopsWhenItsObjectIsHidden) {
    AudioSource& music = source(true, flat(20, 0.5f));
    frames(6);
    EXPECT_TRUE(music.isPlaying());
    EXPECT_FLOAT_EQ(output.peak(), 0.5f);
    music.setVolume(0.5f);
    // Marks the end of the recording so far, so the louder 0.5 from before the volume change stays
    // out of the next peak.
    const size_t heard = output.frames();
    frames(3);
    EXPECT_FLOAT_EQ(output.peak(heard), 0.25f);

    music.gameObject().setActive(false);
    EXPECT_FALSE(music.isPlaying());
    EXPECT_EQ(engine.audio().mixer().voiceCount(), 0u);
    music.play();
    EXPECT_FALSE(music.isPlaying()) << "a hidden source plays nothing";
}

TEST_F(AudioSourceTest, OneShotsPauseAndTheListenerPause) {
    AudioSource& sound = source(false, flat(20, 0.3f));
    sound.playOneShot(flat(10, 0.4f), 0.5f);
    EXPECT_FALSE(sound.isPlaying()) << "a one-shot is not the source's clip";
    EXPECT_EQ(engine.audio().mixer().voiceCount(), 1u);
    frames(2);
    // The clip's 0.4 times the one-shot's own volume of 0.5 gives 0.2.
    EXPECT_FLOAT_EQ(output.peak(), 0.2f);
    frames(10);
    EXPECT_EQ(engine.audio().mixer().voiceCount(), 0u) << "one-shots end by themselves";

    sound.play();
    sound.pause();
    EXPECT_FALSE(sound.isPlaying());
    size_t heard = output.frames();
    frames(3);
    EXPECT_FLOAT_EQ(output.peak(heard), 0.0f);
    sound.unPause();
    EXPECT_TRUE(sound.isPlaying());

    // Unlike the source's own pause, which makes isPlaying false, this one silences the output
    // while the source still counts as playing.
    engine.audio().setPaused(true);
    heard = output.frames();
    frames(3);
    EXPECT_FLOAT_EQ(output.peak(heard), 0.0f);
    EXPECT_TRUE(sound.isPlaying()) << "the listener's pause keeps every source's place";
    // The listener's pause is lifted first, so the silence measured next can only come from the
    // mute.
    engine.audio().setPaused(false);
    sound.setMute(true);
    heard = output.frames();
    frames(3);
    EXPECT_FLOAT_EQ(output.peak(heard), 0.0f);
}

// No output pulls samples here, so the engine itself has to move the voice on as the clock
// advances.
TEST(Audio, WithoutAnOutputSoundsStillEndInRealTime) {
    ManualClock clock;
    MemoryPrefStore store;
    Engine engine(clock, store);
    auto& source = engine.world().create("Speaker").addComponent<AudioSource>();
    source.clip = ClipSynth::click();
    source.play();
    EXPECT_TRUE(source.isPlaying());
    advance(engine, clock, 0.1);
    EXPECT_FALSE(source.isPlaying());
}

}  // namespace
}  // namespace nm
