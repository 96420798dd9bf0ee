#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace nm {

// A sound held in memory: mono samples between -1 and 1 at a given rate. A clip made on another
// thread is shared before its samples exist, with the length it will have: until `filled` is set
// nobody reads the samples, and after it nobody writes them.
struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    std::vector<float> samples;
    size_t plannedSamples = 0;
    std::atomic<bool> filled{true};

    bool ready() const { return filled.load(std::memory_order_acquire); }
    size_t length() const { return ready() ? samples.size() : plannedSamples; }
    double seconds() const {
        return sampleRate > 0 ? static_cast<double>(length()) / sampleRate : 0.0;
    }
};

using ClipRef = std::shared_ptr<const AudioClip>;

}  // namespace nm
