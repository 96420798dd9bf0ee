#pragma once

#include <vector>

#include "platform/audio/AudioClip.h"

namespace nm {

// What a voice plays with. Volume 0..1; pitch scales speed and frequency together (2 is an
// octave up); a looping voice plays until stopped.
struct VoiceSettings {
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
};

// Mixes the playing voices into stereo frames. Main thread only: the window's audio output pulls
// frames from it once a frame and queues them to the device, so no lock is needed.
class Mixer {
  public:
    explicit Mixer(int sampleRate = 44100) : sampleRate_(sampleRate) {}

    int sampleRate() const { return sampleRate_; }
    // Voices keep their place in their clips; only the output rate changes. Rates of 0 or less
    // are refused.
    void setSampleRate(int rate) {
        if (rate > 0) sampleRate_ = rate;
    }

    // Returns the voice's id (above 0), or 0 when the clip is null or empty.
    int play(const ClipRef& clip, VoiceSettings settings);
    void stop(int voice);
    void stopAll();
    // False for a voice that ended, was stopped or never was.
    bool playing(int voice) const;
    // A held voice keeps its place and makes no sound until let go.
    void setHeld(int voice, bool held);
    void setVolume(int voice, float volume);
    void setPitch(int voice, float pitch);
    void setLoop(int voice, bool loop);
    size_t voiceCount() const { return voices_.size(); }

    // The whole mix: global pause (silence, voices keep their place), mute (silence, voices play
    // on) and the master volume.
    bool paused = false;
    bool muted = false;
    float masterVolume = 1.0f;

    // Writes `frames` interleaved stereo frames (left, right) and moves the voices on.
    void mix(float* out, int frames);
    // Moves the voices on by `frames` without making sound (an output that plays nothing).
    void skip(int frames);

  private:
    struct Voice {
        int id;
        ClipRef clip;
        VoiceSettings settings;
        double position = 0.0;  // in the clip's samples
        bool held = false;
    };

    Voice* find(int voice);
    const Voice* find(int voice) const;
    // Moves one voice on by `frames` of output; false when it has ended.
    bool advance(Voice& voice, int frames, float* out, float gain);

    int sampleRate_;
    int nextId_ = 1;
    std::vector<Voice> voices_;
};

}  // namespace nm
