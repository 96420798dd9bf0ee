/*
 * Builds SDL events by hand, gives them straight to the event pump and checks what they do in the
 * engine: held keys, touches, button clicks, focus and background notices. The key table is
 * checked by itself first, with no engine. For the rest, a fixture makes a small UI whose button
 * and listener write into one shared journal, so a single comparison checks which things happened,
 * how often and in what order.
 */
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
    SDL_Scancode key;
    Action action;
    // Key::Count stands for no held key, in the rows for fullscreen and for unbound keys.
    Key held;
};

// Scancodes name a key's position, not its letter: on a French keyboard SDL_SCANCODE_W is the key
// printed Z, so the driving keys keep their shape on other layouts.
TEST(KeyMap, DrivingKeysBackAndFullscreenByTheirPlace) {
    const KeyCase cases[] = {
        {SDL_SCANCODE_LEFT, Action::Drive, Key::Left},
        {SDL_SCANCODE_RIGHT, Action::Drive, Key::Right},
        {SDL_SCANCODE_UP, Action::Drive, Key::Up},
        {SDL_SCANCODE_DOWN, Action::Drive, Key::Down},
        {SDL_SCANCODE_A, Action::Drive, Key::A},
        {SDL_SCANCODE_D, Action::Drive, Key::D},
        {SDL_SCANCODE_W, Action::Drive, Key::W},
        {SDL_SCANCODE_S, Action::Drive, Key::S},
        {SDL_SCANCODE_SPACE, Action::Drive, Key::Space},
        {SDL_SCANCODE_N, Action::Drive, Key::N},
        {SDL_SCANCODE_ESCAPE, Action::Back, Key::Escape},
        {SDL_SCANCODE_AC_BACK, Action::Back, Key::Escape},
        {SDL_SCANCODE_F11, Action::Fullscreen, Key::Count},
        {SDL_SCANCODE_Q, Action::None, Key::Count},
        {SDL_SCANCODE_RETURN, Action::None, Key::Count},
    };
    for (const KeyCase& c : cases) {
        const KeyBinding b = KeyMap::lookup(c.key);
        EXPECT_EQ(b.action, c.action) << SDL_GetScancodeName(c.key);
        EXPECT_EQ(b.key, c.held) << SDL_GetScancodeName(c.key);
    }
}

// Reports the app-state notifications it gets.
struct Listener : Component {
    // Not owned, and used without a null check, so SetUp sets it right after adding the component,
    // before the first frame.
    std::vector<std::string>* journal = nullptr;
    void onApplicationPause(bool paused) override {
        journal->push_back(paused ? "paused" : "resumed");
    }
    void onApplicationFocus(bool focused) override {
        journal->push_back(focused ? "focused" : "unfocused");
    }
};

struct EventPumpTest : test::EngineTest {
    void SetUp() override {
        // The positions expected in the tests follow from this size: a finger at 0.5, 0.5 is at
        // pixel 400, 300.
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
        // Lets Esc set off this button's click, so a key press and a tap leave the same journal
        // entry.
        pause.addComponent<BackKey>();
        engine.world().create("Listener").addComponent<Listener>().journal = &journal;
        frames(1);
    }

    void key(SDL_Scancode code, bool down, bool repeat = false) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.repeat = repeat ? 1 : 0;
        e.key.keysym.scancode = code;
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
    // Takes x and y as fractions of the window, 0 to 1, as SDL reports touches; mouse() takes
    // window points.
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
    // Focus and background changes go on to the engine, which tells the listener. Fullscreen and
    // repaint requests are just counted, and the callback with two ints does nothing here.
    SdlEventPump pump{
        engine,
        {[this] { ++fullscreenToggles; }, [this](bool focused) { engine.sendFocus(focused); },
         [this](bool background) {
             if (background) {
                 engine.sendBackground();
             } else {
                 engine.sendForeground();
             }
         },
         [this] { ++repaints; }, [](int, int) {}}};
    int repaints = 0;
};

// No frame is run between the events and the checks, so keys and the back click must take effect
// while the pump handles the event.
TEST_F(EventPumpTest, KeysAreHeldUntilReleasedAndEscPressesBack) {
    key(SDL_SCANCODE_LEFT, true);
    key(SDL_SCANCODE_SPACE, true);
    EXPECT_TRUE(engine.input().key(Key::Left));
    EXPECT_FLOAT_EQ(engine.input().horizontal(), -1.0f);
    EXPECT_TRUE(engine.input().key(Key::Space));
    key(SDL_SCANCODE_LEFT, false);
    EXPECT_FALSE(engine.input().key(Key::Left));

    key(SDL_SCANCODE_ESCAPE, true);
    key(SDL_SCANCODE_ESCAPE, true, true);  // the key repeating does not press again
    EXPECT_TRUE(engine.input().key(Key::Escape));
    key(SDL_SCANCODE_ESCAPE, false);
    key(SDL_SCANCODE_F11, true);
    key(SDL_SCANCODE_F11, true, true);
    EXPECT_EQ(journal, (std::vector<std::string>{"pause tapped"}));
    EXPECT_EQ(fullscreenToggles, 1);
}

TEST_F(EventPumpTest, TheMouseIsFingerZeroInScreenPixels) {
    // With two pixels to a point, the mouse at 200, 150 lands on pixel 400, 300, where the button
    // is.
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
    // Drops the touch that ended with the button's release, so a count above zero could come just
    // from the echo.
    engine.touches().beginFrame();
    EXPECT_EQ(engine.touches().touchCount(), 0);
}

TEST_F(EventPumpTest, FingersAreNumberedFromOneAndReuseFreedNumbers) {
    finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f);
    finger(SDL_FINGERDOWN, 78, 0.1f, 0.1f);
    const auto& touches = engine.touches().touches();
    ASSERT_EQ(touches.size(), 2u);
    // Number 0 stays with the mouse, so SDL's ids 77 and 78 become 1 and 2.
    EXPECT_EQ(touches[0].fingerId, 1);
    EXPECT_EQ(touches[0].position, (Vec2{400, 300}));
    EXPECT_EQ(touches[1].fingerId, 2);
    finger(SDL_FINGERUP, 77, 0.5f, 0.5f);
    EXPECT_EQ(journal, (std::vector<std::string>{"pause tapped"}));
    // The lifted finger 77 leaves the list here. Finger 78 still has number 2, so 79 gets 1 and
    // stands last.
    engine.touches().beginFrame();
    finger(SDL_FINGERDOWN, 79, 0.9f, 0.9f);
    EXPECT_EQ(engine.touches().touches().back().fingerId, 1);
    finger(SDL_FINGERMOTION, 12345, 0.2f, 0.2f);  // a finger never seen is ignored
    EXPECT_EQ(engine.touches().touchCount(), 2);
}

TEST_F(EventPumpTest, FocusLossLetsGoOfEverythingAndCloseQuits) {
    key(SDL_SCANCODE_UP, true);
    mouse(SDL_MOUSEBUTTONDOWN, 400, 300);
    window(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_FALSE(engine.input().key(Key::Up));
    // The cancelled touch is still in the list at this point, so the game can see that it ended
    // without a tap.
    EXPECT_EQ(engine.touches().touches()[0].phase, TouchPhase::Canceled);
    window(SDL_WINDOWEVENT_FOCUS_GAINED);
    mouse(SDL_MOUSEBUTTONUP, 400, 300);
    EXPECT_EQ(journal, (std::vector<std::string>{"unfocused", "focused"}))
        << "no tap after a cancel, and alt-tab is no trip to the background";

    EXPECT_FALSE(engine.quitRequested());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    pump.handle(quit);
    EXPECT_TRUE(engine.quitRequested());
}

// Minimising and hiding both report the background, and restoring and showing both report the
// return; each pair may give just one notice. The focus goes before the pause and comes back after
// the resume.
TEST_F(EventPumpTest, MinimisingIsTheBackgroundAndEachReturnIsOneForeground) {
    window(SDL_WINDOWEVENT_FOCUS_LOST);
    window(SDL_WINDOWEVENT_MINIMIZED);
    window(SDL_WINDOWEVENT_HIDDEN);
    EXPECT_TRUE(engine.inBackground());
    window(SDL_WINDOWEVENT_RESTORED);
    window(SDL_WINDOWEVENT_SHOWN);
    window(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_FALSE(engine.inBackground());
    EXPECT_EQ(journal, (std::vector<std::string>{"unfocused", "paused", "resumed", "focused"}));
    EXPECT_GE(repaints, 1) << "a window shown again is drawn again";

    // A phone app leaving the screen loses the focus on the way.
    journal.clear();
    // No window event is sent here: the pump must make the focus notices itself from the two app
    // events, in the same order as on the desktop.
    SDL_Event away{};
    away.type = SDL_APP_WILLENTERBACKGROUND;
    pump.handle(away);
    SDL_Event back{};
    back.type = SDL_APP_DIDENTERFOREGROUND;
    pump.handle(back);
    EXPECT_EQ(journal, (std::vector<std::string>{"unfocused", "paused", "resumed", "focused"}));
}

}  // namespace
}  // namespace nm
