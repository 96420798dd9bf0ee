/*
 * Opens SDL for a window or an offscreen surface, then carries events and frames between it and
 * the engine. open() builds everything in stages and hooks render() into the engine; a stage that
 * fails drops the half-built object, and the destructor undoes just what was reached. pollEvents()
 * passes SDL's events to the pump, whose hooks mostly change the device facts, and then
 * refreshFacts() makes the window follow those facts and writes the measured size back. The
 * applied_ copy tells a new wish from one already carried out. render() reads the same facts to
 * draw, capture and present.
 */
#include "platform/sdl/SdlFrontEnd.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/sdl/NativeWindowSize.h"
#include "platform/sdl/PngWriter.h"
#include "platform/sdl/RendererPrimer.h"
#include "platform/sdl/WindowIconPixels.h"

namespace nm {

// The hooks keep a pointer to this object, so it must stay at one address for its whole life;
// open() puts it on the heap for that.
SdlFrontEnd::SdlFrontEnd(Engine& engine, FrontEndSettings settings)
    : engine_(engine),
      settings_(std::move(settings)),
      pump_(engine,
            {[this] { toggleFullscreen(); }, [this](bool focused) { focusChanged(focused); },
             [this](bool background) { backgroundChanged(background); },
             [this] {
                 // Empty until open() has a renderer, while the pump exists from construction.
                 if (frame_) frame_->redrawAll();
             },
             [this](int width, int height) { windowResized(width, height); }}) {}

// Returns null with the reason in problem when fonts, window, surface or renderer can't be had.
// Missing sound or gamepads only log a warning.
std::unique_ptr<SdlFrontEnd> SdlFrontEnd::open(Engine& engine, const FrontEndSettings& settings,
                                               std::string& problem) {
    std::unique_ptr<SdlFrontEnd> fe(new SdlFrontEnd(engine, settings));
    if (TTF_Init() != 0) {
        problem = std::string("fonts unavailable: ") + TTF_GetError();
        return nullptr;
    }
    // Set as soon as the fonts are up, so that an early return below still shuts them down through
    // the destructor.
    fe->ttf_ = true;
    const bool opened = settings.kind == FrontEndSettings::Kind::Window
                            ? fe->openWindow(problem)
                            : fe->openOffscreen(problem);
    if (!opened) return nullptr;
    fe->frame_ = std::make_unique<FrameRenderer>(fe->renderer_, fe->surface_);
    if (fe->window_) {
        // The driver's first-use costs are paid before the first frame rather than in it.
        RendererPrimer::prime(fe->renderer_);
        SDL_RenderPresent(fe->renderer_);
    }
    // Measures the real output before the first frame, and also carries out a fullscreen wish
    // already in the facts, since the window is created windowed.
    fe->refreshFacts();
    // The engine holds a bare pointer, which doesn't keep the front end alive; the destructor
    // takes the callback away again.
    SdlFrontEnd* self = fe.get();
    engine.render = [self] { self->render(); };
    return fe;
}

namespace {

// The desktop entry's name: window managers and docks match the window to it by its class
// (X11) or app id (Wayland). A class the player set in the environment wins.
constexpr const char* kAppId = "com.nearmiss.game";

// Failure leaves the window with its default icon and is only logged.
void setIcon(SDL_Window* window) {
    // SDL only reads the pixels (the window keeps its own copy).
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<unsigned char*>(kWindowIconPixels), kWindowIconWidth, kWindowIconHeight, 32,
        kWindowIconWidth * 4, SDL_PIXELFORMAT_RGBA32);
    if (!icon) {
        Debug::warning(std::string("No window icon: ") + SDL_GetError());
        return;
    }
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}

}  // namespace

bool SdlFrontEnd::openWindow(std::string& problem) {
    // Both variables have to be in place before the video subsystem starts, because SDL reads them
    // while starting its video driver.
    setenv("SDL_VIDEO_X11_WMCLASS", kAppId, 0);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", kAppId, 0);
    SDL_SetHint(SDL_HINT_APP_NAME, settings_.title.c_str());
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        problem = std::string("no display: ") + SDL_GetError();
        return false;
    }
    // Tells the destructor that the video and event subsystems are ours to quit, even if the
    // window below fails.
    video_ = true;
    window_ = SDL_CreateWindow(settings_.title.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, settings_.width, settings_.height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        problem = std::string("no window: ") + SDL_GetError();
        return false;
    }
    SDL_SetWindowMinimumSize(window_, 320, 240);
    setIcon(window_);
    // Without a controller layer the game still plays with the keyboard and mouse.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
        gamepads_ = true;
    } else {
        Debug::warning(std::string("No gamepads: ") + SDL_GetError());
    }
    // A software renderer's frame goes to the window as it is: SDL's default would copy it into
    // an OpenGL texture and draw that, which under a software OpenGL costs more than the frame.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    const bool vsync = engine_.device().facts().display.vsync;
    const Uint32 flags = vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | flags);
    // Without a GPU the software renderer draws the same frames.
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | flags);
    if (!renderer_) {
        problem = std::string("no renderer: ") + SDL_GetError();
        return false;
    }
    // Records how the window was really created: windowed, at the settings' size, with the vsync
    // just passed to the renderer. If the facts ask for something else, the first applyDisplay()
    // sees the difference and acts on it.
    applied_ = engine_.device().facts().display;
    applied_.windowWidth = settings_.width;
    applied_.windowHeight = settings_.height;
    applied_.fullscreen = false;
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    rendererName_ = info.name ? info.name : "unknown";

    std::string audioProblem;
    audio_ = SdlAudioOutput::open(audioProblem);
    if (audio_) {
        engine_.audio().setOutput(audio_.get());
    } else {
        Debug::warning("No sound: " + audioProblem);
    }
    return true;
}

bool SdlFrontEnd::openOffscreen(std::string& problem) {
    // The surface is the renderer's target and holds the finished pixels, so it has to outlive the
    // renderer.
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, settings_.width, settings_.height, 32,
                                              SDL_PIXELFORMAT_RGB888);
    if (!surface_) {
        problem = std::string("no offscreen surface: ") + SDL_GetError();
        return false;
    }
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        problem = std::string("no software renderer: ") + SDL_GetError();
        return false;
    }
    rendererName_ = "software";
    return true;
}

// Takes things down in reverse order of dependence: users of the renderer, the renderer, its
// surface or window, then the subsystems. It also runs for an object whose opening failed halfway,
// hence the test before each step.
SdlFrontEnd::~SdlFrontEnd() {
    // Detached before it is freed, so the engine keeps no dangling pointer. An output that someone
    // else has set since then is left in place.
    if (engine_.audio().output() == audio_.get()) engine_.audio().setOutput(nullptr);
    audio_.reset();
    // open() sets the callback only once frame_ exists, so without a frame there is nothing of
    // ours to remove.
    if (frame_) engine_.render = nullptr;
    frame_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    if (window_) SDL_DestroyWindow(window_);
    if (gamepads_) {
        // The pump is a member and is destroyed after this body, too late for the controllers,
        // which must be closed while their subsystem still runs.
        pump_.closeGamepads();
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
    if (video_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    if (ttf_) TTF_Quit();
}

std::string SdlFrontEnd::description() const {
    const DeviceFacts& facts = engine_.device().facts();
    std::string size =
        std::to_string(facts.screenWidth) + " x " + std::to_string(facts.screenHeight);
    if (!window_) return "offscreen frame " + size + ", " + rendererName_ + " renderer";
    const char* driver = SDL_GetCurrentVideoDriver();
    return "window " + size + ", " + (driver ? driver : "unknown") + " video, " + rendererName_ +
           " renderer";
}

// Compares the wish with applied_ and calls SDL only for what differs, so running it on each poll
// costs almost nothing.
void SdlFrontEnd::applyDisplay() {
    const DeviceFacts::Display& want = engine_.device().facts().display;
    if (want.fullscreen != applied_.fullscreen) {
        SDL_SetWindowFullscreen(window_, want.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        applied_.fullscreen = want.fullscreen;
        // Starts the wait for checkFullscreenHonoured(); 0 means that no check is due, as after
        // leaving fullscreen.
        fullscreenAskedAt_ = want.fullscreen ? SDL_GetTicks64() : 0;
    }
    // A size chosen during fullscreen waits here: applied_ keeps the old size, so the difference
    // is still found once fullscreen is off.
    if (!want.fullscreen &&
        (want.windowWidth != applied_.windowWidth || want.windowHeight != applied_.windowHeight)) {
        SDL_SetWindowSize(window_, want.windowWidth, want.windowHeight);
        applied_.windowWidth = want.windowWidth;
        applied_.windowHeight = want.windowHeight;
    }
    if (want.vsync != applied_.vsync) {
        SDL_RenderSetVSync(renderer_, want.vsync ? 1 : 0);
        applied_.vsync = want.vsync;
    }
}

// Asked at tick 2000, the check does nothing until tick 2500, which gives the window manager time
// to act. It then runs once for that request.
void SdlFrontEnd::checkFullscreenHonoured() {
    if (fullscreenAskedAt_ == 0 || SDL_GetTicks64() - fullscreenAskedAt_ < kFullscreenGraceMs) {
        return;
    }
    fullscreenAskedAt_ = 0;
    const std::optional<NativeWindowSize::Size> real = NativeWindowSize::of(window_);
    NativeWindowSize::Size believed;
    SDL_GetWindowSize(window_, &believed.width, &believed.height);
    // With no native size to compare, or when both sizes agree, SDL's view of the window stands.
    if (!real || *real == believed) return;
    // Nobody made the window fullscreen (there is no window manager): SDL is told the size the
    // window really has, so that the frame is laid out for what the player sees.
    Debug::warning("Fullscreen is not available here: the window stays as it is");
    SDL_SetWindowFullscreen(window_, 0);
    SDL_SetWindowSize(window_, real->width, real->height);
    // Both copies are cleared together. If the wish stayed true, the next applyDisplay() would ask
    // for fullscreen again and the cycle would repeat.
    engine_.device().facts().display.fullscreen = applied_.fullscreen = false;
}

// Takes over a size that came from outside. Wish and applied_ get the same numbers, so
// applyDisplay() finds no difference and doesn't resize the window against the player's drag.
void SdlFrontEnd::windowResized(int width, int height) {
    DeviceFacts::Display& display = engine_.device().facts().display;
    // The fullscreen size is not stored, so the windowed size is still known on the way back.
    if (display.fullscreen) return;
    display.windowWidth = applied_.windowWidth = width;
    display.windowHeight = applied_.windowHeight = height;
    display.sizeForThisRun = false;
}

// The window is changed first and measured afterwards, so the facts describe the result. Offscreen
// only the size is refreshed.
void SdlFrontEnd::refreshFacts() {
    DeviceFacts& facts = engine_.device().facts();
    if (window_) {
        applyDisplay();
        checkFullscreenHonoured();
    }
    // The settings' size stands in if SDL can't report the output size.
    int w = settings_.width, h = settings_.height;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    facts.screenWidth = w;
    facts.screenHeight = h;
    if (!window_) return;
    int pw = w, ph = h;
    SDL_GetWindowSize(window_, &pw, &ph);
    // An output 2560 pixels wide in a window of 1280 points gives a density of 2 and, below, 320
    // dpi. A zero window size falls back to 1 instead of dividing by it.
    const Vec2 density{pw > 0 ? static_cast<float>(w) / pw : 1.0f,
                       ph > 0 ? static_cast<float>(h) / ph : 1.0f};
    pump_.setPixelsPerPoint(density);
    // One density-independent unit per point, as a phone counts at 160 dpi.
    facts.dpi = 160.0f * density.x;

    // neverSleeps_ starts at -1, which matches neither 0 nor 1, so the first call always sets the
    // screen saver; later calls act only on a change.
    const int neverSleeps = facts.screenNeverSleeps ? 1 : 0;
    if (neverSleeps != neverSleeps_) {
        if (neverSleeps) {
            SDL_DisableScreenSaver();
        } else {
            SDL_EnableScreenSaver();
        }
        neverSleeps_ = neverSleeps;
    }
}

// The touches start their new frame before events arrive, so this poll's touches belong to it.
// That happens offscreen too, where there are no events to read.
void SdlFrontEnd::pollEvents() {
    engine_.touches().beginFrame();
    if (!window_) return;
    SDL_Event event;
    while (SDL_PollEvent(&event)) pump_.handle(event);
    // Comes after the events, so a fullscreen toggle or resize among them takes effect before the
    // next frame is drawn.
    refreshFacts();
}

// Only the wish is flipped here; the refreshFacts() at the end of the poll changes the window.
void SdlFrontEnd::toggleFullscreen() {
    DeviceFacts::Display& display = engine_.device().facts().display;
    display.fullscreen = !display.fullscreen;
}

// The engine hears of the change first, and the sound then follows the engine's own answer rather
// than the argument, so this and backgroundChanged() apply one rule.
void SdlFrontEnd::focusChanged(bool focused) {
    engine_.sendFocus(focused);
    if (audio_) audio_->setSuspended(!engine_.focused());
}

void SdlFrontEnd::backgroundChanged(bool background) {
    if (background) {
        engine_.sendBackground();
    } else {
        engine_.sendForeground();
    }
    if (audio_) audio_->setSuspended(!engine_.focused());
}

// Only one capture can wait: a second request before the next render() replaces the first. The
// problem text is cleared so that it tells of this capture alone.
void SdlFrontEnd::captureNextFrame(std::filesystem::path file) {
    capture_ = std::move(file);
    captureProblem_.clear();
}

// Offscreen without a capture there is nobody to see a frame, so nothing is drawn.
void SdlFrontEnd::render() {
    if (!window_ && !capture_) return;
    const DeviceFacts& facts = engine_.device().facts();
    const Vec2 screen{static_cast<float>(facts.screenWidth),
                      static_cast<float>(facts.screenHeight)};
    // While warmUp() returns false this frame is skipped, neither drawn nor presented. A capture
    // doesn't wait for it.
    if (window_ && !capture_ && !frame_->warmUp(engine_, screen)) return;
    ScreenChanges::Redraw drawn;
    // A capture needs the complete picture, so it draws everything instead of only what changed.
    if (capture_) {
        frame_->draw(engine_, screen);
    } else {
        drawn = frame_->drawChanges(engine_, screen);
        // A still screen is drawn once: the window keeps showing it until something changes.
        if (drawn.kind == ScreenChanges::Kind::Nothing) return;
    }
    // The pixels are read before presenting, since SDL doesn't promise the back buffer's content
    // afterwards.
    if (capture_) {
        captureProblem_ = PngWriter::write(renderer_, *capture_);
        if (!captureProblem_.empty()) {
            Debug::error("Screenshot " + capture_->string() + " not written: " + captureProblem_);
        }
        // Cleared even when writing failed, so one request makes one attempt.
        capture_.reset();
    }
    if (!window_) return;
    // Times the handover alone, without the drawing or writing a capture; with vsync it can
    // include the wait for the display.
    const auto before = std::chrono::steady_clock::now();
    if (drawn.kind == ScreenChanges::Kind::Part) {
        // Only a software renderer draws a part, straight into the window's surface: only that
        // part goes to the screen.
        SDL_RenderFlush(renderer_);
        // The flush above matters: SDL queues drawing commands, and the surface lacks them until
        // they have run.
        SDL_UpdateWindowSurfaceRects(window_, &drawn.part, 1);
    } else {
        SDL_RenderPresent(renderer_);
    }
    if (FrameTimeRecorder* times = engine_.frameTimes()) {
        times->add(
            FramePhase::Present,
            std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count());
    }
}

std::unique_ptr<FrontEnd> openSdlFrontEnd(Engine& engine, const FrontEndSettings& settings,
                                          std::string& problem) {
    return SdlFrontEnd::open(engine, settings, problem);
}

}  // namespace nm
