#pragma once

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/Device.h"
#include "platform/FrontEnd.h"
#include "platform/sdl/FrameRenderer.h"
#include "platform/sdl/SdlAudioOutput.h"
#include "platform/sdl/SdlEventPump.h"
#include "platform/sdl/SdlFrontEndFactory.h"

namespace nm {

// The front end on SDL2. A window: resizable and high-density aware, F11 for fullscreen, vsync
// and screen sleep from the device facts, sound through the audio device (silent, with a log
// line, when there is none). Offscreen: a software renderer on a surface of its own, which
// needs no display and draws only the frames that are captured.
class SdlFrontEnd : public FrontEnd {
  public:
    static std::unique_ptr<SdlFrontEnd> open(Engine& engine, const FrontEndSettings& settings,
                                             std::string& problem);
    ~SdlFrontEnd() override;
    SdlFrontEnd(const SdlFrontEnd&) = delete;
    SdlFrontEnd& operator=(const SdlFrontEnd&) = delete;

    std::string description() const override;
    void pollEvents() override;
    void captureNextFrame(std::filesystem::path file) override;
    std::string captureProblem() const override { return captureProblem_; }

    // The engine's render step.
    void render();
    SDL_Renderer* renderer() const { return renderer_; }

  private:
    SdlFrontEnd(Engine& engine, FrontEndSettings settings);
    bool openWindow(std::string& problem);
    bool openOffscreen(std::string& problem);
    void refreshFacts();
    void toggleFullscreen();
    // Makes the window what the device facts ask for: fullscreen, size, vsync.
    void applyDisplay();
    void windowResized(int width, int height);
    // Some time after going fullscreen: leaves it again if the window never grew.
    void checkFullscreenHonoured();
    static constexpr Uint64 kFullscreenGraceMs = 500;
    void focusChanged(bool focused);
    void backgroundChanged(bool background);

    Engine& engine_;
    FrontEndSettings settings_;
    bool ttf_ = false;
    bool video_ = false;
    bool gamepads_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::string rendererName_;
    std::unique_ptr<FrameRenderer> frame_;
    std::unique_ptr<SdlAudioOutput> audio_;
    SdlEventPump pump_;
    // The display choices the window was last given.
    DeviceFacts::Display applied_;
    Uint64 fullscreenAskedAt_ = 0;
    int neverSleeps_ = -1;
    std::optional<std::filesystem::path> capture_;
    std::string captureProblem_;
};

}  // namespace nm
