/*
 * Tests the background delivery of queued analytics events against a real HTTP server on the
 * loopback interface. Events enter through DurableAnalytics into the queue; the uploader's worker
 * reads them in batches, posts them, and removes those that were accepted or rejected for good.
 * Its counts reach the main thread through a queue of their own, so a test must drain that before
 * it reads them. The scripted collector answers with success, outages, rejections, redirects,
 * requests to wait or silence, and the tests then compare what it accepted with what is still
 * queued.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <ctime>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include "LoopbackServer.h"
#include "MainThread.h"
#include "TempDirectory.h"
#include "platform/Debug.h"
#include "platform/services/AnalyticsQueue.h"
#include "platform/services/AnalyticsUploader.h"
#include "platform/services/DurableAnalytics.h"

namespace nm {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;
using test::LoopbackServer;

// A collector that accepts while `up` and counts every event it accepted, by id.
class Collector {
  public:
    using Decide = std::function<LoopbackServer::Response(const json& events, int request)>;

    // The handler runs the test's decision with the mutex held, so a decision may change captured
    // test data without being run twice at once, but it must not call accepted() or
    // largestBatch(), which take the same lock.
    explicit Collector(Decide decide)
        : decide_(std::move(decide)), server_([this](const LoopbackServer::Request& request) {
              const json events = json::parse(request.body)["events"];
              std::lock_guard lock(mutex_);
              largestBatch_ = std::max(largestBatch_, events.size());
              // Requests are numbered from 0, so a decision can treat the first one differently.
              LoopbackServer::Response response = decide_(events, requests_++);
              if (response.status == 200) {
                  // A batch counts as accepted if it was answered with 200. An id sent again after
                  // that would reach a count of 2, which is how a double delivery shows up.
                  for (const json& event : events) ++accepted_[event["id"].get<std::string>()];
              }
              return response;
          }) {}

    std::string url() const { return server_.url("/collect"); }
    std::map<std::string, int> accepted() const {
        std::lock_guard lock(mutex_);
        return accepted_;
    }
    std::size_t largestBatch() const {
        std::lock_guard lock(mutex_);
        return largestBatch_;
    }
    LoopbackServer& server() { return server_; }

  private:
    Decide decide_;
    mutable std::mutex mutex_;
    std::map<std::string, int> accepted_;
    std::size_t largestBatch_ = 0;
    int requests_ = 0;
    // Declared last, so it starts after the mutex and counters its handler uses and is destroyed
    // before them.
    LoopbackServer server_;
};

// Sends without a gathering delay and retries after 5 to 20 milliseconds, so that tests with
// failed uploads finish quickly.
AnalyticsUploader::Settings fastSettings(const std::string& url) {
    AnalyticsUploader::Settings settings;
    settings.collectorUrl = url;
    settings.gatherDelay = 0ms;
    settings.initialBackoff = 5ms;
    settings.maxBackoff = 20ms;
    return settings;
}

// Everything one uploader needs, in an order that matters: members are destroyed from the last to
// the first, so the uploader goes before the queue and the main-thread queue it refers to, and the
// directory goes last.
struct Rig {
    explicit Rig(AnalyticsUploader::Settings settings)
        : queue({dir.file("analytics.db")}), uploader(mainThread, queue, std::move(settings)) {}

    test::TempDirectory dir;
    MainThreadQueue mainThread;
    AnalyticsQueue queue;
    AnalyticsUploader uploader;
    DurableAnalytics analytics{queue, &uploader};
};

TEST(AnalyticsUploader, AnOutageKeepsEveryEventAndEachIsThenDeliveredOnce) {
    // Atomic because the test changes it while the server's handler reads it.
    std::atomic<bool> up{false};
    Collector collector([&](const json&, int) {
        return LoopbackServer::Response{up ? 200 : 503, "{}"};
    });
    Rig rig(fastSettings(collector.url()));
    LogCapture log;
    for (int i = 0; i < 1100; ++i) rig.analytics.newDesignEvent("Before_" + std::to_string(i));
    rig.analytics.initialize();
    // Four requests mean that the refused batch has been tried again several times before more
    // events are added.
    ASSERT_TRUE(
        test::drainUntil(rig.mainThread, [&] { return collector.server().requestCount() >= 4; }));
    for (int i = 0; i < 100; ++i) rig.analytics.newDesignEvent("During_" + std::to_string(i));
    // Refused events are not removed: 1100 from before the start and 100 from during the outage.
    EXPECT_EQ(rig.queue.size(), 1200);
    EXPECT_TRUE(collector.accepted().empty());

    up = true;
    ASSERT_TRUE(
        test::drainUntil(rig.mainThread, [&] { return rig.uploader.deliveredCount() == 1200; }));
    EXPECT_EQ(rig.queue.size(), 0);
    const auto accepted = collector.accepted();
    EXPECT_EQ(accepted.size(), 1200u);
    for (const auto& [id, times] : accepted) EXPECT_EQ(times, 1) << id;
    // A batch holds at most 500 events, so 1200 of them need at least three requests.
    EXPECT_EQ(collector.largestBatch(), 500u);
    // One warning for the whole outage, although at least four uploads failed.
    EXPECT_EQ(log.count("Analytics upload failed (HTTP status 503); events stay queued and are "
                        "sent again later"),
              1);
    EXPECT_TRUE(log.contains("Analytics collector reachable again; delivery resumed"));
}

// The worker reads and removes its batches itself: a main thread busy elsewhere (no drain)
// holds back only the counts.
TEST(AnalyticsUploader, DeliversWhileTheMainThreadDrainsNothing) {
    Collector collector([](const json&, int) { return LoopbackServer::Response{200, "{}"}; });
    Rig rig(fastSettings(collector.url()));
    for (int i = 0; i < 1200; ++i) rig.analytics.newDesignEvent("Event_" + std::to_string(i));
    rig.analytics.initialize();
    // The queue is polled without draining, so the loop needs a time limit of its own.
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (rig.queue.size() > 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(5ms);
    }
    EXPECT_EQ(rig.queue.size(), 0);
    EXPECT_EQ(collector.accepted().size(), 1200u);
    // All events are delivered by now, but the counts still wait in the main-thread queue until
    // the drain below.
    EXPECT_EQ(rig.uploader.deliveredCount(), 0);
    rig.mainThread.drain();
    EXPECT_EQ(rig.uploader.deliveredCount(), 1200);
}

TEST(AnalyticsUploader, DropsOnlyWhatTheCollectorRejectsAsMalformed) {
    std::string rejected;
    Collector collector([&](const json& events, int request) {
        if (request == 0) {
            // The middle event of the first batch is rejected, together with an id that was never
            // sent. The unknown id must not add to the dropped count.
            rejected = events[1]["id"];
            return LoopbackServer::Response{400, json({{"rejected", {rejected, "other"}}}).dump()};
        }
        // A 400 whose body is no list names no culprit, so the events it answers are all given up.
        if (events[0]["name"] == "Second") return LoopbackServer::Response(400, "not a list");
        return LoopbackServer::Response{200, "{}"};
    });
    Rig rig(fastSettings(collector.url()));
    LogCapture log;
    for (int i = 0; i < 3; ++i) rig.analytics.newDesignEvent("First");
    rig.analytics.initialize();
    // The worker removes the rows before the counts reach the main thread: wait for both.
    ASSERT_TRUE(test::drainUntil(
        rig.mainThread, [&] { return rig.queue.size() == 0 && rig.uploader.droppedCount() >= 1; }));
    EXPECT_EQ(rig.uploader.droppedCount(), 1);
    // The two events that were not rejected are sent again and accepted.
    EXPECT_EQ(collector.accepted().size(), 2u);
    EXPECT_EQ(collector.accepted().count(rejected), 0u);

    for (int i = 0; i < 2; ++i) rig.analytics.newDesignEvent("Second");
    ASSERT_TRUE(test::drainUntil(
        rig.mainThread, [&] { return rig.queue.size() == 0 && rig.uploader.droppedCount() >= 3; }));
    // One from the first round and both of the second.
    EXPECT_EQ(rig.uploader.droppedCount(), 3) << "a refusal without a list drops its batch";
    EXPECT_EQ(collector.accepted().size(), 2u);
    // The second log line may arrive after the counts, so it is waited for separately.
    ASSERT_TRUE(test::drainUntil(rig.mainThread, [&] { return log.lines().size() >= 2; }));
    EXPECT_EQ(log.lines()[0],
              "Analytics collector rejected 1 malformed events; they were dropped (1 in total)");
}

// The redirect target would answer a GET with 200: that must not count as delivery.
TEST(AnalyticsUploader, ARedirectedBatchStaysQueued) {
    LoopbackServer server([](const LoopbackServer::Request& request) {
        if (request.target != "/collect") return LoopbackServer::Response(200, "{}");
        LoopbackServer::Response response(302);
        response.headers.push_back("Location: /elsewhere");
        return response;
    });
    Rig rig(fastSettings(server.url("/collect")));
    LogCapture log;
    for (int i = 0; i < 42; ++i) rig.analytics.newDesignEvent("Event");
    rig.analytics.initialize();
    // Three requests leave room for a followed redirect or a wrongly accepted batch to show.
    ASSERT_TRUE(test::drainUntil(rig.mainThread, [&] { return server.requestCount() >= 3; }));
    // Stopping first means that the worker can post nothing more, so the drain after it collects
    // the final counts.
    rig.uploader.stop();
    rig.mainThread.drain();
    EXPECT_EQ(rig.queue.size(), 42);
    EXPECT_EQ(rig.uploader.deliveredCount(), 0);
    EXPECT_TRUE(
        log.contains("Analytics upload failed (HTTP status 302); events stay queued and "
                     "are sent again later"));
}

// Writes a time in the date form HTTP headers use, always in GMT. Fractions of a second are lost:
// 13.7 s becomes 13.
std::string httpDate(std::chrono::system_clock::time_point when) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[64];
    std::strftime(text, sizeof text, "%a, %d %b %Y %H:%M:%S GMT", &utc);
    return text;
}

TEST(AnalyticsUploader, WaitsAsLongAsTheCollectorAsksBeforeTryingAgain) {
    struct Case {
        int status;
        std::function<std::string()> retryAfter;
        std::chrono::milliseconds atLeast;
        std::chrono::milliseconds below;
        std::string logged;
        // The longest wait the uploader will accept; the last case lowers it to one second.
        std::chrono::milliseconds cap = 1min;
    };
    // Seconds and dates are obeyed for 429 and 503. An unreadable value, or a status of 500, falls
    // back to the short backoff. The date case asks for three seconds but expects at least two,
    // because the header drops the fraction: asked at 10.7 s, it names 13 s and leaves 2.3 s. A
    // whole day is cut to the cap and logged.
    const Case cases[] = {
        {429, [] { return "2"; }, 2s, 4s, {}},
        {503, [] { return httpDate(std::chrono::system_clock::now() + 3s); }, 2s, 5s, {}},
        {503, [] { return "soon"; }, 0ms, 1s, {}},
        {500, [] { return "2"; }, 0ms, 1s, {}},
        {429, [] { return "86400"; }, 1s, 3s,
         "Analytics collector asked to wait 86400 s; waiting 1 s", 1s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.status) + " with Retry-After " + c.retryAfter());
        std::mutex mutex;
        std::vector<std::chrono::steady_clock::time_point> times;
        Collector collector([&](const json&, int request) {
            std::lock_guard lock(mutex);
            times.push_back(std::chrono::steady_clock::now());
            if (request > 0) return LoopbackServer::Response{200, "{}"};
            LoopbackServer::Response refusal(c.status);
            // The header is built when the refusal is sent, so a date in it counts from that
            // moment and not from the start of the test.
            refusal.headers.push_back("Retry-After: " + c.retryAfter());
            return refusal;
        });
        AnalyticsUploader::Settings settings = fastSettings(collector.url());
        settings.maxRetryAfter = c.cap;
        Rig rig(settings);
        LogCapture log;
        for (int i = 0; i < 3; ++i) rig.analytics.newDesignEvent("Event");
        rig.analytics.initialize();
        ASSERT_TRUE(test::drainUntil(
            rig.mainThread, [&] { return rig.uploader.deliveredCount() == 3; }, 10s));
        // Copied under the lock, since the handler fills the original on the server's side.
        std::vector<std::chrono::steady_clock::time_point> tries;
        {
            std::lock_guard lock(mutex);
            tries = times;
        }
        // One refusal and one success: the wait must not be broken by an early try, and all three
        // events travel together in the second.
        ASSERT_EQ(tries.size(), 2u);
        EXPECT_GE(tries[1] - tries[0], c.atLeast);
        EXPECT_LT(tries[1] - tries[0], c.below);
        EXPECT_EQ(rig.queue.size(), 0);
        for (const auto& [id, count] : collector.accepted()) {
            EXPECT_EQ(count, 1) << id;
        }
        if (!c.logged.empty()) {
            EXPECT_TRUE(log.contains(c.logged));
        }
    }
}

TEST(AnalyticsUploader, StopsWithinASecondWhileTheCollectorNeverAnswers) {
    Collector collector([](const json&, int) { return LoopbackServer::Response::hanging(); });
    AnalyticsUploader::Settings settings = fastSettings(collector.url());
    // Far longer than the second allowed below, so a quick stop has to come from breaking off the
    // request and not from its timeout.
    settings.limits.totalTimeout = 60s;
    Rig rig(settings);
    rig.analytics.newDesignEvent("Pending");
    rig.analytics.initialize();
    // Makes sure that the request is under way, so stop() is tested against a worker that is
    // waiting for an answer.
    ASSERT_TRUE(
        test::drainUntil(rig.mainThread, [&] { return collector.server().requestCount() == 1; }));

    const auto start = std::chrono::steady_clock::now();
    rig.uploader.stop();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
    EXPECT_EQ(rig.queue.size(), 1) << "an unanswered event stays for the next run";
}

}  // namespace
}  // namespace nm
