#pragma once

#include <vector>

#include "platform/Audio.h"

namespace nm {

// An output for tests: mixes exactly the frames of the real time it is given and keeps them,
// so a test can listen to what a player would have heard.
class RecordingAudioOutput : public AudioOutput {
  public:
    explicit RecordingAudioOutput(int sampleRate = 8000) : sampleRate_(sampleRate) {}

    int sampleRate() const override { return sampleRate_; }
    void pull(Mixer& mixer, double realSeconds) override;

    // Interleaved stereo frames since the start or the last clear.
    const std::vector<float>& samples() const { return samples_; }
    size_t frames() const { return samples_.size() / 2; }
    // The loudest sample from frame `from` on.
    float peak(size_t from = 0) const;
    void clear() { samples_.clear(); }

  private:
    int sampleRate_;
    double pending_ = 0.0;
    std::vector<float> samples_;
};

}  // namespace nm
