/*
 * Runs an AnalyticsUploader against a loopback HTTP server and a prepared crash directory, and
 * checks when a crash report is posted, kept or taken out of the directory. CrashRig derives its
 * settings from the server's address, so the server has to exist first. The server handlers tell
 * crash posts from event posts by the target's prefix and count them in atomics, while the tests
 * pump the main thread queue with drainUntil to let answers take effect. The last two tests call
 * the endpoint and body builders directly and need neither server nor directory.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "LoopbackServer.h"
#include "MainThread.h"
#include "TempDirectory.h"
#include "platform/Debug.h"
#include "platform/services/AnalyticsQueue.h"
#include "platform/services/AnalyticsUploader.h"
#include "platform/services/CrashReportUploader.h"
#include "platform/services/DurableAnalytics.h"

namespace nm {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;
using test::LoopbackServer;
namespace fs = std::filesystem;

// Both raw reports in CrashRig hold this text, so they differ only in name and suffix. The
// delivery test checks the posted JSON against it: "signal 11 SIGSEGV" becomes the number 11 and
// the name SIGSEGV, and the two frame lines become an array of two.
constexpr const char* kReport =
    "NearMiss crash report\n"
    "reason signal\n"
    "signal 11 SIGSEGV\n"
    "fault 0x0\n"
    "time 1700000000\n"
    "pid 42\n"
    "build 0123abcd\n"
    "executable /usr/games/nearmiss\n"
    "pc 0x1234\n"
    "frame 0x1234\n"
    "frame 0x5678\n"
    "log Crash reporting initialized successfully\n"
    "maps\n";

// A crash directory as the game leaves it after showing one report, with a second one not
// shown yet, and an uploader whose collector is `server`.
struct CrashRig {
    explicit CrashRig(const LoopbackServer& server) {
        // An ofstream creates no missing directories, so without this the three writes below would
        // fail silently. Each temporary stream closes at the end of its statement, which leaves
        // the files complete before an uploader can look at them.
        fs::create_directories(crashes);
        std::ofstream(crashes + "/crash-1700000000-42.crash.seen") << kReport;
        std::ofstream(crashes + "/crash-1700000000-42.txt") << "readable copy";
        std::ofstream(crashes + "/crash-1700000100-43.crash") << kReport;
        settings.collectorUrl = server.url("/v1/collect?key=hush");
        settings.gatherDelay = 0ms;
        // Backoff stays within 20 ms, so a wait of a whole second between two posts can only come
        // from the server's Retry-After header.
        settings.initialBackoff = 5ms;
        settings.maxBackoff = 20ms;
        settings.crashDirectory = crashes;
    }

    bool exists(const std::string& name) const { return fs::exists(crashes + "/" + name); }

    // The order matters: crashes and queue are initialised from dir, and because members are
    // destroyed in reverse, the database is closed before its directory goes away.
    test::TempDirectory dir;
    std::string crashes = dir.file("crashes");
    AnalyticsUploader::Settings settings;
    MainThreadQueue mainThread;
    AnalyticsQueue queue{{dir.file("analytics.db")}};
};

TEST(CrashReportUploader, AReportStaysOnDiskUntilTheCollectorAcceptsIt) {
    std::atomic<int> crashPosts{0};
    // Taken by the server, so a slow main thread cannot shorten the measured wait.
    std::atomic<std::chrono::steady_clock::time_point> refused{};
    std::atomic<std::chrono::steady_clock::time_point> retried{};
    LoopbackServer server([&](const LoopbackServer::Request& request) {
        if (!request.target.starts_with("/v1/crashes")) return LoopbackServer::Response(200, "{}");
        // The old value decides: the first crash post sees 0 and falls through to the refusal, the
        // second sees 1 and is accepted.
        if (crashPosts++ > 0) {
            retried = std::chrono::steady_clock::now();
            return LoopbackServer::Response(202);
        }
        refused = std::chrono::steady_clock::now();
        LoopbackServer::Response refusal(503);
        refusal.headers.push_back("Retry-After: 1");
        return refusal;
    });
    CrashRig rig(server);
    LogCapture log;
    AnalyticsUploader uploader(rig.mainThread, rig.queue, rig.settings);
    uploader.start();
    // The count rises inside the handler, before the refusal has been sent. The file check that
    // follows therefore shows that posting alone does not remove a report.
    ASSERT_TRUE(test::drainUntil(rig.mainThread, [&] { return crashPosts == 1; }));
    rig.mainThread.drain();
    EXPECT_TRUE(rig.exists("crash-1700000000-42.crash.seen")) << "refused: kept";

    // The file leaves only after the 202, so both time stamps have been stored by the time they
    // are subtracted below.
    ASSERT_TRUE(test::drainUntil(rig.mainThread,
                                 [&] { return !rig.exists("crash-1700000000-42.crash.seen"); }));
    EXPECT_GE(retried.load() - refused.load(), 1s) << "Retry-After honoured";
    EXPECT_TRUE(rig.exists("crash-1700000000-42.txt")) << "the player's copy stays";
    EXPECT_TRUE(rig.exists("crash-1700000100-43.crash")) << "a report not shown yet waits";
    ASSERT_TRUE(test::drainUntil(rig.mainThread, [&] {
        return log.contains("Crash report crash-1700000000-42 delivered");
    }));
    uploader.stop();
    EXPECT_EQ(crashPosts, 2) << "sent again only while refused";

    const auto requests = server.requests();
    // The total covers every target, so two requests also mean that the report not shown yet was
    // never posted.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].method, "POST");
    EXPECT_EQ(requests[1].target, "/v1/crashes?key=hush");
    EXPECT_EQ(requests[0].body, requests[1].body);
    const json body = json::parse(requests[1].body);
    EXPECT_EQ(body["id"], "crash-1700000000-42");
    EXPECT_EQ(body["installation"], rig.queue.installId());
    EXPECT_EQ(body["reason"], "signal");
    EXPECT_EQ(body["signal"], "SIGSEGV");
    EXPECT_EQ(body["signalNumber"], 11);
    EXPECT_EQ(body["faultAddress"], "0x0");
    EXPECT_EQ(body["time"], 1700000000);
    EXPECT_EQ(body["pid"], 42);
    EXPECT_EQ(body["build"], "0123abcd");
    EXPECT_EQ(body["pc"], "0x1234");
    EXPECT_EQ(body["frames"], json({"0x1234", "0x5678"}));
    EXPECT_EQ(body["log"], json({"Crash reporting initialized successfully"}));
    EXPECT_EQ(body["summary"], "SIGSEGV");
    EXPECT_TRUE(body["text"].get<std::string>().starts_with("NearMiss crash report\n"));

    EXPECT_EQ(log.count("Crash report upload failed (HTTP status 503); reports stay on disk and "
                        "are sent again later"),
              1);
    // The key from the collector URL has to reach the crash endpoint, as the target check above
    // shows, but must not appear in a log line.
    for (const std::string& line : log.lines()) EXPECT_EQ(line.find("hush"), line.npos) << line;
}

// Events and crash reports share one uploader but not one delay: a refusal asking for 60 seconds
// must hold back the crash reports alone.
TEST(CrashReportUploader, ARefusingCrashEndpointHoldsNoEventBack) {
    std::atomic<int> crashPosts{0};
    LoopbackServer server([&](const LoopbackServer::Request& request) {
        if (!request.target.starts_with("/v1/crashes")) return LoopbackServer::Response(200, "{}");
        ++crashPosts;
        LoopbackServer::Response refusal(429);
        refusal.headers.push_back("Retry-After: 60");
        return refusal;
    });
    CrashRig rig(server);
    const LogCapture quiet;
    AnalyticsUploader uploader(rig.mainThread, rig.queue, rig.settings);
    DurableAnalytics analytics(rig.queue, &uploader);
    // Nothing here calls start() on the uploader; the first crash post arrives once the analytics
    // object that was given it is initialised.
    analytics.initialize();
    ASSERT_TRUE(test::drainUntil(rig.mainThread, [&] { return crashPosts == 1; }));
    // Recorded only after the refusal, so its delivery has to happen within the 60 second wait.
    analytics.newDesignEvent("AfterTheRefusal");
    ASSERT_TRUE(test::drainUntil(rig.mainThread, [&] { return uploader.deliveredCount() == 1; }));
    const auto start = std::chrono::steady_clock::now();
    uploader.stop();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1s) << "stops during the long wait";
    EXPECT_EQ(crashPosts, 1);
    EXPECT_TRUE(rig.exists("crash-1700000000-42.crash.seen"));
}

TEST(CrashReportUploader, TheCrashEndpointSitsBesideTheCollector) {
    // The last path segment gives way to "crashes" and the query is kept: /v1/events?k=1 becomes
    // /v1/crashes?k=1. After a trailing slash that segment is empty, so /a/b/ becomes
    // /a/b/crashes. Text that is no URL yields an empty string.
    const std::pair<const char*, const char*> cases[] = {
        {"https://h.example/v1/events?k=1", "https://h.example/v1/crashes?k=1"},
        {"http://h.example", "http://h.example/crashes"},
        {"http://h.example/", "http://h.example/crashes"},
        {"http://h.example:8080/collect", "http://h.example:8080/crashes"},
        {"http://u:p@h.example/a/b/", "http://u:p@h.example/a/b/crashes"},
        {"not a url", ""},
    };
    for (const auto& [collector, crashes] : cases) {
        EXPECT_EQ(CrashReportUploader::endpointFor(collector), crashes) << collector;
    }
}

TEST(CrashReportUploader, AnUnreadableReportIsStillSentWithWhatIsKnown) {
    // The byte 0xff is not valid UTF-8, and the JSON library by default throws when it serialises
    // such a string. The body must still parse, and comparing the whole object shows that the raw
    // text is left out.
    const json body = json::parse(CrashReportUploader::body("crash-1-2", "\xff garbage", "inst"));
    EXPECT_EQ(
        body,
        json({{"id", "crash-1-2"}, {"installation", "inst"}, {"summary", "unreadable report"}}));
}

}  // namespace
}  // namespace nm
