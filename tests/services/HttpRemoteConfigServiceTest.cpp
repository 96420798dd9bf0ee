/*
 * Drives HttpRemoteConfigService through its two steps, a fetch that obtains values and an
 * activation that makes them readable, against a loopback server whose answer can be swapped. Rig
 * turns both asynchronous calls into blocking ones by draining the main thread queue until the
 * continuation has run. The tests cover how JSON values turn into strings, that a failed fetch
 * leaves active values alone, how overlapping and cached fetches save requests, and that
 * destroying the service drops its continuation.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <mutex>
#include <optional>

#include "LoopbackServer.h"
#include "MainThread.h"
#include "TempDirectory.h"
#include "platform/services/HttpRemoteConfigService.h"

namespace nm {
namespace {

using namespace std::chrono_literals;
using test::LoopbackServer;

// A configuration server whose answer the test changes between fetches.
class ConfigServer {
  public:
    ConfigServer()
        : server_([this](const LoopbackServer::Request&) {
              // The handler runs on the server's side while the test may be swapping the answer,
              // so both take the lock, and the response is copied out under it.
              std::lock_guard lock(mutex_);
              return response_;
          }) {}

    void answer(LoopbackServer::Response response) {
        std::lock_guard lock(mutex_);
        response_ = std::move(response);
    }
    void answer(std::string body) { answer(LoopbackServer::Response(200, std::move(body))); }

    LoopbackServer& server() { return server_; }

  private:
    // The server is declared last so that the mutex and the response exist before its handler can
    // run, and so that it is destroyed before them.
    std::mutex mutex_;
    LoopbackServer::Response response_;
    LoopbackServer server_;
};

struct Rig {
    // The limits end with a cap of 256 * 1024 = 262144 bytes, the figure that the oversized case
    // expects in its message.
    explicit Rig(std::string url, std::chrono::milliseconds timeout = 2s)
        : service(queue, {std::move(url), {1s, timeout, 256 * 1024}}) {}

    // Fetches and waits for the continuation.
    TaskOutcome fetch(std::chrono::seconds cacheExpiration = 0s) {
        // The continuation runs inside drainUntil on this same thread, so a plain local needs no
        // lock. If it never comes, the expectation has already failed and the fallback merely
        // avoids reading an empty optional.
        std::optional<TaskOutcome> outcome;
        service.fetch(cacheExpiration, [&](const TaskOutcome& o) { outcome = o; });
        EXPECT_TRUE(test::drainUntil(queue, [&] { return outcome.has_value(); }));
        return outcome.value_or(TaskOutcome::cancelled());
    }

    bool activate() {
        std::optional<bool> activated;
        // The flag says whether new values took effect. False with a normal outcome means there
        // was nothing to activate and is not an error.
        service.activate([&](const TaskOutcome& o, bool a) {
            EXPECT_FALSE(o.isFaulted() || o.isCancelled());
            activated = a;
        });
        EXPECT_TRUE(test::drainUntil(queue, [&] { return activated.has_value(); }));
        return activated.value_or(false);
    }

    // Declared before the service, which is constructed with it, so the queue also outlives the
    // service.
    MainThreadQueue queue;
    HttpRemoteConfigService service;
};

TEST(HttpRemoteConfigService, FetchedValuesApplyOnActivation) {
    ConfigServer config;
    config.answer(R"({"adDelay":"30","autoad":120,"ratio":0.50,"big":1e3,"nitro":true,
                      "off":false,"gone":null,"list":[1,"a"],"nested":{"a":{"b":2}},
                      "text":"caf\u00e9 \"q\""})");
    Rig rig(config.server().url("/config.json"));
    EXPECT_EQ(rig.service.lastFetchStatus(), LastFetchStatus::Pending);

    const TaskOutcome outcome = rig.fetch();
    EXPECT_EQ(outcome.state, TaskOutcome::State::Succeeded);
    EXPECT_EQ(rig.service.lastFetchStatus(), LastFetchStatus::Success);
    EXPECT_EQ(rig.service.getString("adDelay"), "") << "fetched values wait for activation";

    EXPECT_TRUE(rig.activate());
    // Numbers keep the spelling of the source, 0.50 and 1e3 rather than 0.5 and 1000, so they
    // cannot simply be reprinted from parsed values. Strings are unescaped, lists and objects
    // become compact JSON text, and a null reads as empty just like the absent versionNumber.
    const std::pair<const char*, const char*> expected[] = {
        {"adDelay", "30"},      {"autoad", "120"},      {"ratio", "0.50"},
        {"big", "1e3"},         {"nitro", "true"},      {"off", "false"},
        {"gone", ""},           {"list", R"([1,"a"])"}, {"nested", R"({"a":{"b":2}})"},
        {"text", "café \"q\""}, {"versionNumber", ""},
    };
    for (const auto& [key, value] : expected) EXPECT_EQ(rig.service.getString(key), value) << key;
    EXPECT_FALSE(rig.activate()) << "nothing new to activate";
    EXPECT_EQ(rig.service.getString("adDelay"), "30");
}

TEST(HttpRemoteConfigService, FailedFetchChangesNothing) {
    struct Case {
        const char* name;
        LoopbackServer::Response response;
        const char* error;
    };
    // The server error carries a valid body, so the status alone must reject it. The NUL case
    // passes the length 16 because a plain literal would end at the NUL, leaving the body
    // truncated instead. The oversized value has 300 * 1024 = 307200 characters, above the cap of
    // 262144 bytes.
    const Case cases[] = {
        {"server error", {500, "{\"adDelay\":\"1\"}"}, "HTTP status 500"},
        {"timeout", LoopbackServer::Response::hanging(), "request timed out"},
        {"array", {200, "[1,2]"}, "response is not a JSON object"},
        {"string", {200, "\"adDelay\""}, "response is not a JSON object"},
        {"number", {200, "42"}, "response is not a JSON object"},
        {"empty", {200, ""}, "response is not valid JSON"},
        {"truncated", {200, "{\"adDelay\":\"3"}, "response is not valid JSON"},
        {"trailing", {200, "{\"adDelay\":\"3\"} x"}, "response is not valid JSON"},
        {"NUL byte", {200, std::string("{\"adDelay\":\"1\0\"}", 16)}, "binary data"},
        {"escaped NUL", {200, "{\"adDelay\":\"1\\u0000\"}"}, "binary data"},
        {"bad UTF-8", {200, "{\"adDelay\":\"\xff\xfe\"}"}, "response is not valid JSON"},
        // Parsers and printers recurse: this would overflow the fetch thread's stack.
        {"deeply nested",
         {200, "{\"adDelay\":" + std::string(50000, '[') + std::string(50000, ']') + "}"},
         "response nests deeper than 64 levels"},
        {"oversized",
         {200, "{\"adDelay\":\"" + std::string(300 * 1024, '1') + "\"}"},
         "response larger than 262144 bytes"},
    };
    ConfigServer config;
    // The short timeout keeps the hanging case from holding up the test for the default two
    // seconds.
    Rig rig(config.server().url("/config.json"), 300ms);
    // Gives every failing case an active value to threaten: afterwards adDelay must still read 30,
    // though several of the rejected bodies offer something else.
    config.answer(R"({"adDelay":"30"})");
    ASSERT_EQ(rig.fetch().state, TaskOutcome::State::Succeeded);
    ASSERT_TRUE(rig.activate());

    for (const Case& c : cases) {
        config.answer(c.response);
        const TaskOutcome outcome = rig.fetch();
        EXPECT_TRUE(outcome.isFaulted()) << c.name;
        EXPECT_NE(outcome.error.find(c.error), std::string::npos)
            << c.name << ": " << outcome.error;
        EXPECT_EQ(rig.service.lastFetchStatus(), LastFetchStatus::Failure) << c.name;
        // False here shows that the rejected answer left nothing behind waiting to be activated.
        EXPECT_FALSE(rig.activate()) << c.name;
        EXPECT_EQ(rig.service.getString("adDelay"), "30") << c.name;
    }
}

TEST(HttpRemoteConfigService, FetchesDuringOneInFlightShareItsRequest) {
    ConfigServer config;
    // The delay keeps the first request in flight while the second fetch is made; an immediate
    // answer could let each send its own.
    config.answer(LoopbackServer::Response::after(200ms, R"({"bannerAd":"3"})"));
    Rig rig(config.server().url());
    int completed = 0;
    // Adds one for each continuation that did not fault, so reaching 2 means that both callers
    // were told of success from the one request.
    rig.service.fetch(0s, [&](const TaskOutcome& o) { completed += !o.isFaulted(); });
    rig.service.fetch(0s, [&](const TaskOutcome& o) { completed += !o.isFaulted(); });
    EXPECT_EQ(rig.service.lastFetchStatus(), LastFetchStatus::Pending);
    ASSERT_TRUE(test::drainUntil(rig.queue, [&] { return completed == 2; }));
    EXPECT_EQ(config.server().requestCount(), 1);

    rig.fetch();
    EXPECT_EQ(config.server().requestCount(), 2) << "a later fetch asks again";
    // With an expiration of zero the values always count as stale, as in the fetch above. With an
    // hour, those just fetched are reused and the continuation still runs.
    rig.fetch(std::chrono::hours(1));
    EXPECT_EQ(config.server().requestCount(), 2) << "fresh values within the cache expiration";
}

TEST(HttpRemoteConfigService, ReadsALocalFile) {
    test::TempDirectory dir;
    std::ofstream(dir.file("config.json")) << R"({"OnNextAd":"2"})";
    Rig rig("file://" + dir.file("config.json"));
    ASSERT_EQ(rig.fetch().state, TaskOutcome::State::Succeeded);
    rig.activate();
    EXPECT_EQ(rig.service.getString("OnNextAd"), "2");

    // A missing file is an ordinary failed fetch, reported through the continuation and the status
    // rather than thrown.
    Rig missing("file://" + dir.file("absent.json"));
    EXPECT_TRUE(missing.fetch().isFaulted());
    EXPECT_EQ(missing.service.lastFetchStatus(), LastFetchStatus::Failure);
}

TEST(HttpRemoteConfigService, DestroyedServiceRunsNoContinuation) {
    ConfigServer config;
    config.answer(LoopbackServer::Response::hanging());
    MainThreadQueue queue;
    // The flag and the queue are declared outside the block so that both outlive the service and
    // can be examined after its destruction.
    bool called = false;
    {
        // With a 30 second timeout and a server that never answers, the request is certain to be
        // pending when the service is destroyed.
        HttpRemoteConfigService service(queue, {config.server().url(), {1s, 30s, 1024}});
        service.fetch(0s, [&](const TaskOutcome&) { called = true; });
        ASSERT_TRUE(config.server().waitForRequests(1, 2s));
    }
    // Runs whatever the destroyed service may have left in the queue; a continuation posted before
    // its end would show up here.
    queue.drain();
    EXPECT_FALSE(called);
}

}  // namespace
}  // namespace nm
