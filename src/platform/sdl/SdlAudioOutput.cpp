/*
 * Opens a stereo float device without a callback and feeds it by queueing. pull measures what is
 * still queued, has the mixer produce the missing frames and queues them, so it must be called
 * often enough to outrun the lead. The destructor closes the device but leaves SDL's audio
 * subsystem running.
 */
#include "platform/sdl/SdlAudioOutput.h"

#ifdef NEARMISS_ALSA
#include <alsa/asoundlib.h>
#endif

namespace nm {
namespace {

#ifdef NEARMISS_ALSA
// ALSA writes each step of a failed device search to stderr; the caller reports the failure in
// one line instead.
void quietAlsa(const char*, int, const char*, int, const char*, ...) {}
#endif

}  // namespace

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::open(std::string& problem) {
#ifdef NEARMISS_ALSA
    snd_lib_error_set_handler(quietAlsa);
#endif
    if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        problem = SDL_GetError();
        return nullptr;
    }
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    SDL_AudioSpec have{};
    // No changes to the format are allowed, so SDL converts if the hardware differs and pull can
    // rely on two floats per frame.
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0) {
        problem = SDL_GetError();
        return nullptr;
    }
    // SDL opens devices paused.
    SDL_PauseAudioDevice(device, 0);
    return std::unique_ptr<SdlAudioOutput>(new SdlAudioOutput(device, have.freq));
}

SdlAudioOutput::~SdlAudioOutput() {
    SDL_CloseAudioDevice(device_);
}

void SdlAudioOutput::pull(Mixer& mixer, double) {
    constexpr Uint32 kFrameBytes = 2 * sizeof(float);
    const Uint32 queued = SDL_GetQueuedAudioSize(device_) / kFrameBytes;
    // At 44100 Hz the lead is 3528 frames; with 2528 queued, 1000 are mixed, which is 2000 floats
    // or 8000 bytes.
    const auto lead = static_cast<Uint32>(kLeadSeconds * rate_);
    if (queued >= lead) return;
    const auto frames = static_cast<int>(lead - queued);
    buffer_.resize(2 * static_cast<size_t>(frames));
    mixer.mix(buffer_.data(), frames);
    SDL_QueueAudio(device_, buffer_.data(), static_cast<Uint32>(frames) * kFrameBytes);
}

double SdlAudioOutput::queuedSeconds() const {
    return SDL_GetQueuedAudioSize(device_) / (2.0 * sizeof(float)) / rate_;
}

void SdlAudioOutput::setSuspended(bool suspended) {
    // Pausing keeps the queue, so pull fills it to the lead at most and then adds nothing until
    // the device resumes.
    SDL_PauseAudioDevice(device_, suspended ? 1 : 0);
}

}  // namespace nm
