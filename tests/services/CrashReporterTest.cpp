/*
 * Crashes forked child processes in several ways and checks what the parent then finds on disk.
 * runCrashingChild turns reporting on in the child and returns its wait status; the child leaves a
 * raw .crash file, from which reportPreviousCrashes in the parent makes a readable .txt, a log
 * line and a .crash.seen file. The reporter is one instance for the whole process, so the fixture
 * points it at a temporary directory and puts the old one back afterwards. The remaining tests
 * move a report's addresses, probe an unusable directory and feed damaged reports to
 * PendingCrashReports.
 */
#include <gtest/gtest.h>
#include <pthread.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>

#include "TempDirectory.h"
#include "ads/sdk/SdkWorker.h"
#include "platform/Debug.h"
#include "platform/services/CrashReportSymbolizer.h"
#include "platform/services/CrashReporter.h"
#include "platform/services/PendingCrashReports.h"

namespace nm {

// Exported (not static, not inlined) so that the report can name it. The sanitizers must not
// catch the fault first; GCC and clang both take the GNU attribute spelling of no_sanitize, while
// only GCC knows it in the [[gnu::]] namespace.
__attribute__((noinline, no_sanitize("address", "undefined"))) void crashByNullPointer() {
    // The volatile on the pointer itself hides from the compiler that it is null, and the one on
    // the target keeps the store from being dropped. Without them the undefined behaviour could be
    // compiled into a trap, and the process might not die of SIGSEGV.
    volatile int* volatile pointer = nullptr;
    *pointer = 42;
}

// Being volatile, it is read on each call, so the compiler cannot conclude that the recursion
// never ends and transform it on that ground.
volatile bool recurseAgain = true;

// Grows the stack until it overflows.
__attribute__((noinline, no_sanitize("address", "undefined"))) int recurseForever(int depth) {
    // Writing to a volatile buffer makes each call really occupy at least 512 bytes of stack.
    volatile char frame[512];
    frame[0] = static_cast<char>(depth);
    if (!recurseAgain) return frame[0];
    // The addition after the call keeps this from being a tail call, which could reuse one frame
    // and loop without ever overflowing.
    return recurseForever(depth + 1) + frame[0];
}

[[gnu::noinline]] void throwUncaught() {
    throw std::runtime_error("boom");
}

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened yields an empty string, so the text searches in the tests fail
// rather than throw.
std::string read(const fs::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Matches the end of the whole path, so ".crash" finds fresh raw reports but neither ".crash.seen"
// nor ".crash.partial". The order of the results is unspecified, and a missing directory throws.
std::vector<fs::path> filesEndingWith(const std::string& directory, const std::string& suffix) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(directory)) {
        if (entry.path().string().ends_with(suffix)) found.push_back(entry.path());
    }
    return found;
}

// Runs `crash` in a child with crash reporting on; returns how the child ended.
template <typename Crash>
int runCrashingChild(const std::string& directory, Crash crash) {
    const pid_t child = ::fork();
    if (child == 0) {
        // A zero limit keeps these deliberate crashes from littering the working directory with
        // core files.
        const rlimit noCore{0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        CrashReporter& reporter = CrashReporter::defaultInstance();
        reporter.setDirectory(directory);
        // The check has to come first because it creates the directory, and reporting refuses to
        // start without a usable one. Exit status 3 tells this failure apart from a crash function
        // that simply returned, which gives 0.
        if (reporter.checkAndFixDependencies() != CrashDependencyStatus::Available) ::_exit(3);
        reporter.log("Crash reporting initialized successfully");
        reporter.enableFatalCrashes(true);
        // Should the crash not happen, the _exit below ends the child at once. A plain return
        // would let the copy of the test program carry on with the remaining tests, and exit()
        // would run the parent's exit handlers and flush its buffered output a second time.
        crash();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // This is the raw wait status, not an exit code: callers must use WIFSIGNALED before WTERMSIG.
    return status;
}

class CrashReporterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        previous_ = reporter().directory();
        reporter().setDirectory(dir.file("crashes"));
    }
    void TearDown() override {
        // Crash reporting acts on the whole process, so a test that turned it on must not leave it
        // on for the next. The directory is put back here, before dir is destroyed and its path
        // goes stale.
        reporter().enableFatalCrashes(false);
        reporter().setDirectory(previous_);
    }
    static CrashReporter& reporter() { return CrashReporter::defaultInstance(); }

    test::TempDirectory dir;

  private:
    std::string previous_;
};

TEST_F(CrashReporterTest, ANullPointerCrashIsReportedAndNamedOnTheNextStart) {
    const std::string crashes = dir.file("crashes");
    const int status = runCrashingChild(crashes, [] { crashByNullPointer(); });
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), SIGSEGV) << "the process dies as it would have";
    ASSERT_EQ(filesEndingWith(crashes, ".crash").size(), 1u);

    // Capturing starts after the child has ended, so the single line expected below comes from the
    // parent's reporting.
    LogCapture log;
    EXPECT_EQ(reporter().reportPreviousCrashes(), 1);
    ASSERT_EQ(log.lines().size(), 1u);
    const auto texts = filesEndingWith(crashes, ".txt");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(log.lines()[0],
              "The previous run crashed: SIGSEGV in nm::crashByNullPointer(), "
              "report: " +
                  texts[0].string());
    const std::string text = read(texts[0]);
    EXPECT_NE(text.find("reason: SIGSEGV (signal 11), fault address 0x0"), std::string::npos);
    EXPECT_NE(text.find("(this build)"), std::string::npos);
    EXPECT_TRUE(
        std::regex_search(text, std::regex(R"(#\d+ 0x[0-9a-f]+ nm::crashByNullPointer\(\))")))
        << text;
    EXPECT_NE(text.find("  Crash reporting initialized successfully"), std::string::npos);

    EXPECT_EQ(filesEndingWith(crashes, ".crash.seen").size(), 1u) << "kept for upload";
    // The first call left the raw file with the suffix .crash.seen, so a second one finds nothing
    // to report.
    EXPECT_EQ(reporter().reportPreviousCrashes(), 0) << "reported once";
}

TEST_F(CrashReporterTest, AnUncaughtExceptionWritesOneReport) {
    const std::string crashes = dir.file("crashes");
    // On a thread of its own, outside the test's exception guard, as an exception escaping main
    // would be. (A noexcept wrapper would do for GCC, but clang unwinds down to the wrapper
    // before it terminates, and the throw site is gone from the stack.)
    const int status = runCrashingChild(crashes, [] {
        pthread_t thread;
        ::pthread_create(
            &thread, nullptr,
            [](void*) -> void* {
                throwUncaught();
                return nullptr;
            },
            nullptr);
        ::pthread_join(thread, nullptr);
    });
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGABRT);
    LogCapture log;
    // An uncaught exception ends in std::terminate and abort, so the exception is followed by a
    // SIGABRT. A count of one shows that the two do not produce separate reports.
    EXPECT_EQ(reporter().reportPreviousCrashes(), 1);
    ASSERT_EQ(log.lines().size(), 1u);
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test; the path that follows differs from run to run.
    EXPECT_EQ(log.lines()[0].rfind("The previous run crashed: uncaught exception "
                                   "(std::runtime_error: boom), report: ",
                                   0),
              0u);
    const std::string text = read(filesEndingWith(crashes, ".txt").at(0));
    EXPECT_NE(text.find("nm::throwUncaught()"), std::string::npos) << text;
}

// Without an alternate stack of its own, an overflowing thread dies with no report.
TEST_F(CrashReporterTest, AStackOverflowOnAWorkerThreadIsReported) {
    const std::string crashes = dir.file("crashes");
    const int status = runCrashingChild(crashes, [] {
        SdkWorker worker;
        worker.post([] { recurseForever(0); });
        // Holds the child's main thread here until the worker's overflow kills the whole process,
        // so that the child does not go on towards its normal exit.
        worker.waitIdle();
    });
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), SIGSEGV);
    EXPECT_EQ(filesEndingWith(crashes, ".crash").size(), 1u);
}

// The next start maps the executable elsewhere; the report's module map carries it over.
TEST_F(CrashReporterTest, SymbolizesAReportOfAnotherLayout) {
    const std::string crashes = dir.file("crashes");
    runCrashingChild(crashes, [] { crashByNullPointer(); });
    const auto raw = filesEndingWith(crashes, ".crash");
    ASSERT_EQ(raw.size(), 1u);
    const std::string original = read(raw[0]);
    const std::string executable = fs::read_symlink("/proc/self/exe").string();

    std::vector<std::string> lines;
    std::istringstream in(original);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    std::vector<std::pair<std::uintptr_t, std::uintptr_t>> ranges;
    for (const std::string& line : lines) {
        std::uintptr_t start = 0, end = 0;
        // A line made of the word "executable" and the path ends the same way. There sscanf reads
        // the hex digit e, stops at x and returns 1, so demanding 2 leaves only the address ranges
        // of the module map.
        if (line.ends_with(" " + executable) &&
            std::sscanf(line.c_str(), "%zx-%zx", &start, &end) == 2) {
            ranges.emplace_back(start, end);
        }
    }
    ASSERT_FALSE(ranges.empty());
    // Applied to the executable's ranges only, as if it alone had been loaded elsewhere. With a
    // range 0x1000-0x2000, the address 0x1800 moves to 0x40001800, while 0x2000 stays because the
    // end is exclusive.
    constexpr std::uintptr_t shift = 0x40000000;
    auto move = [&](std::uintptr_t address) {
        for (const auto& [start, end] : ranges) {
            if (address >= start && address < end) return address + shift;
        }
        return address;
    };
    std::ostringstream moved;
    // The hex setting persists for every number written below but adds no prefix, so the pc and
    // frame lines write their 0x by hand.
    moved << std::hex;
    for (const std::string& line : lines) {
        std::uintptr_t start = 0, end = 0;
        if (line.ends_with(" " + executable) &&
            std::sscanf(line.c_str(), "%zx-%zx", &start, &end) == 2) {
            moved << start + shift << '-' << end + shift << line.substr(line.find(' ')) << '\n';
        } else if (line.starts_with("pc 0x") || line.starts_with("frame 0x")) {
            // In "frame 0x1234" the space is at index 5, and skipping three more characters, the
            // space and 0x, leaves "1234" to be read as base 16.
            const auto space = line.find(' ');
            moved << line.substr(0, space) << " 0x"
                  << move(std::stoull(line.substr(space + 3), nullptr, 16)) << '\n';
        } else {
            moved << line << '\n';
        }
    }
    // Guards against a rewrite that matched no line, which would make the check below pass on an
    // unmoved report.
    ASSERT_NE(moved.str(), original);
    const CrashReportSymbolizer::Result result = CrashReportSymbolizer::symbolize(moved.str());
    ASSERT_TRUE(result.ok);
    // The moved addresses no longer fit this process's own layout, so the right name can only come
    // from using the ranges stored in the report.
    EXPECT_EQ(result.summary, "SIGSEGV in nm::crashByNullPointer()");
}

TEST_F(CrashReporterTest, DependencyCheckNeedsAWritableDirectory) {
    EXPECT_EQ(reporter().checkAndFixDependencies(), CrashDependencyStatus::Available);
    EXPECT_TRUE(fs::is_directory(dir.file("crashes"))) << "the check creates it";
    EXPECT_TRUE(fs::is_empty(dir.file("crashes")));

    // A regular file in the middle of the path makes creating the directory fail even for root,
    // whom permission bits would not stop.
    std::ofstream(dir.file("file")) << "x";
    reporter().setDirectory(dir.file("file") + "/crashes");
    MainThreadQueue queue;
    std::optional<CrashDependencyStatus> status;
    reporter().checkAndFixDependencies(queue, [&](CrashDependencyStatus s) { status = s; });
    EXPECT_FALSE(status.has_value()) << "the continuation runs from the queue";
    queue.drain();
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(crashDependencyStatusName(*status), "UnavailableMissing");

    LogCapture log;
    reporter().enableFatalCrashes(true);
    EXPECT_FALSE(reporter().fatalCrashesEnabled());
    EXPECT_EQ(log.lines(),
              std::vector<std::string>{
                  "Crash reporting cannot start: the crash directory is not available"});
}

TEST_F(CrashReporterTest, PartialAndUnreadableReportsAreReportedOnce) {
    fs::create_directories(dir.file("crashes"));
    std::ofstream(dir.file("crashes/crash-1-1.crash")) << "garbage\n";
    // Cut off in the middle of a frame line and without a final newline, as when the process dies
    // while writing. The header and the signal line are enough for a summary and a readable copy,
    // whereas the garbage file gets neither a signal name nor a copy.
    std::ofstream(dir.file("crashes/crash-2-2.crash.partial"))
        << "NearMiss crash report\nreason signal\nsignal 7 SIGBUS\nframe 0x1";
    auto reports = PendingCrashReports::process(dir.file("crashes"));
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].summary, "unreadable report");
    EXPECT_TRUE(reports[0].reportPath.empty());
    EXPECT_EQ(reports[1].summary, "SIGBUS");
    EXPECT_EQ(reports[1].reportPath, dir.file("crashes/crash-2-2.txt"));
    // Processing can be repeated without losing anything; only markSeen takes a report off the
    // pending list.
    EXPECT_EQ(PendingCrashReports::process(dir.file("crashes")).size(), 2u)
        << "pending until shown";
    // Takes each report by reference because markSeen also updates its rawPath. The partial file
    // drops that suffix on the way: crash-2-2.crash.partial becomes crash-2-2.crash.seen.
    for (auto& report : reports) PendingCrashReports::markSeen(report);
    EXPECT_EQ(reports[0].rawPath, dir.file("crashes/crash-1-1.crash.seen"));
    EXPECT_EQ(reports[1].rawPath, dir.file("crashes/crash-2-2.crash.seen"));
    EXPECT_TRUE(PendingCrashReports::process(dir.file("crashes")).empty());
}

}  // namespace
}  // namespace nm
