#pragma once

#include <memory>
#include <string>
#include <vector>

namespace nm {

// A sound held in memory: mono samples between -1 and 1 at a given rate.
struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    std::vector<float> samples;

    double seconds() const {
        return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0.0;
    }
};

using ClipRef = std::shared_ptr<const AudioClip>;

}  // namespace nm
