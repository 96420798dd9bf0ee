#pragma once

#include <string_view>

#include "platform/audio/AudioClip.h"

namespace nm {

// The game's sounds, made in code so the build ships no audio files. Each clip is made once per
// process, on a worker thread so that no frame waits for it, and shared; the same name always
// gives the same samples. A clip handed out before it is made plays silence until it is ready.
//   "crash"  a short burst of noise with a falling thud
//   "click"  a soft tick for buttons
//   "nitro"  a rising whoosh
//   "engine" a loopable hum; its pitch is meant to follow the car's speed
//   "music"  a loopable eight-bar tune
class ClipSynth {
  public:
    static constexpr int kSampleRate = 44100;

    // Starts making the clips (the first look-up does too); the splash calls it so that they are
    // ready long before the menu's music starts.
    static void startMaking();
    // For tests and tools that read the samples themselves.
    static void waitUntilMade();

    // Null for a name that is not one of the above.
    static ClipRef get(std::string_view name);

    static ClipRef crash();
    static ClipRef click();
    static ClipRef nitro();
    static ClipRef engine();
    static ClipRef music();
};

}  // namespace nm
