/*
 * Checks how stored window choices and the live display facts follow each other. start() creates
 * the component and runs one frame, so values it should pick up have to be in the store or the
 * display before the call. Later changes to the display reach the store when the next frame runs.
 */
#include <gtest/gtest.h>

#include "profile/DesktopSettings.h"
#include "profile/PrefKeys.h"
#include "support/EngineFixture.h"

namespace nm {
namespace {

struct DesktopSettingsTest : test::EngineTest {
    // Returns a reference, so a test's assignment changes the same facts the engine holds.
    DeviceFacts::Display& display() { return engine.device().facts().display; }
    void start() {
        engine.world().create("DesktopSettings").addComponent<DesktopSettings>();
        frames(1);
    }
};

TEST_F(DesktopSettingsTest, TheStoredChoicesShapeTheWindowAtStart) {
    store.setInt(PrefKeys::DESKTOP_FULLSCREEN_PP, 1);
    store.setInt(PrefKeys::DESKTOP_VSYNC_PP, 0);
    store.setInt(PrefKeys::DESKTOP_WINDOW_WIDTH_PP, 1600);
    store.setInt(PrefKeys::DESKTOP_WINDOW_HEIGHT_PP, 900);
    start();
    EXPECT_TRUE(display().fullscreen);
    EXPECT_FALSE(display().vsync);
    EXPECT_EQ(display().windowWidth, 1600);
    EXPECT_EQ(display().windowHeight, 900);
}

TEST_F(DesktopSettingsTest, ASizeFromTheCommandLineWinsForTheRunOnly) {
    store.setInt(PrefKeys::DESKTOP_WINDOW_WIDTH_PP, 1600);
    store.setInt(PrefKeys::DESKTOP_WINDOW_HEIGHT_PP, 900);
    display().windowWidth = 800;
    display().windowHeight = 600;
    display().sizeForThisRun = true;
    start();
    EXPECT_EQ(display().windowWidth, 800);
    display().fullscreen = true;  // F11
    frames(1);
    // Fullscreen is saved because it changed, while the width stays 1600: the 800 given for this
    // run must not replace the stored choice.
    EXPECT_EQ(store.getInt(PrefKeys::DESKTOP_FULLSCREEN_PP, 0), 1);
    EXPECT_EQ(store.getInt(PrefKeys::DESKTOP_WINDOW_WIDTH_PP, 0), 1600);
}

TEST_F(DesktopSettingsTest, UnusableStoredSizesAreIgnoredAndTheWindowsOwnChangesKept) {
    // Zero, negative, too wide and too low: each pair has an unusable dimension and has to leave
    // the window at 1280 by 720.
    for (const auto& [width, height] : {std::pair{0, 0}, {-5, 720}, {100000, 720}, {1280, 7}}) {
        // A new store and engine for each pair keep one case from affecting the next. Both are
        // declared before the engine, so they are destroyed after it.
        ManualClock freshClock;
        MemoryPrefStore freshStore;
        freshStore.setInt(PrefKeys::DESKTOP_WINDOW_WIDTH_PP, width);
        freshStore.setInt(PrefKeys::DESKTOP_WINDOW_HEIGHT_PP, height);
        Engine fresh(freshClock, freshStore);
        fresh.world().create("DesktopSettings").addComponent<DesktopSettings>();
        EXPECT_EQ(fresh.device().facts().display.windowWidth, 1280) << width;
        EXPECT_EQ(fresh.device().facts().display.windowHeight, 720) << height;
    }
    start();
    display().windowWidth = 1000;  // the player dragged the window's edge
    display().windowHeight = 700;
    frames(1);
    EXPECT_EQ(store.getInt(PrefKeys::DESKTOP_WINDOW_WIDTH_PP, 0), 1000);
    EXPECT_EQ(store.getInt(PrefKeys::DESKTOP_WINDOW_HEIGHT_PP, 0), 700);
    EXPECT_FALSE(store.hasKey(PrefKeys::DESKTOP_VSYNC_PP)) << "only what changed is written";
}

}  // namespace
}  // namespace nm
