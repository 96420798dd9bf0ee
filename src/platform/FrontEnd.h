#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace nm {

class Engine;

// How the app wants to be shown: in a window, or drawn offscreen for screenshots only.
struct FrontEndSettings {
    enum class Kind { Window, Offscreen };
    Kind kind = Kind::Window;
    int width = 1280;
    int height = 720;
    std::string title = "Near Miss";
};

// The app's way to the player: a window with its input and sound, or an offscreen frame. It
// keeps the engine's device facts (screen size, dpi) up to date and installs the engine's render
// and audio output for as long as it lives.
class FrontEnd {
  public:
    virtual ~FrontEnd() = default;

    // One line saying what was opened ("window 1280 x 720, x11, software renderer").
    virtual std::string description() const = 0;
    // Takes the window's events since the last call: touches, keys, focus, resizes, close.
    virtual void pollEvents() = 0;
    // Writes the next frame the engine renders to a PNG file. An offscreen front end draws only
    // such frames.
    virtual void captureNextFrame(std::filesystem::path file) = 0;
    // Empty while the last capture went well or none is done yet; else what went wrong.
    virtual std::string captureProblem() const = 0;
};

// Opens a front end for the engine, or returns null and says why in `problem`.
using FrontEndFactory = std::function<std::unique_ptr<FrontEnd>(
    Engine& engine, const FrontEndSettings& settings, std::string& problem)>;

}  // namespace nm
