/*
 * Checks the texts and the timing of the loading screens: the percentage text by itself, then the
 * bar that fills, waits for the network and asks for the app-open ad, then two small labels. The
 * bar tests share one object tree made by build(), let time pass with run() or frames(), and
 * afterwards read the widgets, the ad manager's fields and its counted steps. Whatever the bar
 * looks at when it starts, such as the network state, has to be set before build(), which ends by
 * running a first frame.
 */
#include <gtest/gtest.h>

#include "adspolicy/AdsFixture.h"
#include "menu/FakeLoadingPanel.h"
#include "menu/FillPercent.h"
#include "menu/LoadingBar.h"
#include "menu/TimeCounter.h"
#include "platform/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"

namespace nm {
namespace {

// A half goes to the even whole number, so 0.505 (50.5) prints 50 where rounding halves up would
// print 51, while 0.515 (51.5) goes up to 52.
TEST(FillPercent, RoundsHalvesToTheEvenNeighbour) {
    const struct {
        float fill;
        const char* text;
    } cases[] = {{0.0f, "0 %"},   {0.495f, "50 %"}, {0.505f, "50 %"}, {0.515f, "52 %"},
                 {0.004f, "0 %"}, {0.986f, "99 %"}, {1.0f, "100 %"}};
    for (const auto& c : cases) EXPECT_EQ(fillPercentText(c.fill), c.text) << c.fill;
}

// The bar on the ad manager that has been through its start-up.
class FirstLoadingBar : public test::AdsTest {
  protected:
    void SetUp() override { boot(); }

    // The fields are set after addComponent but before endBuild and the first frame, so the bar is
    // wired by the time that frame runs.
    void build(bool online = true) {
        engine->device().facts().internetReachable = online;
        World& world = engine->world();
        world.beginBuild();
        GameObject& host = world.createUI("LoadingBar");
        group = &world.createUI("loadingBar", &host);
        fill = &world.createUI("fillBar", group).addComponent<Image>();
        fill->setFillAmount(0.0f);
        percent = &world.createUI("percentText", group).addComponent<Text>();
        offline = &world.createUI("InternetImage", &host);
        offline->setActive(false);
        retryMessage = &world.createUI("checkInternet", offline);
        retryMessage->setActive(false);
        bar = &host.addComponent<LoadingBar>();
        bar->fillBar = fill;
        bar->percentText = percent;
        bar->loadingBar = group;
        bar->InternetImage = offline;
        bar->checkInternet = retryMessage;
        world.endBuild();
        frames(1);
    }

    // Null until build() has run, and borrowed from the world: once the bar's object is destroyed,
    // as in the first test, none of these should be read.
    LoadingBar* bar = nullptr;
    GameObject* group = nullptr;
    Image* fill = nullptr;
    Text* percent = nullptr;
    GameObject* offline = nullptr;
    GameObject* retryMessage = nullptr;
};

TEST_F(FirstLoadingBar, FillsInSixteenSecondsThenRunsBothCoolDowns) {
    config->adDelay2 = "10";
    // Loaded before the bar fills, so the request at the end has an ad to display.
    auto ad = loadAppOpen();
    build();
    run(8.0);
    EXPECT_GT(fill->fillAmount(), 0.5f);
    EXPECT_LT(fill->fillAmount(), 0.98f);
    EXPECT_FALSE(ads->isOpenAdAllow);
    EXPECT_EQ(steps("AppOpenCalled"), 0);
    EXPECT_EQ(ads->showTime, 0.0f);

    // 8.0 and 8.1 make 16.1 s, just past the sixteen the fill takes.
    run(8.1);
    EXPECT_EQ(percent->text(), "100 %");
    EXPECT_FALSE(group->activeSelf());
    EXPECT_EQ(steps("AppOpenCalled"), 1);
    EXPECT_EQ(steps("AppOpenDisplayed"), 1);
    EXPECT_EQ(ad->showCount(), 1);
    EXPECT_GT(ads->showTime, 0.0f);
    EXPECT_GT(ads->showTime2, 0.0f);

    // The cool-downs are the bar's routines: they end with it.
    engine->world().destroy(bar->gameObject());
    // Two minutes on, showTime has still not gone back to the 0.0 it had before the ad.
    run(120.0);
    EXPECT_GT(ads->showTime, 0.0f);
}

TEST_F(FirstLoadingBar, AtExactlyNinetyEightPercentTheAppOpenAdIsAskedForOnce) {
    build();
    Time::setTimeScale(0.0);  // the fill tween stands; the bar still looks every frame
    fill->setFillAmount(0.979f);
    frames(2);
    EXPECT_FALSE(ads->isOpenAdAllow);
    EXPECT_EQ(steps("AppOpenCalled"), 0);
    fill->setFillAmount(0.98f);
    frames(1);
    EXPECT_TRUE(ads->isOpenAdAllow);
    EXPECT_EQ(steps("AppOpenCalled"), 1);
    // Cleared by hand with the fill still at 0.98: a second request in the next 30 frames would
    // raise the flag or the count again.
    ads->isOpenAdAllow = false;
    frames(30);
    EXPECT_EQ(steps("AppOpenCalled"), 1);
    EXPECT_FALSE(ads->isOpenAdAllow);
}

TEST_F(FirstLoadingBar, OfflineAtTheStartTheGameWaitsForARetryThatFindsTheNetwork) {
    build(false);
    EXPECT_TRUE(offline->activeSelf());
    EXPECT_EQ(Time::timeScale(), 0.0);
    const float before = fill->fillAmount();
    // Longer than a whole fill, so a bar that ignored the zero time scale would be full by now.
    run(20.0);
    EXPECT_EQ(fill->fillAmount(), before);

    bar->tryAgain();
    EXPECT_TRUE(retryMessage->activeSelf());
    // The message goes between 1.9 and 2.1 s after the retry even though the time scale is still
    // 0, so its delay cannot depend on scaled time.
    run(1.9);
    EXPECT_TRUE(retryMessage->activeSelf());
    run(0.2);
    EXPECT_FALSE(retryMessage->activeSelf());
    EXPECT_TRUE(offline->activeSelf());
    EXPECT_EQ(Time::timeScale(), 0.0);

    engine->device().facts().internetReachable = true;
    bar->tryAgain();
    // A retry that finds the network takes effect inside the call, before any frame. isInternet is
    // false after this success, so it must not be read as "connected".
    EXPECT_FALSE(offline->activeSelf());
    EXPECT_FALSE(bar->isInternet);
    EXPECT_EQ(Time::timeScale(), 1.0);
    run(16.1);
    EXPECT_FALSE(group->activeSelf());
}

TEST_F(FirstLoadingBar, GoingOfflineAfterTheStartRaisesNoPanel) {
    build();
    engine->device().facts().internetReachable = false;
    run(16.1);
    EXPECT_FALSE(offline->activeSelf());
    EXPECT_FALSE(group->activeSelf());
}

class LoadingLabels : public test::EngineTest {};

TEST_F(LoadingLabels, AFakeLoadingPanelPrintsTheFillOfItsBar) {
    engine.world().beginBuild();
    GameObject& panel = engine.world().createUI("FakeLoadingPanel");
    auto& fake = panel.addComponent<FakeLoadingPanel>();
    fake.fillBar = &engine.world().createUI("fillBar", &panel).addComponent<Image>();
    fake.percentText = &engine.world().createUI("percentText", &panel).addComponent<Text>();
    engine.world().endBuild();
    fake.fillBar->setFillAmount(0.505f);
    frames(1);
    EXPECT_EQ(fake.percentText->text(), "50 %");
    fake.killThis();
    EXPECT_FALSE(panel.activeSelf());
}

TEST_F(LoadingLabels, TheCountdownRunsFromFiveAndStartsOverWhenShownAgain) {
    engine.world().beginBuild();
    GameObject& label = engine.world().createUI("Timer");
    auto& text = label.addComponent<Text>();
    auto& counter = label.addComponent<TimeCounter>();
    counter.timerText = &text;
    engine.world().endBuild();
    run(2.0);
    EXPECT_EQ(text.text(), "3");
    // 5.5 s in all, half a second past the end: the text stops at 0 and does not go negative.
    run(3.5);
    EXPECT_EQ(text.text(), "0");
    EXPECT_FALSE(counter.decreaseTimer);

    // Hiding and showing the label is enough to restart it: timeLeft is 5 again before a frame
    // runs, and 0.6 s later the remaining 4.4 prints as 4.
    label.setActive(false);
    label.setActive(true);
    EXPECT_FLOAT_EQ(counter.timeLeft, 5.0f);
    run(0.6);
    EXPECT_EQ(text.text(), "4");
}

}  // namespace
}  // namespace nm
