/*
 * Lays out the daily reward page and wires it to a DailyRewardsScript, which does the claiming.
 * The page gets a row of seven day tiles, a countdown text and a popup for the claimed reward. The
 * builder only creates the widgets and hands their pointers to the script; claim markers, ticks,
 * ad buttons and the popup's texts are left for it to show or fill. Days are 0-based in every call
 * and list, and 1-based in names and captions.
 */
#include <string>

#include "menu/AdsPanelLender.h"
#include "menu/MainManager.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/ui/BackKey.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "rewards/DailyRewardsScript.h"
#include "scenes/MainMenuPanels.h"
#include "scenes/MenuWidgets.h"
#include "scenes/RewardPanelWidgets.h"
#include "scenes/UiBuilder.h"

namespace nm {
namespace {

using namespace menuwidgets;
using rewardwidgets::disc;

constexpr Vec2 kTile{220.0f, 300.0f};
constexpr float kTileStep = 245.0f;
constexpr float kTileRow = 0.58f;
constexpr Vec2 kDialog{860.0f, 480.0f};

// Day `day` (0-based): the tile that claims it, its claim marker and its tick, and under it the
// button that takes the following day for an ad while the wait runs.
void buildDay(MenuScene& menu, GameObject& page, DailyRewardsScript& calendar, int day) {
    const std::string n = std::to_string(day + 1);
    // Offsets are counted from the middle tile, day index 3, which sits at 0. Day 0 lands at -3 *
    // 245 = -735 and day 6 at 735; tiles 220 wide leave gaps of 25.
    const Vec2 at{(static_cast<float>(day) - 3.0f) * kTileStep, 0.0f};
    // DailyRewardAmount needs an entry for each of the seven days before the page is built, as the
    // index is not checked. The amount is written into the label once, so a later change to the
    // list does not reach the tile.
    const int amount = calendar.DailyRewardAmount[static_cast<size_t>(day)];
    Button& tile = button(
        menu, page, "Day" + n, "", [&calendar, day] { calendar.ClaimDailyReward(day); },
        {0.5f, kTileRow}, kTile, day == 6 ? kGold : kCard);
    tile.gameObject().rect().anchoredPosition = at;
    GameObject& face = tile.gameObject();
    // The last day's gold tile takes the dark ink.
    const Color ink = day == 6 ? UiBuilder::kButtonInk : UiBuilder::kInk;
    Text& title =
        label(menu, face, "Day" + n + "Title", "DAY " + n, 36, {0.5f, 0.86f}, {}, {200.0f, 50.0f});
    title.bold = true;
    title.color = ink;
    disc(menu, face, "Day" + n + "Coin", 80.0f, day == 6 ? UiBuilder::kAccent : kGold,
         {0.0f, 20.0f});
    label(menu, face, "Day" + n + "Amount", std::to_string(amount), 40, {0.5f, 0.3f}, {},
          {200.0f, 50.0f})
        .color = ink;

    Image& marker =
        plate(menu, face, "Claim_Button" + n, {0.5f, 0.0f}, {0.0f, 10.0f}, {170.0f, 56.0f}, kGreen);
    // The marker lies over the tile's lower edge but is only a picture. Ignoring raycasts lets a
    // tap on it reach the tile, whose handler does the claiming.
    marker.raycastTarget = false;
    label(menu, marker.gameObject(), "Claim" + n + "Caption", "CLAIM", 30, {0.5f, 0.5f}, {},
          {170.0f, 56.0f})
        .bold = true;
    marker.gameObject().setActive(false);

    // Half the tile's size less 20 on both axes puts the tick at (90, 130) from the centre, in the
    // top right corner.
    Image& tick =
        disc(menu, face, "TickIcon" + n, 76.0f, kGreen, {kTile.x / 2 - 20.0f, kTile.y / 2 - 20.0f});
    label(menu, tick.gameObject(), "Tick" + n + "Mark", "\u2713", 48, {0.5f, 0.5f}, {},
          {76.0f, 76.0f})
        .bold = true;
    tick.gameObject().setActive(false);
    // The entries carry no day number: their position in the list is the day. This holds because
    // the days are built in ascending order, and the same goes for rewardedAdButtons below.
    calendar.dailyRewardButtons.push_back({&tile, &marker.gameObject(), &tick.gameObject()});

    // The caption names the following day while the handler passes this tile's own index: under
    // day 0 the button reads "AD: DAY 2" and calls ClaimRewardWithAd(0).
    Button& ad = button(
        menu, page, "RewardedAdDay" + n, "AD: DAY " + std::to_string(day + 2),
        [&calendar, day] { calendar.ClaimRewardWithAd(day); }, {0.5f, kTileRow}, {kTile.x, 70.0f},
        kBlue);
    // Half the tile's height plus 60 puts the centre at -210. With a height of 70 the button's top
    // edge is at -175, 25 below the tile.
    ad.gameObject().rect().anchoredPosition = {at.x, -kTile.y / 2 - 60.0f};
    ad.gameObject().getComponentInChildren<Text>()->fontSize = 28;
    ad.gameObject().setActive(false);
    calendar.rewardedAdButtons.push_back(&ad);
}

void buildPopup(MenuScene& menu, GameObject& page, DailyRewardsScript& calendar) {
    // An output argument: pageDialog sets it to the dialog's card, which the widgets below are
    // attached to.
    GameObject* card = nullptr;
    GameObject& popup = rewardwidgets::pageDialog(menu, page, "DoubleRewardPopupPanel",
                                                  "DAILY REWARD", kDialog, card);
    Text& claimed =
        label(menu, *card, "ClaimedRewardText", "", 44, {0.5f, 0.58f}, {}, {760.0f, 120.0f});
    claimed.color = kGold;
    claimed.bold = true;
    calendar.ClaimedRewardText = &claimed;
    // This button and the next share the same place and caption but call different methods, one
    // for a claimed reward and one for a reward taken with an ad. They cover each other, so only
    // one should be active at a time.
    calendar.DoubleClaimedRewardButton = &button(
                                              menu, *card, "DoubleTheClaimedReward", "WATCH AD  x2",
                                              [&calendar] { calendar.DoubleTheClaimedReward(); },
                                              {0.3f, 0.2f}, {330.0f, 96.0f}, kGreen)
                                              .gameObject();
    calendar.DoubleRewardAdAmountButton =
        &button(
             menu, *card, "DoubleTheRewardedADAmount", "WATCH AD  x2",
             [&calendar] { calendar.DoubleTheRewardedADAmount(); }, {0.3f, 0.2f}, {330.0f, 96.0f},
             kGreen)
             .gameObject();
    // Only closes the popup and calls nothing on the calendar, so no reward may depend on this
    // button being pressed.
    Button& collect = button(
        menu, *card, "CloseDailyRewardPopup", "COLLECT", [&popup] { popup.setActive(false); },
        {0.7f, 0.2f}, {330.0f, 96.0f}, kCard);
    collect.gameObject().addComponent<BackKey>();
    calendar.DoubleRewardPopupPanel = &popup;
}

}  // namespace

// The seven-day reward calendar's page: it opens by itself at the menu's start when a day can
// be claimed, and through the ad manager's calendar request.
void buildDailyCalendarPanel(MenuScene& menu) {
    GameObject& page = menuwidgets::page(menu, "DailyRewardsPanel", "DAILY REWARDS");
    // On an object of its own: it decides at the menu's start whether its page opens.
    auto& calendar = menu.world.create("DailyRewardsScript").addComponent<DailyRewardsScript>();
    calendar.dailyRewardPanel = &page;
    MainManager& main = menu.main;
    // Captures the MainManager and not menu, which is gone after the build while this hook stays
    // in use.
    calendar.menu.RefreshCoinsText = [&main] { main.RefreshCoinsText(); };
    label(menu, page, "DailyRewardsHint", "Come back every day for a bigger reward!", 36,
          {0.5f, 0.86f}, {}, {1200.0f, 60.0f})
        .color = kMuted;
    for (int day = 0; day < 7; ++day) buildDay(menu, page, calendar, day);
    Text& timer = label(menu, page, "timerText", "", 48, {0.5f, 0.2f}, {}, {1000.0f, 70.0f});
    timer.bold = true;
    calendar.timerText = &timer;
    menuwidgets::backButton(menu, page, "DailyRewardBackButton",
                            [&calendar] { calendar.DailyRewardBackButton(); });
    buildPopup(menu, page, calendar);
    menu.adPanels.dailyrewardspanel = &page;
}

}  // namespace nm
