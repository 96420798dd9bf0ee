/*
 * Checks the recorder that collects seconds per frame phase, keeps the slowest frames and can
 * stream one CSV row per frame. Times are added phase by phase and become a frame at endFrame. The
 * first test feeds it fixed numbers; the second lets the engine fill it.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <sstream>

#include "platform/FrameTimeRecorder.h"
#include "support/EngineFixture.h"

namespace nm::test {
namespace {

TEST(FrameTimeRecorder, KeepsTheWorstFramesSlowestFirstAndTheirPercentile) {
    // Room for three worst frames out of five, so the frames of 1 ms and 2 ms must drop out.
    FrameTimeRecorder recorder(3);
    std::ostringstream csv;
    recorder.streamTo(&csv);
    const double totals[] = {0.001, 0.010, 0.002, 0.008, 0.003};
    long frame = 0;
    for (double total : totals) {
        recorder.add(FramePhase::Logic, total / 4);
        recorder.add(FramePhase::Render, total * 3 / 4);
        recorder.endFrame(++frame, 3);
    }
    ASSERT_EQ(recorder.worst().size(), 3u);
    EXPECT_EQ(recorder.worst()[0].frame, 2);
    EXPECT_EQ(recorder.worst()[1].frame, 4);
    EXPECT_EQ(recorder.worst()[2].frame, 5);
    EXPECT_EQ(recorder.worst()[0].slowestPhase(), FramePhase::Render);
    // Percentiles cover the frames that dropped out too: sorted, the totals are 1, 2, 3, 8 and 10
    // ms, so 0.6 of five picks the third.
    EXPECT_FLOAT_EQ(recorder.percentile(0.6), 0.003f);
    EXPECT_FLOAT_EQ(recorder.percentile(1.0), 0.010f);
    EXPECT_FLOAT_EQ(recorder.percentile(0.0), 0.001f);

    std::istringstream lines(csv.str());
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line, "frame,scene,logic_ms,physics_ms,render_ms,present_ms,total_ms");
    std::getline(lines, line);
    // This second read skips the row of frame 1, so the check below sees frame 2.
    std::getline(lines, line);
    EXPECT_EQ(line, "2,3,2.500,0.000,7.500,0.000,10.000");
    EXPECT_NE(recorder.summary().find("frame 2 in scene 3: 10.000 ms, mostly render (7.500 ms)"),
              std::string::npos);
}

class RecordedFrames : public EngineTest {};

// The front end measures its present itself; it does not count twice as drawing.
TEST_F(RecordedFrames, EveryFrameIsMeasuredAndThePresentIsNotDrawing) {
    FrameTimeRecorder recorder;
    engine.setFrameTimes(&recorder);
    engine.render = [this] {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(2);
        while (std::chrono::steady_clock::now() < until) {
        }
        // The last frame runs without a recorder, hence the null check.
        if (FrameTimeRecorder* times = engine.frameTimes()) times->add(FramePhase::Present, 0.001);
    };
    frames(4);
    // The recorder is local to this test, so the engine must let go of its pointer before it ends.
    engine.setFrameTimes(nullptr);
    frames(1);
    ASSERT_EQ(recorder.frames(), 4u);
    const FrameTiming& worst = recorder.worst().front();
    EXPECT_DOUBLE_EQ(worst.seconds[static_cast<size_t>(FramePhase::Present)], 0.001);
    // Of at least 2 ms spent in the callback, 1 ms is booked as present, which leaves about 1 ms
    // for drawing.
    EXPECT_GE(worst.seconds[static_cast<size_t>(FramePhase::Render)], 0.0009);
    EXPECT_GE(worst.total(), 0.002);
}

}  // namespace
}  // namespace nm::test
