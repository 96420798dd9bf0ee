#include "platform/audio/ClipSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <numbers>
#include <stop_token>
#include <thread>
#include <vector>

#include "platform/services/CrashHandler.h"

namespace nm {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// A fixed-seed noise source, so every run makes the same clips.
class Noise {
  public:
    float next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_) / 2147483648.0f - 1.0f;
    }

  private:
    uint32_t state_ = 0x9e3779b9u;
};

// Empty when asked to stop on the way (the process is quitting).
std::vector<float> synthesize(double seconds, const std::function<float(double t)>& wave,
                              const std::stop_token& stop) {
    const auto count = static_cast<size_t>(seconds * ClipSynth::kSampleRate);
    std::vector<float> samples(count);
    for (size_t i = 0; i < count; ++i) {
        if (i % 4096 == 0 && stop.stop_requested()) return {};
        const double t = static_cast<double>(i) / ClipSynth::kSampleRate;
        samples[i] = std::clamp(wave(t), -1.0f, 1.0f);
    }
    return samples;
}

float sine(double frequency, double t) {
    return static_cast<float>(std::sin(kTwoPi * frequency * t));
}

float triangle(double frequency, double t) {
    const double phase = frequency * t - std::floor(frequency * t);
    return static_cast<float>(4.0 * std::abs(phase - 0.5) - 1.0);
}

// A note of the tune: attack 5 ms, then an exponential decay.
float pluck(double frequency, double t, double decay) {
    if (t < 0.0) return 0.0f;
    const double attack = std::min(1.0, t / 0.005);
    return static_cast<float>(attack * std::exp(-t * decay)) * triangle(frequency, t);
}

double noteFrequency(int semitonesFromA4) {
    return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0);
}

std::vector<float> makeCrash(double seconds, const std::stop_token& stop) {
    Noise noise;
    float low = 0.0f;
    return synthesize(
        seconds,
        [noise, low](double t) mutable {
            // Noise through a one-pole low-pass that closes as the sound dies away.
            const float k = static_cast<float>(0.5 * std::exp(-t * 3.0) + 0.05);
            low += k * (noise.next() - low);
            const float body = low * static_cast<float>(std::exp(-t * 5.0));
            const float thud = sine(70.0 - 40.0 * t, t) * static_cast<float>(std::exp(-t * 9.0));
            return 0.9f * body + 0.7f * thud;
        },
        stop);
}

std::vector<float> makeClick(double seconds, const std::stop_token& stop) {
    return synthesize(
        seconds,
        [](double t) { return 0.6f * sine(1800.0, t) * static_cast<float>(std::exp(-t * 120.0)); },
        stop);
}

std::vector<float> makeNitro(double seconds, const std::stop_token& stop) {
    Noise noise;
    float band = 0.0f;
    return synthesize(
        seconds,
        [noise, band](double t) mutable {
            const double rise = std::min(1.0, t / 0.25) * std::exp(-std::max(0.0, t - 0.7) * 6.0);
            const float k = static_cast<float>(0.08 + 0.3 * t);
            band += k * (noise.next() - band);
            const float tone = sine(220.0 + 380.0 * t, t);
            return static_cast<float>(rise) * (0.8f * band + 0.25f * tone);
        },
        stop);
}

// One second holds whole cycles of every part, so the clip loops without a click.
std::vector<float> makeEngine(double seconds, const std::stop_token& stop) {
    return synthesize(
        seconds,
        [](double t) {
            const float wobble = 0.85f + 0.15f * sine(6.0, t);
            const float tone = 0.5f * sine(55.0, t) + 0.3f * sine(110.0, t) +
                               0.15f * sine(165.0, t) + 0.1f * triangle(220.0, t);
            return 0.7f * wobble * tone;
        },
        stop);
}

// Eight bars at 120 beats a minute over A minor, F, C and G: bass, arpeggio and a soft beat.
std::vector<float> makeMusic(double seconds, const std::stop_token& stop) {
    constexpr double kBeat = 0.5;
    constexpr double kBar = 4 * kBeat;
    const int kBars = static_cast<int>(std::lround(seconds / kBar));
    // Chord roots in semitones from A4, and the chord's third and fifth above the root.
    constexpr int kRoots[4] = {0, -4, 3, -2};
    constexpr int kThirds[4] = {3, 4, 4, 4};
    Noise noise;
    return synthesize(
        seconds,
        [=](double t) mutable {
            const int bar = static_cast<int>(t / kBar) % kBars;
            const int chord = bar % 4;
            const double inBar = t - std::floor(t / kBar) * kBar;
            const int root = kRoots[chord];

            const double eighth = kBeat / 2;
            const int step = static_cast<int>(inBar / eighth);
            const double inStep = inBar - step * eighth;
            const int pattern[8] = {0, 12, 7, 12, kThirds[chord], 12, 7, 19};
            const float arpeggio = pluck(noteFrequency(root + pattern[step]), inStep, 9.0);

            const int beat = static_cast<int>(inBar / kBeat);
            const double inBeat = inBar - beat * kBeat;
            const float bass = pluck(noteFrequency(root - 24), inBeat, 3.0);
            const float kick = (beat % 2 == 0)
                                   ? sine(60.0 * std::exp(-inBeat * 8.0) + 40.0, inBeat) *
                                         static_cast<float>(std::exp(-inBeat * 14.0))
                                   : 0.0f;
            const float hat = noise.next() * static_cast<float>(std::exp(-inStep * 60.0));
            // Both ends meet at silence, so the loop joins without a click.
            const double edges = std::min({1.0, t / 0.005, (kBars * kBar - t) / 0.01});
            return static_cast<float>(edges) *
                   (0.28f * arpeggio + 0.35f * bass + 0.45f * kick + 0.05f * hat);
        },
        stop);
}

using Maker = std::vector<float> (*)(double seconds, const std::stop_token& stop);

struct MadeClip {
    MadeClip(const char* name, double seconds, Maker maker) : seconds(seconds), make(maker) {
        clip = std::make_shared<AudioClip>();
        clip->name = name;
        clip->sampleRate = ClipSynth::kSampleRate;
        clip->plannedSamples = static_cast<size_t>(seconds * ClipSynth::kSampleRate);
        clip->filled = false;
    }
    std::shared_ptr<AudioClip> clip;
    double seconds;
    Maker make;
};

// The clips exist (empty, not yet ready) from the first call on; one worker fills them in the
// order a player first hears them. The worker is the last member: at exit it stops and is joined
// before the clips go.
struct Workshop {
    // The engine loop holds whole cycles of every part in its one second; the music is eight
    // bars at 120 beats a minute.
    std::vector<MadeClip> clips{{"click", 0.05, makeClick},
                                {"music", 16.0, makeMusic},
                                {"engine", 1.0, makeEngine},
                                {"crash", 0.9, makeCrash},
                                {"nitro", 1.2, makeNitro}};
    std::jthread worker{[this](const std::stop_token& stop) {
        CrashHandler::prepareThread();
        for (MadeClip& made : clips) {
            std::vector<float> samples = made.make(made.seconds, stop);
            if (stop.stop_requested()) return;
            made.clip->samples = std::move(samples);
            made.clip->filled.store(true, std::memory_order_release);
            made.clip->filled.notify_all();
        }
    }};

    ClipRef named(std::string_view name) const {
        for (const MadeClip& made : clips) {
            if (made.clip->name == name) return made.clip;
        }
        return nullptr;
    }
};

Workshop& workshop() {
    static Workshop instance;
    return instance;
}

}  // namespace

void ClipSynth::startMaking() {
    workshop();
}

void ClipSynth::waitUntilMade() {
    for (const MadeClip& made : workshop().clips) made.clip->filled.wait(false);
}

ClipRef ClipSynth::crash() {
    return workshop().named("crash");
}
ClipRef ClipSynth::click() {
    return workshop().named("click");
}
ClipRef ClipSynth::nitro() {
    return workshop().named("nitro");
}
ClipRef ClipSynth::engine() {
    return workshop().named("engine");
}
ClipRef ClipSynth::music() {
    return workshop().named("music");
}

ClipRef ClipSynth::get(std::string_view name) {
    if (name == "crash") return crash();
    if (name == "click") return click();
    if (name == "nitro") return nitro();
    if (name == "engine") return engine();
    if (name == "music") return music();
    return nullptr;
}

}  // namespace nm
