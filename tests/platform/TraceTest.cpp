/*
 * Checks trace output by installing a writer that keeps each emitted line as a string, then
 * comparing or parsing those lines. The writer is shared state behind static functions, so whoever
 * installs one has to hand the previous one back, or later events would go to an object that no
 * longer exists.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <vector>

#include "platform/Trace.h"
#include "support/EngineFixture.h"

namespace nm {
namespace {

using Json = nlohmann::ordered_json;

// Collects the trace while alive.
class TraceCapture {
  public:
    TraceCapture() {
        previous_ = Trace::setWriter([this](std::string_view line) { lines.emplace_back(line); });
    }
    ~TraceCapture() { Trace::setWriter(std::move(previous_)); }
    // The installed writer holds this object's address and the destructor restores the old writer,
    // so a copy would restore it a second time.
    TraceCapture(const TraceCapture&) = delete;
    TraceCapture& operator=(const TraceCapture&) = delete;

    std::vector<std::string> lines;

  private:
    Trace::Writer previous_;
};

TEST(Trace, IsSilentWithoutAWriter) {
    EXPECT_FALSE(Trace::enabled());
    // Emitted before the capture exists, so the empty list below also shows that nothing is
    // buffered for a later writer.
    Trace::emit("ignored", {{"n", 1}});
    TraceCapture capture;
    EXPECT_TRUE(Trace::enabled());
    EXPECT_TRUE(capture.lines.empty());
}

TEST(Trace, WritesOneObjectALineWithTheFieldsInOrder) {
    TraceCapture capture;
    const unsigned long long huge = 18'000'000'000'000'000'000ull;
    // The field named kind is left out because the event name already has that key. 18e18 exceeds
    // the signed 64-bit maximum of about 9.2e18 and is expected in floating form, and 0.1f prints
    // as 0.1 without its rounding digits.
    Trace::emit("event", {{"text", "a \"b\"\n"},
                          {"count", 3},
                          {"size", std::size_t{7}},
                          {"huge", huge},
                          {"ratio", 0.25},
                          {"speed", 0.1f},
                          {"ok", true},
                          {"kind", "not the kind"}});
    ASSERT_EQ(capture.lines.size(), 1u);
    EXPECT_EQ(capture.lines[0],
              R"({"kind":"event","game_time":null,"real_time":null,"text":"a \"b\"\n","count":3,)"
              R"("size":7,"huge":1.8e+19,"ratio":0.25,"speed":0.1,"ok":true})");
}

using TraceInEngine = test::EngineTest;

TEST_F(TraceInEngine, CarriesTheEnginesGameAndRealTime) {
    TraceCapture capture;
    engine.time().timeScale = 0.5;
    run(1.0);
    Trace::emit("tick");
    auto line = Json::parse(capture.lines.at(0));
    EXPECT_NEAR(line["game_time"].get<double>(), 0.5, 1e-9);
    EXPECT_NEAR(line["real_time"].get<double>(), 1.0, 1e-9);
}

TEST(Trace, BadBytesAreReplacedAndTheLineKept) {
    TraceCapture capture;
    Trace::emit("log", {{"text", std::string("bad \xff byte")}});
    ASSERT_EQ(capture.lines.size(), 1u);
    // Byte FF cannot occur in UTF-8, so it becomes the three bytes of U+FFFD.
    EXPECT_EQ(Json::parse(capture.lines[0])["text"], "bad \xEF\xBF\xBD byte");
}

TEST(Trace, AnEventRaisedWhileWritingIsDropped) {
    std::vector<std::string> lines;
    Trace::Writer previous = Trace::setWriter([&lines](std::string_view line) {
        lines.emplace_back(line);
        // This nested call must be dropped, or each echo would raise another without end. The
        // second line shows that emitting works again once the writer has returned.
        Trace::emit("echo");
    });
    Trace::emit("first");
    Trace::emit("second");
    Trace::setWriter(std::move(previous));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(Json::parse(lines[1])["kind"], "second");
}

}  // namespace
}  // namespace nm
