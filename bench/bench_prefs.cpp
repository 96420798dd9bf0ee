// Preference writes and reads: the SQLite store's durable write beside a naive store that
// rewrites a whole JSON file per write, and a cached read. Files live under /var/tmp,
// which is on disk where /tmp may be a RAM disk.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "TailTimes.h"
#include "platform/SqlitePrefStore.h"

namespace nm {
namespace {

namespace fs = std::filesystem;

constexpr int kKeys = 200;

class BenchDir {
  public:
    BenchDir() {
        std::string pattern = "/var/tmp/nearmiss-bench-XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        path_ = pattern;
    }
    ~BenchDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

std::string keyName(int i) {
    return "Key" + std::to_string(i);
}

// The baseline: every write serialises all keys and rewrites the file, without fsync.
class NaiveJsonStore {
  public:
    explicit NaiveJsonStore(fs::path path) : path_(std::move(path)) {}

    void setInt(const std::string& key, int value) {
        values_[key] = value;
        std::string json = "{";
        for (const auto& [name, number] : values_) {
            if (json.size() > 1) json += ',';
            json += '"' + name + "\":" + std::to_string(number);
        }
        json += '}';
        std::ofstream out(path_, std::ios::binary | std::ios::trunc);
        out.write(json.data(), static_cast<std::streamsize>(json.size()));
        out.close();
    }

  private:
    fs::path path_;
    std::map<std::string, int> values_;
};

template <typename Store>
void fill(Store& store) {
    for (int i = 0; i < kKeys; ++i) store.setInt(keyName(i), i);
}

void BM_SqliteDurableWrite(benchmark::State& state) {
    BenchDir dir;
    SqlitePrefStore store(dir.path() / "prefs.db");
    if (!store.persistent()) state.SkipWithError("the store did not open a file");
    fill(store);
    int value = 0;
    for (auto _ : state) store.setInt("Coins", ++value);
}
BENCHMARK(BM_SqliteDurableWrite)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// Each write on its own, across the log's folds back into the file (one every few hundred
// writes): the tail a frame that writes a preference feels.
void BM_SqliteDurableWriteTail(benchmark::State& state) {
    BenchDir dir;
    SqlitePrefStore store(dir.path() / "prefs.db");
    if (!store.persistent()) state.SkipWithError("the store did not open a file");
    fill(store);
    int value = 0;
    bench::measureEachCall(state, [&] { store.setInt("Coins", ++value); });
}
BENCHMARK(BM_SqliteDurableWriteTail)->Iterations(20000)->Unit(benchmark::kMicrosecond);

void BM_NaiveJsonWrite(benchmark::State& state) {
    BenchDir dir;
    NaiveJsonStore store(dir.path() / "prefs.json");
    fill(store);
    int value = 0;
    for (auto _ : state) store.setInt("Coins", ++value);
}
BENCHMARK(BM_NaiveJsonWrite)->Unit(benchmark::kMicrosecond)->Repetitions(5);

void BM_SqliteCachedRead(benchmark::State& state) {
    BenchDir dir;
    SqlitePrefStore store(dir.path() / "prefs.db");
    fill(store);
    store.setInt("Coins", 1500);
    for (auto _ : state) benchmark::DoNotOptimize(store.getInt("Coins"));
}
BENCHMARK(BM_SqliteCachedRead)->Repetitions(5);

}  // namespace
}  // namespace nm

BENCHMARK_MAIN();
