/*
 * Builds the fortune wheel's page and ties it to one FortuneWheelManager: the turning circle, the
 * spin controls and the two result dialogs. buildWheelPanel makes the page and the manager first,
 * because the helpers store widget pointers and the sector list in that manager as they lay things
 * out. Afterwards taps travel from the button lambdas into the manager, which holds pointers to
 * the widgets. Those lambdas keep references to the manager and the dialogs, so both must live as
 * long as the buttons.
 */
#include <array>
#include <cmath>
#include <string>

#include "menu/AdsPanelLender.h"
#include "menu/BoundRotation.h"
#include "menu/MainManager.h"
#include "platform/GameObject.h"
#include "platform/ui/BackKey.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "rewards/FortuneWheelManager.h"
#include "rewards/WheelSectorTable.h"
#include "scenes/MainMenuPanels.h"
#include "scenes/MenuWidgets.h"
#include "scenes/RewardPanelWidgets.h"
#include "scenes/UiBuilder.h"

namespace nm {
namespace {

using namespace menuwidgets;
using rewardwidgets::disc;
using rewardwidgets::pageDialog;

constexpr float kWheelSize = 660.0f;
constexpr Vec2 kWheelAnchor{0.34f, 0.47f};
constexpr float kRightColumn = 0.72f;
constexpr Vec2 kDialog{860.0f, 480.0f};
// Taken in turn round the wheel. Neighbours differ unless the sector count is one more than a
// multiple of four: with 9, the last sector would get the first colour again, right beside sector
// 0.
constexpr std::array<Color, 4> kSectorColors{{
    {0.93f, 0.3f, 0.25f, 1.0f},
    {1.0f, 0.72f, 0.16f, 1.0f},
    {0.2f, 0.62f, 0.92f, 1.0f},
    {0.27f, 0.75f, 0.4f, 1.0f},
}};

// The wheel itself: a wedge and a value label per sector, turned so that sector i stops under
// the pointer when the wheel has turned (i + 1) x (360 / n) degrees anticlockwise.
GameObject& buildWheel(MenuScene& menu, GameObject& page, FortuneWheelManager& wheel) {
    GameObject& stand = menu.ui.panel(page, "WheelStand");
    UiBuilder::place(stand, kWheelAnchor, {}, {kWheelSize + 60.0f, kWheelSize + 60.0f});
    // The rim is 704 across against the circle's 660, which leaves a gold ring 22 units wide. It
    // belongs to the stand, so it does not turn.
    disc(menu, stand, "WheelRim", kWheelSize + 44.0f, kGold);
    GameObject& circle = menu.ui.panel(stand, "Circle");
    UiBuilder::place(circle, {0.5f, 0.5f}, {}, {kWheelSize, kWheelSize});
    wheel.Circle = &circle;

    const auto& table = WheelSectorTable::shipped().sectors;
    // Integer division gives a step of whole degrees, so the table must not be empty and its size
    // should divide 360. 8 sectors give 45 and close the circle; 7 would give 51 and leave 3
    // degrees bare.
    const float step = static_cast<float>(360 / static_cast<int>(table.size()));
    for (size_t i = 0; i < table.size(); ++i) {
        const std::string n = std::to_string(i + 1);
        const float centre = step * static_cast<float>(i + 1);  // clockwise from the top
        Image& wedge =
            disc(menu, circle, "Sector" + n, kWheelSize, kSectorColors[i % kSectorColors.size()]);
        wedge.type = ImageType::Filled;
        wedge.fillMethod = FillMethod::Radial360;
        wedge.fillOrigin = 2;
        wedge.setFillAmount(step / 360.0f);
        // Negative z turns clockwise. The fill begins at one edge of the wedge, so that edge goes
        // half a step before the centre: with 8 sectors, sector 0 has its centre at 45, starts at
        // 22.5 and ends at 67.5. The last sector's centre comes to 360, under the pointer while
        // the wheel is at rest.
        wedge.gameObject().transform().localEulerAngles.z = -(centre - step / 2.0f);

        // The label sits near the top of an unturned layer, and turning the whole layer carries it
        // out to the middle of its wedge, with its text pointing along the radius.
        GameObject& spoke = menu.ui.panel(circle, "Spoke" + n);
        spoke.transform().localEulerAngles.z = -centre;
        Text& value =
            label(menu, spoke, "SectorValue" + n, "", 44, {0.5f, 0.84f}, {}, {220.0f, 60.0f});
        value.bold = true;
        value.raycastTarget = false;

        FortuneWheelSector sector;
        sector.ValueTextObject = &value.gameObject();
        sector.RewardValue = table[i].RewardValue;
        sector.Probability = table[i].Probability;
        // The amount is copied into the callback, so paying out does not read the table again. The
        // wheel is held by reference.
        sector.RewardCallback = [&wheel, coins = table[i].RewardValue] {
            wheel.RewardCoins(coins);
        };
        // Sectors must stay in table order, since the angles above are worked out from the same
        // index.
        wheel.Sectors.push_back(std::move(sector));
    }
    // The hub turns with the wheel; its caption stays level so it reads at any angle.
    disc(menu, circle, "WheelHub", 150.0f, kPanel);
    Image& cap = disc(menu, circle, "WheelHubCap", 110.0f, kGold);
    Text& caption =
        label(menu, cap.gameObject(), "WheelHubText", "WIN", 34, {0.5f, 0.5f}, {}, {110.0f, 50.0f});
    caption.bold = true;
    caption.color = UiBuilder::kButtonInk;
    caption.raycastTarget = false;
    caption.gameObject().addComponent<BoundRotation>().z = true;
    // The pointer: a diamond over the rim at the top.
    Image& pointer =
        plate(menu, stand, "WheelPointer", {0.5f, 1.0f}, {0.0f, -14.0f}, {70.0f, 70.0f}, kRed);
    // The pointer hangs on the stand and not on the circle, so it stays at the top while the
    // sectors pass beneath it.
    pointer.raycastTarget = false;
    pointer.gameObject().transform().localEulerAngles.z = 45.0f;
    return circle;
}

// pageDialog hands back each dialog's card through `card`, and the second call overwrites it.
// Everything for the win dialog must therefore be added before the doubled dialog is made. The
// click handlers capture the dialogs themselves, never `card`.
void buildWinPanels(MenuScene& menu, GameObject& page, FortuneWheelManager& wheel) {
    GameObject* card = nullptr;
    GameObject& win = pageDialog(menu, page, "adPanel", "YOU WON!", kDialog, card);
    Text& amount = label(menu, *card, "amountText", "", 38, {0.5f, 0.58f}, {}, {720.0f, 150.0f});
    amount.wrap = true;
    amount.color = kMuted;
    button(
        menu, *card, "DoubleONAd", "WATCH AD  x2", [&wheel] { wheel.DoubleONAd(); }, {0.3f, 0.2f},
        {330.0f, 96.0f}, kGreen);
    Button& collect = button(
        menu, *card, "CollectWin", "COLLECT", [&win] { win.setActive(false); }, {0.7f, 0.2f},
        {330.0f, 96.0f}, kCard);
    collect.gameObject().addComponent<BackKey>();
    wheel.adPanel = &win;
    wheel.amountText = &amount;

    GameObject& doubled = pageDialog(menu, page, "claimPanel", "REWARD DOUBLED!", kDialog, card);
    label(menu, *card, "claimPanelText", "Your win was paid once more.", 38, {0.5f, 0.56f}, {},
          {720.0f, 120.0f})
        .color = kMuted;
    // Closes both dialogs, so the win dialog is not left open with its offer to double once the
    // doubled one goes.
    Button& ok = button(
        menu, *card, "CloseClaimPanel", "GREAT!",
        [&win, &doubled] {
            doubled.setActive(false);
            win.setActive(false);
        },
        {0.5f, 0.2f}, {330.0f, 96.0f}, kGreen);
    ok.gameObject().addComponent<BackKey>();
    wheel.claimPanel = &doubled;
}

void buildControls(MenuScene& menu, GameObject& page, FortuneWheelManager& wheel) {
    GameObject& balance =
        plate(menu, page, "WheelBalance", {kRightColumn, 0.8f}, {}, {420.0f, 96.0f}, kCard)
            .gameObject();
    disc(menu, balance, "WheelBalanceCoin", 56.0f, kGold, {-150.0f, 0.0f});
    wheel.CurrentCoinsText = &label(menu, balance, "CurrentCoinsText", "0", 44, {0.5f, 0.5f},
                                    {30.0f, 0.0f}, {300.0f, 70.0f});
    // Sits 80 units below the balance and starts hidden; only the pointer is handed to the manager
    // here.
    Text& delta = label(menu, page, "DeltaCoinsText", "", 44, {kRightColumn, 0.8f}, {0.0f, -80.0f},
                        {300.0f, 60.0f});
    delta.color = kGold;
    delta.bold = true;
    delta.gameObject().setActive(false);
    wheel.DeltaCoinsText = &delta;

    GameObject& timer = menu.ui.panel(page, "NextTurnTimerWrapper");
    UiBuilder::place(timer, {kRightColumn, 0.6f}, {}, {480.0f, 130.0f});
    label(menu, timer, "NextFreeSpinCaption", "NEXT FREE SPIN", 32, {0.5f, 0.75f}, {},
          {480.0f, 50.0f})
        .color = kMuted;
    Text& countdown = label(menu, timer, "NextFreeTurnTimerText", "Ready!", 56, {0.5f, 0.3f}, {},
                            {480.0f, 70.0f});
    countdown.bold = true;
    wheel.NextTurnTimerWrapper = &timer;
    wheel.NextFreeTurnTimerText = &countdown;

    const Vec2 size{420.0f, 120.0f};
    // The free and paid buttons share one place and size, so just one should be active at a time;
    // the paid one starts hidden. Both call the same method, which leaves the choice between a
    // free and a paid turn to the manager.
    wheel.FreeTurnButton = &button(
        menu, page, "FreeTurnButton", "FREE SPIN", [&wheel] { wheel.TurnWheelButtonClick(); },
        {kRightColumn, 0.42f}, size, kGreen);
    // The cost is read once, while building. A TurnCost of 300 would give "SPIN  300", and a later
    // change would not reach this caption by itself.
    wheel.PaidTurnButton = &button(
        menu, page, "PaidTurnButton", "SPIN  " + std::to_string(wheel.TurnCost),
        [&wheel] { wheel.TurnWheelButtonClick(); }, {kRightColumn, 0.42f}, size,
        UiBuilder::kAccent);
    wheel.PaidTurnButton->gameObject().setActive(false);
    Button& adSpin = button(
        menu, page, "WatchAdToSpin", "WATCH AD TO SPIN", [&wheel] { wheel.WatchAdToSpin(); },
        {kRightColumn, 0.27f}, size, kBlue);
    // A smaller size for the longer caption. The lookup result is used unchecked, so the button
    // must have a Text among its children.
    adSpin.gameObject().getComponentInChildren<Text>()->fontSize = 34;
    wheel.adBtn = &adSpin.gameObject();
}

}  // namespace

// The fortune wheel's page. It is shown by growing it to full scale (the ad manager's wheel
// request), so it stays active at scale 0 until then: the free-spin timer runs meanwhile.
void buildWheelPanel(MenuScene& menu) {
    GameObject& page = menuwidgets::page(menu, "WheelPanel", "LUCKY WHEEL");
    // page() creates its panel hidden, so it has to be switched on here; the zero scale on the
    // next line is what keeps it out of sight.
    page.setActive(true);
    page.transform().localScale = {0.0f, 0.0f, 0.0f};

    FortuneWheelManager& wheel = page.addComponent<FortuneWheelManager>();
    wheel.SpinPanel = &page;
    MainManager& main = menu.main;
    // Lets the manager have the menu's own coin labels refreshed without knowing MainManager.
    wheel.menu.RefreshCoinsText = [&main] { main.RefreshCoinsText(); };
    buildWheel(menu, page, wheel);
    buildControls(menu, page, wheel);
    wheel.backBnt = &menuwidgets::backButton(menu, page, "BackSpin", [&wheel] {
                         wheel.BackSpin();
                     }).gameObject();
    buildWinPanels(menu, page, wheel);
    menu.adPanels.dailyspinpanel = &page;
}

}  // namespace nm
