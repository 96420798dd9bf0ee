#pragma once

#include <string_view>

#include "platform/audio/AudioClip.h"

namespace nm {

// The game's sounds, made in code so the build ships no audio files. Each clip is made once per
// process and shared; the same name always gives the same samples.
//   "crash"  a short burst of noise with a falling thud
//   "click"  a soft tick for buttons
//   "nitro"  a rising whoosh
//   "engine" a loopable hum; its pitch is meant to follow the car's speed
//   "music"  a loopable eight-bar tune
class ClipSynth {
  public:
    static constexpr int kSampleRate = 44100;

    // Null for a name that is not one of the above.
    static ClipRef get(std::string_view name);

    static ClipRef crash();
    static ClipRef click();
    static ClipRef nitro();
    static ClipRef engine();
    static ClipRef music();
};

}  // namespace nm
