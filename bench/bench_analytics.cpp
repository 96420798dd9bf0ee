// Cost of recording one analytics event durably, and proof that the main thread does not wait
// on the network: the same cost while the uploader is stuck on a collector that never answers.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

#include "TailTimes.h"
#include "platform/MainThreadQueue.h"
#include "platform/services/AnalyticsQueue.h"
#include "platform/services/AnalyticsUploader.h"
#include "platform/services/DurableAnalytics.h"

namespace nm {
namespace {

using Clock = std::chrono::steady_clock;

// A collector that takes connections into its backlog and never reads or answers them.
class SilentCollector {
  public:
    SilentCollector() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(fd_, 16);
        socklen_t length = sizeof address;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
        url_ = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/collect";
    }
    ~SilentCollector() { ::close(fd_); }
    const std::string& url() const { return url_; }

  private:
    int fd_ = -1;
    std::string url_;
};

struct Rig {
    explicit Rig(const std::string* collectorUrl) {
        std::string pattern = (std::filesystem::temp_directory_path() / "nm-bench-XXXXXX").string();
        dir = ::mkdtemp(pattern.data());
        queue = std::make_unique<AnalyticsQueue>(AnalyticsQueue::Settings{dir + "/analytics.db"});
        if (collectorUrl) {
            AnalyticsUploader::Settings settings;
            settings.collectorUrl = *collectorUrl;
            settings.gatherDelay = std::chrono::milliseconds(0);
            settings.limits.totalTimeout = std::chrono::minutes(5);
            uploader = std::make_unique<AnalyticsUploader>(mainThread, *queue, settings);
        }
        analytics = std::make_unique<DurableAnalytics>(*queue, uploader.get());
        analytics->initialize();
    }
    ~Rig() {
        analytics.reset();
        uploader.reset();
        queue.reset();
        std::filesystem::remove_all(dir);
    }

    std::string dir;
    MainThreadQueue mainThread;
    std::unique_ptr<AnalyticsQueue> queue;
    std::unique_ptr<AnalyticsUploader> uploader;
    std::unique_ptr<DurableAnalytics> analytics;
};

using bench::measureEachCall;

void BM_RecordDesignEvent(benchmark::State& state) {
    Rig rig(nullptr);
    measureEachCall(state, [&] { rig.analytics->newDesignEvent("MainMenu_V6"); });
}
BENCHMARK(BM_RecordDesignEvent)->Iterations(20000)->Unit(benchmark::kMicrosecond);

void BM_RecordAdImpression(benchmark::State& state) {
    Rig rig(nullptr);
    measureEachCall(state, [&] {
        rig.analytics->logEvent("ad_impression", {{"ad_platform", "AppLovin"},
                                                  {"ad_source", "AppLovin"},
                                                  {"ad_unit_name", "0123456789abcdef"},
                                                  {"ad_format", "INTER"},
                                                  {"value", 0.0021},
                                                  {"currency", "USD"}});
    });
}
BENCHMARK(BM_RecordAdImpression)->Iterations(20000)->Unit(benchmark::kMicrosecond);

// The queue at its capacity: every record also drops the oldest event.
void BM_RecordDesignEventFullQueue(benchmark::State& state) {
    Rig rig(nullptr);
    while (rig.queue->size() < AnalyticsQueue::Settings{}.capacity) {
        rig.analytics->newDesignEvent("Filler");
    }
    measureEachCall(state, [&] { rig.analytics->newDesignEvent("MainMenu_V6"); });
    state.counters["stored"] = static_cast<double>(rig.queue->size());
}
BENCHMARK(BM_RecordDesignEventFullQueue)->Iterations(20000)->Unit(benchmark::kMicrosecond);

// The uploader holds a request to a collector that never answers for the whole run.
void BM_RecordDesignEventWhileCollectorHangs(benchmark::State& state) {
    SilentCollector collector;
    Rig rig(&collector.url());
    rig.analytics->newDesignEvent("First");
    // Frames hand the worker its batch; it then sits in a request that is never answered.
    for (int frame = 0; frame < 20; ++frame) {
        rig.mainThread.drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    measureEachCall(state, [&] { rig.analytics->newDesignEvent("MainMenu_V6"); });
    state.counters["delivered"] = static_cast<double>(rig.uploader->deliveredCount());
    const auto stopStart = Clock::now();
    rig.uploader->stop();
    state.counters["stop_ms"] =
        std::chrono::duration<double, std::milli>(Clock::now() - stopStart).count();
}
BENCHMARK(BM_RecordDesignEventWhileCollectorHangs)
    ->Iterations(20000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace nm

BENCHMARK_MAIN();
