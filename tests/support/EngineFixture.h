#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/MemoryPrefStore.h"

namespace nm::test {

class EngineTest : public ::testing::Test {
  protected:
    void run(double seconds) { advance(engine, clock, seconds); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            clock.advance(1.0 / 60);
            engine.frame();
        }
    }

    // Declared before the engine so components may write to it until they are destroyed.
    std::vector<std::string> journal;
    ManualClock clock;
    MemoryPrefStore store;
    Engine engine{clock, store};
};

}  // namespace nm::test
