// Whole launches of the game, each a new process timed from start to exit: printing the version
// (loading the program and its libraries, nothing more), a headless simulation of no time, and
// a screenshot of the first frame. The player's data stays untouched: the runs get a home of
// their own.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace nm {
namespace {

namespace fs = std::filesystem;

class LaunchHome {
  public:
    LaunchHome() {
        std::string pattern = (fs::temp_directory_path() / "nearmiss-launch-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        path_ = pattern;
        for (const char* name :
             {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME"}) {
            setenv(name, path_.c_str(), 1);
        }
    }
    ~LaunchHome() { fs::remove_all(path_); }
    LaunchHome(const LaunchHome&) = delete;
    LaunchHome& operator=(const LaunchHome&) = delete;

    std::string file(const char* name) const { return (path_ / name).string(); }

  private:
    fs::path path_;
};

const LaunchHome& home() {
    static const LaunchHome instance;
    return instance;
}

void launch(benchmark::State& state, std::vector<std::string> args) {
    args.insert(args.begin(), NEARMISS_BINARY);
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    for (auto _ : state) {
        pid_t pid = 0;
        if (posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), environ) != 0) {
            state.SkipWithError("the game does not start");
            break;
        }
        int status = 0;
        if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the game failed");
            break;
        }
    }
    posix_spawn_file_actions_destroy(&quiet);
}

void BM_LaunchVersion(benchmark::State& state) {
    home();
    launch(state, {"--version"});
}
BENCHMARK(BM_LaunchVersion)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LaunchSimulationOfNoTime(benchmark::State& state) {
    home();
    launch(state, {"sim", "--seconds", "0"});
}
BENCHMARK(BM_LaunchSimulationOfNoTime)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LaunchFirstFrameScreenshot(benchmark::State& state) {
    launch(state, {"--screenshot", home().file("shot.png"), "--at", "0"});
}
BENCHMARK(BM_LaunchFirstFrameScreenshot)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace nm

BENCHMARK_MAIN();
