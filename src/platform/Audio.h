#pragma once

#include "platform/audio/Mixer.h"

namespace nm {

// Where mixed sound goes: the window's audio device, or nowhere.
class AudioOutput {
  public:
    virtual ~AudioOutput() = default;
    virtual int sampleRate() const = 0;
    // Called once a frame with the real time since the last call; takes what the device needs
    // from the mixer (an output that plays nothing just moves the voices on).
    virtual void pull(Mixer& mixer, double realSeconds) = 0;
};

// The engine's audio: the voices of every AudioSource, the global pause and volume, and the
// output the front end chose. Without an output the voices still move on in real time, so
// sounds end and `isPlaying` tells the truth in tests and the simulator.
class Audio {
  public:
    Audio() = default;
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    Mixer& mixer() { return mixer_; }

    // The output must outlive its use here; null goes back to none. The mixer takes the
    // output's rate.
    void setOutput(AudioOutput* output);
    AudioOutput* output() const { return output_; }

    // The listener's pause: every source falls silent and keeps its place.
    bool paused() const { return mixer_.paused; }
    void setPaused(bool paused) { mixer_.paused = paused; }
    float volume() const { return mixer_.masterVolume; }
    void setVolume(float volume);
    bool muted() const { return mixer_.muted; }
    void setMuted(bool muted) { mixer_.muted = muted; }

    // The frame loop's audio step.
    void pump(double realSeconds);

    // The current engine's audio, as game code reaches it (AudioListener.pause and volume).
    static Audio& current();

  private:
    Mixer mixer_;
    AudioOutput* output_ = nullptr;
    double pendingFrames_ = 0.0;
};

}  // namespace nm
