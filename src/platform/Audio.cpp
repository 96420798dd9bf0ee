/*
 * Moves the mixer's voices on by real time, through the output if there is one and otherwise by
 * skipping frames.
 */
#include "platform/Audio.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"

namespace nm {

void Audio::setOutput(AudioOutput* output) {
    output_ = output;
    if (output_) mixer_.setSampleRate(output_->sampleRate());
}

void Audio::setVolume(float volume) {
    // A volume that is NaN or infinite leaves the old one in place, since clamp would let NaN
    // through.
    if (std::isfinite(volume)) mixer_.masterVolume = std::clamp(volume, 0.0f, 1.0f);
}

void Audio::pump(double realSeconds) {
    // Written as a negation so that NaN is turned away too.
    if (!(realSeconds > 0.0)) return;
    if (output_) {
        output_->pull(mixer_, realSeconds);
        return;
    }
    // Whole frames only; the remainder waits for the next call.
    pendingFrames_ += realSeconds * mixer_.sampleRate();
    const double whole = std::floor(pendingFrames_);
    pendingFrames_ -= whole;
    mixer_.skip(static_cast<int>(std::min(whole, 1e9)));
}

Audio& Audio::current() {
    return Engine::current().audio();
}

}  // namespace nm
