#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/sdl/KeyMap.h"
#include "platform/sdl/SdlEventPump.h"
#include "platform/ui/BackKey.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "support/EngineFixture.h"

namespace nm {
namespace {

using Action = KeyBinding::Action;

struct KeyCase {
    SDL_Keycode key;
    Action action;
    Key held;
};

TEST(KeyMap, DrivingKeysBackAndFullscreen) {
    const KeyCase cases[] = {
        {SDLK_LEFT, Action::Drive, Key::Left},
        {SDLK_RIGHT, Action::Drive, Key::Right},
        {SDLK_UP, Action::Drive, Key::Up},
        {SDLK_DOWN, Action::Drive, Key::Down},
        {SDLK_a, Action::Drive, Key::A},
        {SDLK_d, Action::Drive, Key::D},
        {SDLK_w, Action::Drive, Key::W},
        {SDLK_s, Action::Drive, Key::S},
        {SDLK_SPACE, Action::Drive, Key::Space},
        {SDLK_n, Action::Drive, Key::N},
        {SDLK_ESCAPE, Action::Back, Key::Escape},
        {SDLK_AC_BACK, Action::Back, Key::Escape},
        {SDLK_F11, Action::Fullscreen, Key::Count},
        {SDLK_q, Action::None, Key::Count},
        {SDLK_RETURN, Action::None, Key::Count},
    };
    for (const KeyCase& c : cases) {
        const KeyBinding b = KeyMap::lookup(c.key);
        EXPECT_EQ(b.action, c.action) << SDL_GetKeyName(c.key);
        EXPECT_EQ(b.key, c.held) << SDL_GetKeyName(c.key);
    }
}

// Reports the app-state notifications it gets.
struct Listener : Component {
    std::vector<std::string>* journal = nullptr;
    void onApplicationPause(bool paused) override {
        journal->push_back(paused ? "paused" : "resumed");
    }
};

struct EventPumpTest : test::EngineTest {
    void SetUp() override {
        engine.device().facts().screenWidth = 800;
        engine.device().facts().screenHeight = 600;
        GameObject& canvas = engine.world().createUI("Canvas");
        canvas.rect().anchorMin = {0, 0};
        canvas.rect().anchorMax = {1, 1};
        canvas.rect().sizeDelta = {0, 0};
        GameObject& pause = engine.world().createUI("Btn_Pause", &canvas);
        pause.rect().sizeDelta = {200, 100};
        pause.addComponent<Image>();
        pause.addComponent<Button>().addOnClick([this] { journal.push_back("pause tapped"); });
        pause.addComponent<BackKey>();
        engine.world().create("Listener").addComponent<Listener>().journal = &journal;
        frames(1);
    }

    void key(SDL_Keycode code, bool down, bool repeat = false) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.repeat = repeat ? 1 : 0;
        e.key.keysym.sym = code;
        pump.handle(e);
    }
    void mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.which = which;
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.which = which;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        pump.handle(e);
    }
    void finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        pump.handle(e);
    }
    void window(Uint8 event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        pump.handle(e);
    }

    int fullscreenToggles = 0;
    SdlEventPump pump{engine,
                      {[this] { ++fullscreenToggles; },
                       [this](bool focused) {
                           if (focused) {
                               engine.sendForeground();
                           } else {
                               engine.sendBackground();
                           }
                       }}};
};

TEST_F(EventPumpTest, KeysAreHeldUntilReleasedAndEscPressesBack) {
    key(SDLK_LEFT, true);
    key(SDLK_SPACE, true);
    EXPECT_TRUE(engine.input().key(Key::Left));
    EXPECT_FLOAT_EQ(engine.input().horizontal(), -1.0f);
    EXPECT_TRUE(engine.input().key(Key::Space));
    key(SDLK_LEFT, false);
    EXPECT_FALSE(engine.input().key(Key::Left));

    key(SDLK_ESCAPE, true);
    key(SDLK_ESCAPE, true, true);  // the key repeating does not press again
    EXPECT_TRUE(engine.input().key(Key::Escape));
    key(SDLK_ESCAPE, false);
    key(SDLK_F11, true);
    key(SDLK_F11, true, true);
    EXPECT_EQ(journal, (std::vector<std::string>{"pause tapped"}));
    EXPECT_EQ(fullscreenToggles, 1);
}

TEST_F(EventPumpTest, TheMouseIsFingerZeroInScreenPixels) {
    pump.setPixelsPerPoint({2.0f, 2.0f});
    mouse(SDL_MOUSEBUTTONDOWN, 200, 150);
    ASSERT_EQ(engine.touches().touchCount(), 1);
    EXPECT_EQ(engine.touches().touches()[0].fingerId, 0);
    EXPECT_EQ(engine.touches().touches()[0].position, (Vec2{400, 300}));
    mouse(SDL_MOUSEMOTION, 201, 151);
    mouse(SDL_MOUSEBUTTONUP, 201, 151);
    EXPECT_EQ(journal, (std::vector<std::string>{"pause tapped"}));

    // A touch screen's mouse echo is not a second finger.
    mouse(SDL_MOUSEBUTTONDOWN, 200, 150, SDL_TOUCH_MOUSEID);
    engine.touches().beginFrame();
    EXPECT_EQ(engine.touches().touchCount(), 0);
}

TEST_F(EventPumpTest, FingersAreNumberedFromOneAndReuseFreedNumbers) {
    finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f);
    finger(SDL_FINGERDOWN, 78, 0.1f, 0.1f);
    const auto& touches = engine.touches().touches();
    ASSERT_EQ(touches.size(), 2u);
    EXPECT_EQ(touches[0].fingerId, 1);
    EXPECT_EQ(touches[0].position, (Vec2{400, 300}));
    EXPECT_EQ(touches[1].fingerId, 2);
    finger(SDL_FINGERUP, 77, 0.5f, 0.5f);
    EXPECT_EQ(journal, (std::vector<std::string>{"pause tapped"}));
    engine.touches().beginFrame();
    finger(SDL_FINGERDOWN, 79, 0.9f, 0.9f);
    EXPECT_EQ(engine.touches().touches().back().fingerId, 1);
    finger(SDL_FINGERMOTION, 12345, 0.2f, 0.2f);  // a finger never seen is ignored
    EXPECT_EQ(engine.touches().touchCount(), 2);
}

TEST_F(EventPumpTest, FocusLossLetsGoOfEverythingAndCloseQuits) {
    key(SDLK_UP, true);
    mouse(SDL_MOUSEBUTTONDOWN, 400, 300);
    window(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_FALSE(engine.input().key(Key::Up));
    EXPECT_EQ(engine.touches().touches()[0].phase, TouchPhase::Canceled);
    window(SDL_WINDOWEVENT_FOCUS_GAINED);
    mouse(SDL_MOUSEBUTTONUP, 400, 300);
    EXPECT_EQ(journal, (std::vector<std::string>{"paused", "resumed"})) << "no tap after a cancel";

    EXPECT_FALSE(engine.quitRequested());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    pump.handle(quit);
    EXPECT_TRUE(engine.quitRequested());
}

}  // namespace
}  // namespace nm
