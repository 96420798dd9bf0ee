/*
 * Takes screenshots through both ways of running the game, the script simulator and the game app,
 * and checks exit codes, exact messages and the size of the files written. Helpers build the app's
 * parts with or without a front end and run a script with its output captured. Failures are
 * provoked by a missing front end, a missing directory, a backgrounded app and a full device. A
 * last test measures how much sound the audio output keeps queued.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/AppTestSupport.h"
#include "app/GameApp.h"
#include "platform/audio/ClipSynth.h"
#include "platform/sdl/SdlAudioOutput.h"
#include "platform/sdl/SdlFrontEndFactory.h"
#include "scenes/Scenes.h"

namespace nm {
namespace {

// Width and height of a PNG file, or 0 x 0 when it cannot be read.
std::pair<int, int> pngSize(const std::filesystem::path& file) {
    SDL_Surface* s = IMG_Load(file.c_str());
    if (!s) return {0, 0};
    std::pair<int, int> size{s->w, s->h};
    SDL_FreeSurface(s);
    return size;
}

// A null factory makes a run without any front end, which is how the tests reach the errors about
// having nothing to draw with.
AppParts gameParts(bool withFrontEnd) {
    return {registerScenes, openPrefStore,
            withFrontEnd ? FrontEndFactory(openSdlFrontEnd) : nullptr};
}

// Writes the script into dir as s.nms, which is the name that failure messages carry, and appends
// extra after the script argument. A parse error fails the test here, though the simulator still
// runs.
test::SimResult simulate(const test::TempDir& dir, const std::string& script,
                         std::vector<std::string> extra, bool withFrontEnd = true) {
    std::vector<std::string> args{"sim", "--script", dir.write("s.nms", script).string()};
    args.insert(args.end(), extra.begin(), extra.end());
    const CommandLine options = parseCommandLine(args);
    EXPECT_EQ(options.error, "");
    std::ostringstream out, err;
    const LogCapture quiet;
    test::SimResult result;
    result.code = Simulator(options, gameParts(withFrontEnd), out, err).run();
    result.out = out.str();
    result.err = err.str();
    return result;
}

TEST(Screenshots, ASimulatorScriptTakesThemWhereItSays) {
    test::TempDir dir;
    const auto splash = dir.file("splash.png");
    const auto end = dir.file("end.png");
    const test::SimResult run = simulate(dir,
                                         "advance 1\n"
                                         "screenshot \"" +
                                             splash.string() +
                                             "\"\n"
                                             "advance 17\n"
                                             "expect scene 1\n",
                                         {"--size", "320x180", "--screenshot", end.string()});
    EXPECT_EQ(run.code, 0) << run.out;
    // The three passes are the scripted screenshot, the expect line and the closing shot from the
    // --screenshot option. The advance lines are not counted.
    EXPECT_EQ(run.out, "3 passed, 0 failed\n");
    EXPECT_EQ(pngSize(splash), std::make_pair(320, 180));
    EXPECT_EQ(pngSize(end), std::make_pair(320, 180));
}

TEST(Screenshots, AFailedShotFailsItsLine) {
    test::TempDir dir;
    const test::SimResult noFrontEnd = simulate(dir, "screenshot \"a.png\"\n", {}, false);
    EXPECT_EQ(noFrontEnd.code, 1);
    EXPECT_EQ(noFrontEnd.out, dir.file("s.nms").string() +
                                  ":1: expected screenshot a.png, got no front end to draw with\n"
                                  "0 passed, 1 failed\n");

    // The directories are never created, so the file cannot be opened. The reason after "got" is
    // not fixed here, so the test checks only the text up to it.
    const auto nowhere = dir.file("missing/dir/a.png");
    const test::SimResult unwritable =
        simulate(dir, "screenshot \"" + nowhere.string() + "\"\n", {});
    EXPECT_EQ(unwritable.code, 1);
    EXPECT_NE(unwritable.out.find(":1: expected screenshot " + nowhere.string() + ", got "),
              std::string::npos)
        << unwritable.out;

    const test::SimResult background = simulate(dir, "background\nscreenshot \"b.png\"\n", {});
    EXPECT_NE(background.out.find("got the app is in the background"), std::string::npos);
}

TEST(Screenshots, TheGameDrawsTheFrameAtTheAskedTimeAndStops) {
    test::TempDir dir;
    const auto file = dir.file("menu.png");
    const CommandLine options =
        parseCommandLine({"--prefs", dir.file("p.db").string(), "--screenshot", file.string(),
                          "--at", "9", "--size", "256x144"});
    ASSERT_EQ(options.error, "");
    std::ostringstream out;
    const LogCapture quiet;
    EXPECT_EQ(GameApp(options, gameParts(true), out).run(), 0);
    EXPECT_EQ(out.str(), "Screenshot " + file.string() + " written at 9 s\n");
    EXPECT_EQ(pngSize(file), std::make_pair(256, 144));

    const auto bad = dir.file("nope/x.png");
    const CommandLine badOptions = parseCommandLine(
        {"--prefs", dir.file("p.db").string(), "--screenshot", bad.string(), "--size", "64x64"});
    std::ostringstream badOut;
    EXPECT_EQ(GameApp(badOptions, gameParts(true), badOut).run(), 1);
    EXPECT_TRUE(badOut.str().starts_with("Screenshot " + bad.string() + " not written: "))
        << badOut.str();

    // A full disk: every write is checked, not only the opening of the file.
    const CommandLine fullOptions = parseCommandLine(
        {"--prefs", dir.file("p.db").string(), "--screenshot", "/dev/full", "--size", "64x64"});
    // /dev/full opens normally and refuses the data, so the error has to come from a write or from
    // the flush on closing.
    std::ostringstream fullOut;
    EXPECT_EQ(GameApp(fullOptions, gameParts(true), fullOut).run(), 1);
    EXPECT_EQ(fullOut.str(), "Screenshot /dev/full not written: No space left on device\n");

    std::ostringstream headless;
    // The same unwritable path now reports the missing backend, so that problem takes precedence
    // over the path.
    EXPECT_EQ(GameApp(badOptions, gameParts(false), headless).run(), 1);
    EXPECT_EQ(headless.str(), "Screenshot " + bad.string() + " not written: no window backend\n");
}

TEST(SdlAudioOutput, KeepsTheDummyDeviceFedAShortLead) {
    // SDL reads this variable when it starts its audio, so it must be set before the output is
    // opened. The dummy driver needs no sound hardware.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string problem;
    auto output = SdlAudioOutput::open(problem);
    ASSERT_TRUE(output) << problem;
    Mixer mixer(output->sampleRate());
    // The clips have to be finished before the music is handed to the mixer.
    ClipSynth::waitUntilMade();
    const int voice = mixer.play(ClipSynth::music(), {1.0f, 1.0f, true});
    output->setSuspended(true);  // hold the queue still while it is measured
    output->pull(mixer, 1.0 / 60);
    EXPECT_NEAR(output->queuedSeconds(), SdlAudioOutput::kLeadSeconds, 0.001);
    // With the device held, nothing drains between the pulls, so the second must add nothing.
    // Adding a frame's worth each time would overshoot the lead by about 0.017 s, far outside the
    // tolerance of 0.001 s.
    output->pull(mixer, 1.0 / 60);
    EXPECT_NEAR(output->queuedSeconds(), SdlAudioOutput::kLeadSeconds, 0.001) << "no backlog";
    EXPECT_TRUE(mixer.playing(voice));
    // The output is closed before the audio subsystem it uses is shut down.
    output.reset();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace
}  // namespace nm
