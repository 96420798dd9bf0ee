#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace nm {

// Facts about the device the game asks for. The app reads them from the system; tests and the
// simulator set them.
struct DeviceFacts {
    int systemMemoryMB = 4096;
    bool internetReachable = true;
    int screenWidth = 1920;
    int screenHeight = 1080;
    float dpi = 160.0f;
    std::string appIdentifier = "com.nearmiss.game";
    int targetFrameRate = 60;
    int vSyncCount = 0;
    int qualityLevel = 2;
    bool screenNeverSleeps = false;

    // A desktop window, as the player wants it: the front end follows these and writes them
    // back when the player changes them at the window itself (F11, dragging its edge).
    // Presenting in step with the display is the player's choice there; vSyncCount is a phone's.
    struct Display {
        bool fullscreen = false;
        bool vsync = true;
        int windowWidth = 1280;
        int windowHeight = 720;
        // The command line chose the size for this run: the stored one is neither used nor
        // overwritten.
        bool sizeForThisRun = false;
        friend bool operator==(const Display&, const Display&) = default;
    };
    Display display;
};

class Device {
  public:
    using LinkOpener = std::function<bool(const std::string& url)>;

    Device();

    DeviceFacts& facts() { return facts_; }
    const DeviceFacts& facts() const { return facts_; }

    // Opens an http or https address in the system's browser, never through a shell. Other
    // schemes and malformed addresses are refused with a log line.
    bool openURL(std::string_view url);
    void setLinkOpener(LinkOpener opener) { opener_ = std::move(opener); }
    static bool isOpenableUrl(std::string_view url);

    // The facts of the current engine's device, as game code reads them.
    static DeviceFacts& current();

  private:
    DeviceFacts facts_;
    LinkOpener opener_;
};

// Reads total memory from the system (for the app; tests keep the default facts).
int readSystemMemoryMB();

}  // namespace nm
