#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "platform/sdl/WorkCrew.h"

namespace nm {
namespace {

// Every task of every run runs once, on a worker of the crew, and a run returns only when all
// of its tasks are done: runs back to back, and after the threads have fallen asleep.
TEST(WorkCrew, RunsEachTaskOnceAndReturnsWhenAllAreDone) {
    for (const int threads : {1, 4}) {
        WorkCrew crew(threads);
        for (int run = 0; run < 200; ++run) {
            const int count = 1 + run % 37;
            std::vector<std::atomic<int>> ran(static_cast<size_t>(count));
            std::atomic<int> outside{0};
            crew.run(count, [&](int index, int worker) {
                if (worker < 0 || worker >= crew.threads()) outside.fetch_add(1);
                ran[static_cast<size_t>(index)].fetch_add(1);
            });
            for (int i = 0; i < count; ++i) ASSERT_EQ(ran[static_cast<size_t>(i)].load(), 1) << i;
            ASSERT_EQ(outside.load(), 0);
            if (run % 50 == 49) {
                std::this_thread::sleep_for(
                    std::chrono::microseconds(3 * WorkCrew::kSpinMicroseconds));
            }
        }
    }
}

}  // namespace
}  // namespace nm
