/*
 * Starts the built program as a child process and judges it by its exit code, standard output and
 * standard error. Program redirects both streams into files of the test's TempDir; a test checks
 * started, calls wait, then reads the files. The codes expected here are 0 for success, 1 for a
 * failed expectation or no window, and 2 for bad arguments.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "AppTestSupport.h"

// POSIX leaves the declaration of this variable to the program.
extern char** environ;

namespace nm {
namespace {

std::string readFile(const std::filesystem::path& path) {
    // A file that cannot be opened reads as an empty string, which suits polling before the child
    // has written.
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The real program, with its output in files of `dir`.
class Program {
  public:
    // `video` is SDL's video driver; "dummy" opens a window with no display.
    Program(const test::TempDir& dir, std::vector<std::string> args,
            const std::string& videoDriver = "dummy")
        : out_(dir.file("out.txt")), err_(dir.file("err.txt")) {
        args.insert(args.begin(), NEARMISS_BINARY);
        std::vector<char*> argv;
        // The pointers lead into the strings of `args`, so the program's path is inserted first; a
        // later insert could leave them dangling.
        for (auto& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // Opened in the child and truncated, so a second Program in the same directory replaces
        // the first one's output.
        posix_spawn_file_actions_addopen(&actions, 1, out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
        posix_spawn_file_actions_addopen(&actions, 2, err_.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
        // SDL's dummy drivers: the program opens its window and sound with no display or device.
        std::string video = "SDL_VIDEODRIVER=" + videoDriver;
        std::string audio = "SDL_AUDIODRIVER=dummy";
        std::vector<char*> envp{video.data(), audio.data()};
        // The inherited variables come after the two drivers, so a lookup that takes the first
        // match finds the test's choice.
        for (char** e = environ; *e; ++e) envp.push_back(*e);
        envp.push_back(nullptr);
        const int rc = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        // After a failed spawn the pid is unspecified; -1 makes started() report the failure.
        if (rc != 0) pid_ = -1;
    }

    bool started() const { return pid_ > 0; }
    // Check started() first: kill with -1 addresses all processes the caller may signal. Call it
    // before wait(), which frees the pid.
    void signal(int number) const { kill(pid_, number); }
    // The exit code, or -1 when it did not exit normally.
    int wait() const {
        // waitpid blocks until the child ends and reaps it, so wait is called once per Program. A
        // death by signal gives -1, so a 0 after SIGTERM proves that the program handled it.
        int status = 0;
        waitpid(pid_, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string out() const { return readFile(out_); }
    std::string err() const { return readFile(err_); }

  private:
    std::filesystem::path out_;
    std::filesystem::path err_;
    pid_t pid_ = -1;
};

TEST(Main, BadArgumentsStopWithExitCodeTwo) {
    test::TempDir dir;
    Program program(dir, {"sim", "--fps", "fast"});
    ASSERT_TRUE(program.started());
    EXPECT_EQ(program.wait(), 2);
    EXPECT_EQ(program.out(), "");
    EXPECT_EQ(program.err(),
              "nearmiss: bad value 'fast' for '--fps': expected frames per second from 4 to 1000 "
              "(see nearmiss --help)\n");
}

TEST(Main, HelpPrintsTheUsage) {
    test::TempDir dir;
    Program program(dir, {"--help"});
    ASSERT_TRUE(program.started());
    EXPECT_EQ(program.wait(), 0);
    EXPECT_TRUE(program.out().starts_with("Usage:\n  nearmiss [--prefs FILE]")) << program.out();
}

TEST(Main, VersionAndShortHelp) {
    test::TempDir dir;
    Program version(dir, {"--version"});
    ASSERT_TRUE(version.started());
    EXPECT_EQ(version.wait(), 0);
    EXPECT_TRUE(version.out().starts_with("nearmiss 1.0.0 (commit ")) << version.out();
    Program help(dir, {"-h"});
    ASSERT_TRUE(help.started());
    EXPECT_EQ(help.wait(), 0);
    EXPECT_TRUE(help.out().starts_with("Usage:\n")) << help.out();
}

TEST(Main, WithNoDisplayItSaysSoAndExitsOne) {
    test::TempDir dir;
    Program program(dir, {"--prefs", dir.file("prefs.db").string()}, "no-such-display");
    ASSERT_TRUE(program.started());
    EXPECT_EQ(program.wait(), 1);
    const std::string out = program.out();
    // The reason in the parentheses is left open; the count of line ends below makes sure the
    // whole message is one line.
    EXPECT_TRUE(out.starts_with("nearmiss: cannot open a window (no display: ")) << out;
    EXPECT_TRUE(out.ends_with("); use --headless to run without one\n")) << out;
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1);
}

TEST(Main, TheSimulatorExitCodeFollowsTheExpectations) {
    test::TempDir dir;
    Program passing(dir, {"sim", "--script", dir.write("a.nms", "expect scene 0\n").string()});
    ASSERT_TRUE(passing.started());
    EXPECT_EQ(passing.wait(), 0);
    // The leading line break makes the summary a whole line, so "11 passed" would not match; the
    // second form covers output that holds nothing else.
    EXPECT_TRUE(passing.out().ends_with("\n1 passed, 0 failed\n") ||
                passing.out() == "1 passed, 0 failed\n")
        << passing.out();

    Program failing(dir, {"sim", "--script", dir.write("b.nms", "expect scene 3\n").string()});
    ASSERT_TRUE(failing.started());
    EXPECT_EQ(failing.wait(), 1);
    EXPECT_EQ(failing.out(),
              dir.file("b.nms").string() + ":1: expected scene 3, got 0\n0 passed, 1 failed\n");
}

TEST(Main, TheGameRunsInAWindowOnTheRealClockUntilSigterm) {
    test::TempDir dir;
    Program program(dir, {"--prefs", dir.file("prefs.db").string(), "--size=800x600"});
    ASSERT_TRUE(program.started());
    const std::string first = "Near Miss is running: window 800 x 600, dummy video, software";
    // Wait for the first line rather than a fixed time; the signal must find the loop running.
    for (int i = 0; i < 500 && !program.out().starts_with(first); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    program.signal(SIGTERM);
    EXPECT_EQ(program.wait(), 0);
    EXPECT_TRUE(program.out().starts_with(first)) << program.out();
}

}  // namespace
}  // namespace nm
