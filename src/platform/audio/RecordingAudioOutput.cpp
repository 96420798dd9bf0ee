/*
 * Turns elapsed real time into whole stereo frames, has the mixer write them onto the end of one
 * growing buffer, and searches that buffer for its loudest sample.
 */
#include "platform/audio/RecordingAudioOutput.h"

#include <algorithm>
#include <cmath>

namespace nm {

void RecordingAudioOutput::pull(Mixer& mixer, double realSeconds) {
    pending_ += realSeconds * sampleRate_;
    const auto frames = static_cast<int>(std::floor(pending_));
    // The fraction carries over to the next pull, so short steps lose no time: 100.75 frames due
    // gives 100 now and keeps 0.75.
    pending_ -= frames;
    if (frames <= 0) return;
    const size_t at = samples_.size();
    samples_.resize(at + 2 * static_cast<size_t>(frames));
    mixer.mix(samples_.data() + at, frames);
}

float RecordingAudioOutput::peak(size_t from) const {
    float loudest = 0.0f;
    for (size_t i = 2 * from; i < samples_.size(); ++i) {
        loudest = std::max(loudest, std::abs(samples_[i]));
    }
    return loudest;
}

}  // namespace nm
