/*
 * Checks that SdkEvent copes with handlers that change its list while it fires, and with removal
 * during a call on another thread.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "ads/sdk/SdkEvent.h"

namespace nm {
namespace {

TEST(SdkEventTest, HandlersMayRemoveAndAddWhileTheEventIsRaised) {
    SdkEvent<std::string> event;
    std::vector<std::string> seen;
    int second = 0;
    event.add([&](const std::string& s) {
        seen.push_back("first " + s);
        // Removing the second handler here cancels its turn in this same firing, so "second a"
        // never appears. A handler added here first runs at the next firing, hence "added b".
        event.remove(second);
        event.add([&](const std::string& t) { seen.push_back("added " + t); });
    });
    second = event.add([&](const std::string& s) { seen.push_back("second " + s); });
    event.fire("a");
    event.fire("b");
    EXPECT_EQ(seen, (std::vector<std::string>{"first a", "first b", "added b"}));
}

TEST(SdkEventTest, RemoveWaitsForAHandlerRunningOnAnotherThread) {
    SdkEvent<> event;
    std::atomic<bool> running{false};
    std::atomic<bool> finished{false};
    const int id = event.add([&] {
        running = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        finished = true;
    });
    std::thread sdkThread([&] { event.fire(); });
    while (!running) std::this_thread::yield();
    // Must block until the running handler returns; otherwise finished would still be false.
    event.remove(id);
    EXPECT_TRUE(finished);
    sdkThread.join();
    EXPECT_EQ(event.size(), 0u);
}

}  // namespace
}  // namespace nm
