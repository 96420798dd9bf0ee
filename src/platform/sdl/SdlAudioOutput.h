#pragma once

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Audio.h"

namespace nm {

// The window's sound: an SDL audio device fed from the main thread. Each frame tops the
// device's queue up to a short lead (so no callback thread touches the mixer); a long frame
// empties the queue and the gap is heard as silence, not as a backlog.
class SdlAudioOutput : public AudioOutput {
  public:
    // Null with the reason in `problem` when no device opens.
    static std::unique_ptr<SdlAudioOutput> open(std::string& problem);
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    int sampleRate() const override { return rate_; }
    void pull(Mixer& mixer, double realSeconds) override;
    // Sound waiting in the device's queue.
    double queuedSeconds() const;
    // The device stops while the app is in the background.
    void setSuspended(bool suspended);

    static constexpr double kLeadSeconds = 0.08;

  private:
    SdlAudioOutput(SDL_AudioDeviceID device, int rate) : device_(device), rate_(rate) {}

    SDL_AudioDeviceID device_;
    int rate_;
    std::vector<float> buffer_;
};

}  // namespace nm
