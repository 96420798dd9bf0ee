/*
 * Checks the tween system by starting tweens on real widgets and transforms, letting simulated
 * time pass with run or frames, and comparing values and callbacks at chosen moments. The first
 * tests cover single tweens: easing, time scale, delays, loops and what becomes of a tween when
 * its target is destroyed. Sequences follow, with their timeline, replay, ownership of nested
 * parts and refusal of parts that are not free. Shakes, bad arguments and the easing curves come
 * last. End values are mostly compared exactly, because a finished tween must land on its target
 * and not merely near it, while values in mid-flight get a tolerance.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/Time.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"

namespace nm {
namespace {

struct TweenTest : test::EngineTest {
    Image& image(const std::string& name = "Img") {
        return engine.world().createUI(name).addComponent<Image>();
    }
};

TEST_F(TweenTest, FadeReachesItsEndAndCompletesOnce) {
    Image& img = image();
    int completions = 0;
    Tween fade = tweens::fade(img, 0.0f, 1.0).onComplete([&] { ++completions; });
    run(0.5);
    // The default ease is OutQuad: three quarters of the way at half time.
    EXPECT_NEAR(img.color.a, 0.25f, 1e-3f);
    EXPECT_TRUE(fade.isActive());
    run(0.5);
    EXPECT_EQ(img.color.a, 0.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(fade.isActive());
    // Runs well past the end to show that a finished tween does not report completion again.
    run(1.0);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, TextFadeAndFillAmountMoveTheirWidgets) {
    Text& label = engine.world().createUI("Label").addComponent<Text>();
    Image& bar = image("Bar");
    bar.setFillAmount(0.0f);
    tweens::fade(label, 0.5f, 0.2);
    // Overshooting eases cannot push the fill past its end.
    tweens::fillAmount(bar, 1.0f, 0.5).setEase(Ease::OutBack);
    // At 0.4 of 0.5 seconds OutBack is at about 1.046, above its end value, yet the image must
    // read exactly 1.
    run(0.4);
    EXPECT_EQ(label.color.a, 0.5f);
    EXPECT_EQ(bar.fillAmount(), 1.0f);
    run(0.2);
    EXPECT_EQ(bar.fillAmount(), 1.0f);
}

TEST_F(TweenTest, GameTimeStopsAtTimeScaleZeroRealTimeRunsOn) {
    Image& game = image("Game");
    Image& real = image("Real");
    game.setFillAmount(0.0f);
    real.setFillAmount(0.0f);
    int delayed = 0;
    Tween gameTween = tweens::fillAmount(game, 1.0f, 1.0);
    // The flag makes this tween follow real time, so a time scale of 0 does not hold it up.
    tweens::fillAmount(real, 1.0f, 1.0).setUpdate(true);
    tweens::delayedCall(0.5, [&] { ++delayed; });
    Time::setTimeScale(0.0);
    run(2.0);
    EXPECT_EQ(game.fillAmount(), 0.0f);
    EXPECT_EQ(real.fillAmount(), 1.0f);
    EXPECT_EQ(delayed, 0);
    // A paused tween is not a finished one: it stays active and needs its whole second once the
    // scale is back at 1.
    EXPECT_TRUE(gameTween.isActive());
    Time::setTimeScale(1.0);
    run(1.0);
    EXPECT_EQ(game.fillAmount(), 1.0f);
    EXPECT_EQ(delayed, 1);
}

TEST_F(TweenTest, DestroyingTheTargetKillsItsTweensSilently) {
    GameObject& panel = engine.world().createUI("Panel");
    Image& img = panel.addComponent<Image>();
    GameObject& child = engine.world().createUI("Child", &panel);
    GameObject& other = engine.world().createUI("Other");
    std::vector<std::string> calls;
    // Four ways of belonging to the panel are tried: a tween on its own component, one on its
    // child, a sequence containing a part on it, and a delayed call tied to it by setLink. The
    // last tween moves an unrelated object and must run to its end.
    Tween fade = tweens::fade(img, 0.0f, 1.0).onComplete([&] { calls.push_back("fade"); });
    Tween move =
        tweens::anchorPos(child, {100.0f, 0.0f}, 1.0).onComplete([&] { calls.push_back("move"); });
    // A sequence dies with any of its parts' targets.
    Sequence seq = tweens::sequence();
    seq.append(tweens::moveLocal(other, {1.0f, 0.0f, 0.0f}, 0.5))
        .append(tweens::fade(img, 1.0f, 0.5))
        .onComplete([&] { calls.push_back("sequence"); });
    Tween linked = tweens::delayedCall(0.5, [&] { calls.push_back("delayed"); }).setLink(panel);
    Tween survivor = tweens::moveLocal(other, {0.0f, 0.0f, 5.0f}, 1.0);
    // The sequence is still in its first part, which moves the surviving object, when the panel
    // goes. It must die even so, because its later fade targets the panel's image.
    run(0.25);
    engine.world().destroy(panel);
    run(1.5);
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(fade.isActive());
    EXPECT_FALSE(move.isActive());
    EXPECT_FALSE(seq.isActive());
    EXPECT_FALSE(linked.isActive());
    EXPECT_EQ(other.transform().localPosition.z, 5.0f);
    // Handles outlive their tweens, so kill and complete on a dead one must do nothing, however
    // often they are called.
    fade.kill();
    fade.kill();
    fade.complete();
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(engine.tweens().activeCount(), 0u);
}

// A component that fades its image out when hidden, as panels do: being destroyed hides it too,
// after the object's tweens were killed, so the fade it starts then must not outlive the image.
struct FadeOutWhenHidden : Component {
    // Not owned. While it is null, hiding the object starts no fade.
    Image* img = nullptr;
    void onDisable() override {
        if (img) tweens::fade(*img, 0.0f, 0.5);
    }
};

TEST_F(TweenTest, ATweenStartedOnATargetBeingDestroyedIsBornDead) {
    GameObject& panel = engine.world().createUI("Panel");
    Image& img = panel.addComponent<Image>();
    panel.addComponent<FadeOutWhenHidden>().img = &img;
    // Destroying the panel runs onDisable, which asks for a fade on an image that is already going
    // away.
    engine.world().destroy(panel);
    frames(2);
    EXPECT_EQ(engine.tweens().activeCount(), 0u);
    // Outlasts the half-second fade, so a tween left alive would have had time to write to the
    // destroyed image.
    run(1.0);
}

TEST_F(TweenTest, KillStopsWithoutCompletionAndCompleteJumpsToTheEnd) {
    Image& a = image("A");
    Image& b = image("B");
    int completions = 0;
    Tween killed = tweens::fade(a, 0.0f, 1.0).onComplete([&] { ++completions; });
    Tween completed = tweens::fade(b, 0.0f, 1.0).onComplete([&] { ++completions; });
    run(0.5);
    killed.kill();
    const float stoppedAt = a.color.a;
    // Completing early writes the end value and runs the callback at once, without waiting for a
    // frame. A second call finds the tween finished and does nothing.
    completed.complete();
    EXPECT_EQ(b.color.a, 0.0f);
    EXPECT_EQ(completions, 1);
    completed.complete();
    run(1.0);
    EXPECT_EQ(a.color.a, stoppedAt);
    EXPECT_EQ(completions, 1);
    // A default-constructed handle refers to no tween. Its methods can still be called and
    // chained, and the callback given to it is never run.
    Tween empty;
    empty.kill();
    empty.complete();
    EXPECT_FALSE(empty.setDelay(1.0).onComplete([&] { ++completions; }).isActive());
}

TEST_F(TweenTest, CompletionMayStartAndKillTweens) {
    Image& img = image();
    GameObject& mover = engine.world().create("Mover");
    std::vector<std::string> calls;
    Tween second;
    Tween victim = tweens::moveLocal(mover, {10.0f, 0.0f, 0.0f}, 1.0).onComplete([&] {
        calls.push_back("v");
    });
    Tween first = tweens::fade(img, 0.0f, 0.25);
    // The callback changes the set of tweens while the engine is stepping through it: it kills
    // another tween, kills the one that is just completing, and starts a new one. The new tween
    // must survive this, and the killed one must not report completion.
    first.onComplete([&] {
        calls.push_back("first");
        victim.kill();
        first.kill();
        second = tweens::fade(img, 1.0f, 0.25).onComplete([&] { calls.push_back("second"); });
    });
    run(0.25);
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    EXPECT_TRUE(second.isActive());
    EXPECT_FALSE(victim.isActive());
    run(0.5);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(img.color.a, 1.0f);
}

TEST_F(TweenTest, DelayWaitsAndTheStartIsReadWhenItEnds) {
    Image& img = image();
    tweens::fade(img, 1.0f, 0.5).setDelay(0.5).setEase(Ease::Linear);
    img.color.a = 0.2f;
    run(0.4);
    EXPECT_EQ(img.color.a, 0.2f);
    // The tween is still waiting, so this value becomes its start. At 0.75 seconds it is halfway
    // from 0 to 1, at 0.5. Had it kept 0.2 as its start it would be at 0.6, outside the tolerance.
    img.color.a = 0.0f;
    run(0.35);
    EXPECT_NEAR(img.color.a, 0.5f, 0.02f);
    run(0.3);
    EXPECT_EQ(img.color.a, 1.0f);
}

// Two slides started in the same frame: the second starts where the first one, already at its
// end after one frame, put the panel.
TEST_F(TweenTest, TweensStartedTogetherReadTheirStartInOrder) {
    GameObject& panel = engine.world().createUI("Panel");
    tweens::anchorPos(panel, {300.0f, 0.0f}, 0.001);
    tweens::anchorPos(panel, {0.0f, 0.0f}, 0.5);
    frames(1);
    // Had the second slide read its start when it was created, it would run from 0 to 0 and x
    // would not be near 300.
    EXPECT_GT(panel.rect().anchoredPosition.x, 250.0f);
    EXPECT_LT(panel.rect().anchoredPosition.x, 300.0f);
    run(0.5);
    EXPECT_EQ(panel.rect().anchoredPosition, (Vec2{0.0f, 0.0f}));
}

TEST_F(TweenTest, TransformTweensMoveRotateAndScale) {
    GameObject& wheel = engine.world().create("Wheel");
    tweens::moveLocal(wheel, {1.0f, 2.0f, 3.0f}, 0.5);
    tweens::rotateLocal(wheel, {0.0f, 0.0f, 720.0f}, 0.5).setEase(Ease::Linear);
    tweens::scale(wheel, {2.0f, 2.0f, 2.0f}, 0.5);
    run(0.25);
    // Angles are interpolated as plain numbers, so two full turns pass through 360 halfway and end
    // at 720 without being wrapped. A shortest-path rotation would not turn the wheel at all.
    EXPECT_NEAR(wheel.transform().localEulerAngles.z, 360.0f, 1.0f);
    run(0.25);
    EXPECT_EQ(wheel.transform().localPosition, (Vec3{1.0f, 2.0f, 3.0f}));
    EXPECT_EQ(wheel.transform().localEulerAngles, (Vec3{0.0f, 0.0f, 720.0f}));
    EXPECT_EQ(wheel.transform().localScale, (Vec3{2.0f, 2.0f, 2.0f}));
}

TEST_F(TweenTest, LoopsRestartOrYoyoAndCompleteOnceAtTheEnd) {
    float yoyo = -1.0f;
    int yoyoDone = 0;
    // The first pass rises from 0 to 1 and the second falls back, so the value is 0.5 again at
    // 0.75 seconds and ends at 0, not at 1.
    tweens::value(0.0f, 1.0f, 0.5, [&](float v) { yoyo = v; })
        .setEase(Ease::Linear)
        .setLoops(2, LoopType::Yoyo)
        .onComplete([&] { ++yoyoDone; });
    int ticks = 0;
    int ticksDone = 0;
    // The delayed function runs at the end of each of the three passes, at 0.5, 1.0 and 1.5
    // seconds, while onComplete waits for the last one.
    tweens::delayedCall(0.5, [&] { ++ticks; }).setLoops(3).onComplete([&] { ++ticksDone; });
    int forever = 0;
    // A loop count of -1 repeats until the tween is killed. One call per quarter second makes 2
    // after 0.5 seconds and 6 after 1.5.
    Tween endless = tweens::delayedCall(0.25, [&] { ++forever; }).setLoops(-1);
    run(0.5);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(forever, 2);
    run(0.25);
    EXPECT_NEAR(yoyo, 0.5f, 0.02f);
    run(0.25);
    EXPECT_EQ(yoyo, 0.0f);
    EXPECT_EQ(yoyoDone, 1);
    run(0.5);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(ticksDone, 1);
    EXPECT_EQ(forever, 6);
    EXPECT_TRUE(endless.isActive());
    endless.kill();
    run(0.5);
    EXPECT_EQ(forever, 6);
}

TEST_F(TweenTest, SequenceRunsItsPartsInTimelineOrder) {
    std::vector<std::string> calls;
    float a = 0.0f;
    float b = 0.0f;
    float c = 0.0f;
    // Builds a linear tween that writes to one of the caller's floats and logs its name when done.
    // The name is captured by copy because the parameter is gone when the callback runs; the
    // floats and the list are captured by reference and must outlive the sequence.
    auto part = [&](float& value, double seconds, std::string name) {
        return tweens::value(0.0f, 1.0f, seconds, [&value](float v) { value = v; })
            .setEase(Ease::Linear)
            .onComplete([&calls, name] { calls.push_back(name); });
    };
    Sequence seq = tweens::sequence();
    // On the timeline a takes 0 to 1, b joins it at 0 and ends at 0.5, and c takes 0.25 to 0.75.
    // Inserted parts do not move the end here, so the interval covers 1.0 to 1.5, which gives the
    // duration and the time of the last callback.
    seq.append(part(a, 1.0, "a"))
        .join(part(b, 0.5, "b"))
        .insert(0.25, part(c, 0.5, "c"))
        .insertCallback(0.5, [&] { calls.push_back("at 0.5"); })
        .appendInterval(0.5)
        .appendCallback([&] { calls.push_back("callback"); });
    seq.onComplete([&] { calls.push_back("sequence"); });
    EXPECT_DOUBLE_EQ(seq.duration(), 1.5);

    run(0.25);
    EXPECT_NEAR(a, 0.25f, 0.02f);
    EXPECT_NEAR(b, 0.5f, 0.04f);
    EXPECT_NEAR(c, 0.0f, 0.01f);
    // At 0.6 seconds c has run for 0.35 of its 0.5, hence 0.7. The end of b and the inserted
    // callback both fall at 0.5, and b, added earlier, reports first.
    run(0.35);
    EXPECT_EQ(b, 1.0f);
    EXPECT_NEAR(c, 0.7f, 0.04f);
    EXPECT_EQ(calls, (std::vector<std::string>{"b", "at 0.5"}));
    run(0.3);
    EXPECT_EQ(c, 1.0f);
    EXPECT_NEAR(a, 0.9f, 0.02f);
    run(0.3);
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"b", "at 0.5", "c", "a"}));
    run(0.4);
    EXPECT_EQ(calls, (std::vector<std::string>{"b", "at 0.5", "c", "a", "callback", "sequence"}));
    EXPECT_FALSE(seq.isActive());
}

TEST_F(TweenTest, RestartingSequenceReplaysItsParts) {
    std::vector<float> starts;
    int done = 0;
    float x = 0.0f;
    Sequence seq = tweens::sequence();
    seq.appendCallback([&] { starts.push_back(x); })
        .append(tweens::value(0.0f, 1.0f, 0.5, [&](float v) { x = v; }))
        .setLoops(3)
        .onComplete([&] { ++done; });
    run(1.25);
    // The callback opens each pass before the value part writes anything. Reading 0 in the second
    // and third passes shows that a restart puts x back to its start, since the pass before had
    // taken it to 1.
    EXPECT_EQ(starts, (std::vector<float>{0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(done, 0);
    run(0.25);
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(done, 1);
}

// A panel fade-in: snap to transparent, then fade in from there.
TEST_F(TweenTest, SequencePartsReadTheirStartWhenReached) {
    Image& img = image();
    Sequence seq = tweens::sequence();
    int fadedIn = 0;
    // The first fade is far shorter than a frame, so both parts are reached in the same one. The
    // second must start from the 0 just written; starting from the image's original alpha of 1, it
    // would never look transparent.
    seq.append(tweens::fade(img, 0.0f, 0.00001))
        .append(tweens::fade(img, 1.0f, 0.5).onComplete([&] { ++fadedIn; }));
    frames(1);
    EXPECT_GT(img.color.a, 0.0f);
    EXPECT_LT(img.color.a, 0.1f);
    run(0.5);
    EXPECT_EQ(img.color.a, 1.0f);
    EXPECT_EQ(fadedIn, 1);
    EXPECT_FALSE(seq.isActive());
}

TEST_F(TweenTest, SequenceRefusesPartsThatAreNotFree) {
    LogCapture log;
    Image& img = image();
    Tween started = tweens::fade(img, 0.0f, 1.0);
    Sequence seq = tweens::sequence();
    seq.append(tweens::fade(img, 0.5f, 1.0));
    // Starts both the single tween and the sequence, after which neither can be combined any
    // further.
    frames(1);
    Sequence late = tweens::sequence();
    late.append(started);
    EXPECT_TRUE(
        log.contains("Tween not added to the sequence: it has started, ended or is nested"));
    seq.append(tweens::fade(img, 1.0f, 1.0));
    EXPECT_TRUE(log.contains("Sequence has started or is nested; nothing added"));
    // A sequence cannot contain itself, so its length stays 0. The refused tween above keeps
    // running on its own.
    late.append(late);
    EXPECT_EQ(late.duration(), 0.0);
    EXPECT_TRUE(started.isActive());
}

TEST_F(TweenTest, NestedTweensGoWithTheirSequence) {
    float x = 0.0f;
    Tween inner = tweens::value(0.0f, 1.0f, 1.0, [&](float v) { x = v; });
    Sequence seq = tweens::sequence();
    seq.append(inner);
    // A nested tween counts as active while its sequence lives, although the sequence now drives
    // it.
    EXPECT_TRUE(inner.isActive());
    run(0.5);
    seq.kill();
    EXPECT_FALSE(inner.isActive());
    const float stopped = x;
    run(1.0);
    EXPECT_EQ(x, stopped);
}

TEST_F(TweenTest, ShakeStaysWithinItsStrengthAndReturnsToTheStart) {
    GameObject& coins = engine.world().createUI("FreeCoins");
    GameObject& twin = engine.world().createUI("Twin");
    GameObject& prop = engine.world().create("Prop");
    coins.rect().anchoredPosition = {5.0f, 5.0f};
    twin.rect().anchoredPosition = {5.0f, 5.0f};
    prop.transform().localEulerAngles = {0.0f, 90.0f, 0.0f};
    ShakeOptions options;
    options.vibrato = 25;
    options.randomness = 90.0f;
    // The twin gets the same options, seed included, and must follow the same path in every frame
    // compared below.
    options.seed = 7;
    int done = 0;
    tweens::shakeAnchorPos(coins, 0.25, {10.0f, 15.0f}, options).onComplete([&] { ++done; });
    tweens::shakeAnchorPos(twin, 0.25, {10.0f, 15.0f}, options);
    tweens::shakeRotation(prop, 0.5, {0.0f, 0.0f, 20.0f});
    float widest = 0.0f;
    // Fifteen frames cover the whole 0.25 seconds, so the shake has completed when the loop ends.
    // The small slack on the limits allows for float rounding.
    for (int i = 0; i < 15; ++i) {
        frames(1);
        const Vec2 offset = coins.rect().anchoredPosition - Vec2{5.0f, 5.0f};
        EXPECT_LE(std::abs(offset.x), 10.0f + 1e-4f);
        EXPECT_LE(std::abs(offset.y), 15.0f + 1e-4f);
        EXPECT_EQ(coins.rect().anchoredPosition, twin.rect().anchoredPosition);
        widest = std::max(widest, std::hypot(offset.x, offset.y));
    }
    // Guards against a shake that passes the limits above by hardly moving.
    EXPECT_GT(widest, 2.0f);
    EXPECT_EQ(coins.rect().anchoredPosition, (Vec2{5.0f, 5.0f}));
    EXPECT_EQ(done, 1);
    run(0.5);
    EXPECT_EQ(prop.transform().localEulerAngles, (Vec3{0.0f, 90.0f, 0.0f}));
}

TEST_F(TweenTest, BadArgumentsAreHarmless) {
    LogCapture log;
    Image& img = image();
    int calls = 0;
    // A negative or NaN duration counts as no time at all: the tween jumps to its end and
    // completes within a frame.
    tweens::fade(img, 0.0f, -3.0).onComplete([&] { ++calls; });
    tweens::fade(img, 0.0f, std::nan("")).onComplete([&] { ++calls; });
    EXPECT_FALSE(tweens::value(0.0f, 1.0f, 1.0, nullptr).isActive());
    EXPECT_TRUE(log.contains("Float tween without a setter not started"));
    tweens::delayedCall(0.0, nullptr).onComplete([&] { ++calls; });
    frames(1);
    EXPECT_EQ(img.color.a, 0.0f);
    // Two fades and the delayed call. The call has no function to run, but it still completes.
    EXPECT_EQ(calls, 3);
}

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOne) {
    // Walks the enumerators by number, which relies on them being consecutive from Linear to
    // InOutBounce. An ease placed outside that range would not be tested.
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
        const Ease ease = static_cast<Ease>(e);
        EXPECT_EQ(easeValue(ease, 0.0f), 0.0f) << e;
        EXPECT_EQ(easeValue(ease, 1.0f), 1.0f) << e;
        // Times outside 0 to 1 are clamped before the curve is applied.
        EXPECT_EQ(easeValue(ease, -0.5f), 0.0f) << e;
        EXPECT_EQ(easeValue(ease, 1.5f), 1.0f) << e;
    }
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // Points worked out from the usual formulas: OutQuad at 0.5 is 1 - 0.5 * 0.5 = 0.75, and
    // InOutQuad at 0.25 is 2 * 0.0625 = 0.125. InBack is negative here because it first pulls back
    // below its start.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},     {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},   {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f}, {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::InBack, 0.5f, -0.0877f}, {Ease::OutBounce, 0.5f, 0.7656f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(easeValue(c.ease, c.t), c.expected, 1e-3f) << static_cast<int>(c.ease);
    }
}

}  // namespace
}  // namespace nm
