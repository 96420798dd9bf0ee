// Sections: shared pieces, level clear, vehicle reward, level fail, revive, game over, loading.
#include "scenes/GameplayEndPanels.h"

#include <string>
#include <utility>

#include "ads/AdsManager.h"
#include "driving/LevelManager.h"
#include "driving/ReviveManager.h"
#include "driving/VehicleCatalog.h"
#include "packages/traffic/NumberCountAnimation.h"
#include "platform/GameObject.h"
#include "platform/ui/BackKey.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "rewards/RewardIndex.h"
#include "scenes/AdSafeArea.h"
#include "scenes/UiBuilder.h"

namespace nm {
namespace {

constexpr Color kCard{0.10f, 0.13f, 0.20f, 0.96f};
constexpr Color kRowInk{0.80f, 0.85f, 0.95f, 1.0f};
constexpr Color kGold{1.0f, 0.82f, 0.25f, 1.0f};
constexpr Color kGood{0.35f, 0.85f, 0.45f, 1.0f};
constexpr Color kBad{0.95f, 0.35f, 0.30f, 1.0f};
constexpr Color kQuiet{0.32f, 0.36f, 0.45f, 1.0f};
// The plate of a button that is not the way on; dark captions read on it.
constexpr Color kSecondary{0.78f, 0.82f, 0.90f, 1.0f};
// Pitch of the payout rows. Level clear stacks seven of them, so the last is placed at -60 - 58 *
// 6 = -408, which still leaves room for the experience bar at the foot of the 650 high card.
constexpr float kRowHeight = 58.0f;
// Horizontal distance between buttons in a row of three. Buttons made by action() are 340 wide, so
// 380 leaves a gap of 40, and the whole row takes 380 * 2 + 340 = 1100.
constexpr float kButtonStep = 380.0f;

// Shared pieces ------------------------------------------------------------------------------

// The room a panel leaves beside the medium rectangle in a wide window, above it in a tall one:
// the content is laid out in a box of `size`, which shrinks where there is less room.
GameObject& roomBesideMrec(UiBuilder& ui, GameObject& panel, const std::string& name, Vec2 size) {
    // Two nested objects are needed: the area carries the AdSafeArea component, and the room
    // inside it is the box that component is told to fit. Callers put content in the returned
    // room, never in the area. buildLevelClear also relies on this nesting, because it reaches the
    // AdSafeArea through the room's parent.
    GameObject& area = ui.panel(panel, name + "Area");
    GameObject& room = ui.panel(area, name);
    UiBuilder::place(room, {0.5f, 0.5f}, {}, size);
    AdSafeArea::keepClear(area, AdSafeArea::Box::Mrec, &room);
    return room;
}

// A centred plate with a fixed size. Callers that put a card straight into a room of its own pass
// the same size to both, so the card fills the room exactly; change the two sizes together.
GameObject& card(UiBuilder& ui, GameObject& parent, const std::string& name, Vec2 size) {
    GameObject& object = ui.panel(parent, name);
    UiBuilder::place(object, {0.5f, 0.5f}, {}, size);
    auto& plate = object.addComponent<Image>();
    plate.color = kCard;
    plate.sprite = "Rounded";
    return object;
}

// Only alignment and placement are set here. Wrapping, weight and colour keep the label's defaults
// until the caller changes them through the returned reference.
Text& text(UiBuilder& ui, GameObject& parent, const std::string& name, const std::string& value,
           int size, Vec2 anchor, Vec2 position, Vec2 box, TextAlign align = TextAlign::Center) {
    Text& label = ui.label(parent, name, value, size);
    UiBuilder::place(label.gameObject(), anchor, position, box);
    label.align = align;
    return label;
}

// Hangs from the top centre of its parent, so it stays at the upper edge whatever the panel's
// height. Level clear moves its own title lower for upright phones, where the coin balance and the
// rating button take the top corners.
Text& title(UiBuilder& ui, GameObject& parent, const std::string& name, const std::string& value,
            Color color) {
    Text& label = text(ui, parent, name, value, 76, {0.5f, 1.0f}, {0.0f, -70.0f}, {1000, 100});
    label.bold = true;
    label.color = color;
    return label;
}

// Every button made here starts at 340 by 96. The few that need another width overwrite sizeDelta
// afterwards, which leaves the anchor and position as given.
Button& action(UiBuilder& ui, GameObject& parent, const std::string& name,
               const std::string& caption, Color color, Vec2 anchor, Vec2 position,
               std::function<void()> fn) {
    Button& button = ui.button(parent, name, caption, std::move(fn));
    UiBuilder::place(button.gameObject(), anchor, position, {340.0f, 96.0f});
    UiBuilder::paintButton(button, color);
    return button;
}

// A payout row: what was done on the left, what it paid on the right.
struct Row {
    // Stays null for a row that pays without a count, so check it before use. Neither pointer owns
    // its label; the label belongs to the row's object.
    Text* done = nullptr;
    Text* paid = nullptr;
};

// The index counts from 0 at the top and only sets the height: row 0 is placed at -60 and row 3 at
// -60 - 58 * 3 = -234. The line and its caption take their object names from paidName, so that
// name has to differ between the rows of a card.
Row row(UiBuilder& ui, GameObject& parent, int index, const std::string& caption,
        const std::string& doneName, const std::string& paidName) {
    GameObject& line = ui.panel(parent, "Row_" + paidName);
    UiBuilder::place(line, {0.5f, 1.0f}, {0.0f, -60.0f - kRowHeight * static_cast<float>(index)},
                     {960.0f, kRowHeight});
    text(ui, line, paidName + "Caption", caption, 34, {0.0f, 0.5f}, {210.0f, 0.0f}, {420, 54},
         TextAlign::Left)
        .color = kRowInk;
    Row out;
    // An empty doneName means there is nothing to count, so no label is made and done stays null.
    // The award, bonus and total rows use this, and their callers read only paid.
    if (!doneName.empty())
        out.done = &text(ui, line, doneName, "0", 34, {0.5f, 0.5f}, {120.0f, 0.0f}, {220, 54},
                         TextAlign::Right);
    out.paid = &text(ui, line, paidName, "0", 36, {1.0f, 0.5f}, {-110.0f, 0.0f}, {200, 54},
                     TextAlign::Right);
    out.paid->color = kGold;
    out.paid->bold = true;
    return out;
}

// "LVL" and the experience bar of a panel.
Image& levelBar(UiBuilder& ui, GameObject& parent, const std::string& labelName,
                const std::string& barName, Text*& levelText, float y) {
    GameObject& holder = ui.panel(parent, barName + "Holder");
    UiBuilder::place(holder, {0.5f, 0.0f}, {0.0f, y}, {820.0f, 44.0f});
    text(ui, holder, barName + "Caption", "LVL", 34, {0.0f, 0.5f}, {40.0f, 0.0f}, {80, 44}).bold =
        true;
    // levelText is a reference to a pointer, so this writes straight into the LevelManager field
    // the caller passed, while the bar itself comes back as the return value. A caller has to
    // store both.
    levelText = &text(ui, holder, labelName, "1", 34, {0.0f, 0.5f}, {120.0f, 0.0f}, {80, 44});
    GameObject& track = ui.panel(holder, barName + "Track");
    UiBuilder::place(track, {1.0f, 0.5f}, {-320.0f, 0.0f}, {620.0f, 22.0f});
    track.addComponent<Image>().color = kQuiet;
    // The fill is a child of the grey track, so the track shows through wherever the bar is not
    // yet filled.
    GameObject& fill = ui.panel(track, barName);
    auto& bar = fill.addComponent<Image>();
    bar.color = kGood;
    // The fill amount counts only for an image of the Filled type. At 0 the bar starts empty, and
    // the run moves it later through the returned image.
    bar.type = ImageType::Filled;
    bar.raycastTarget = false;
    bar.setFillAmount(0.0f);
    return bar;
}

// Takes a plain function pointer, so only a lambda without captures can be passed. The manager is
// reached at the moment of the tap, not while the panels are being built.
void askAds(void (*fn)(AdsManager&)) {
    AdsManager::Instance.call("panel button", fn);
}

// Level clear ---------------------------------------------------------------------------------

void buildDoubleReward(UiBuilder& ui, GameObject& canvas, LevelManager& run) {
    // The labels start empty because the amounts are known only at the end of a run; the pointers
    // stored in run are the way to fill them in.
    run.DoubleRewardedPanel = &ui.panel(canvas, "DoubleRewardedPanel", false, UiBuilder::kDim);
    GameObject& box =
        card(ui, roomBesideMrec(ui, *run.DoubleRewardedPanel, "DoubleRewardedRoom", {1000, 520}),
             "DoubleRewardedCard", {1000, 520});
    run.DoubleRewardedBonusText = &text(ui, box, "DoubleRewardedBonusText", "", 46, {0.5f, 1.0f},
                                        {0.0f, -130.0f}, {860, 160});
    run.DoubleRewardedBonusText->wrap = true;
    run.DoubleRewardedBonusText->bold = true;
    run.rewardDoubledText =
        &text(ui, box, "rewardDoubledText", "", 64, {0.5f, 0.5f}, {0.0f, -20.0f}, {860, 90});
    run.rewardDoubledText->color = kGold;
    run.rewardDoubledText->bold = true;
    // This panel has no button to decline with, so BackKey sits on the claim itself. On the revive
    // and vehicle panels it sits on NO THANKS instead.
    action(ui, box, "ClaimDoubleRewarded", "CLAIM", kGood, {0.5f, 0.0f}, {0.0f, 80.0f},
           [&run] { run.ClaimDoubleRewarded(); })
        .gameObject()
        .addComponent<BackKey>();
}

// The multiplier offer on a cleared level: three chips choose 2, 3 or 4 times 200 coins, the claim
// asks for the rewarded ad whose grant (code 21) the level pays; the grant then hides the offer.
void buildRewardMultiplier(UiBuilder& ui, GameObject& panel, LevelManager& run) {
    run.x2rewardpanel = &ui.panel(panel, "x2rewardpanel", false);
    UiBuilder::place(*run.x2rewardpanel, {1.0f, 0.5f}, {-170.0f, 20.0f}, {280.0f, 300.0f});
    GameObject& holder = ui.panel(*run.x2rewardpanel, "RewardIndex");
    // The component lives on the holder, above the chips and the claim button in the tree. That is
    // why their callbacks can keep a plain reference to it.
    auto& index = holder.addComponent<RewardIndex>();
    // The order matters: the loop derives each caption from the position, so entry 0 has to be the
    // choice for 2, entry 1 for 3 and entry 2 for 4.
    const std::pair<const char*, void (RewardIndex::*)()> chips[] = {
        {"Index2", &RewardIndex::Index2},
        {"Index3", &RewardIndex::Index3},
        {"Index4", &RewardIndex::Index4}};
    for (int i = 0; i < 3; ++i) {
        const auto [name, choose] = chips[i];
        // The init capture copies the member pointer into the callback, which outlives this pass
        // of the loop. It also avoids capturing a structured binding by name, which C++ does not
        // allow before C++20.
        Button& chip = ui.button(holder, name, std::string("x").append(std::to_string(i + 2)),
                                 [&index, pick = choose] { (index.*pick)(); });
        // The chips are placed at -90, 0 and 90. At 80 wide they leave gaps of 10 and together
        // take 260 of the panel's 280.
        UiBuilder::place(chip.gameObject(), {0.5f, 1.0f}, {-90.0f + 90.0f * i, -50.0f},
                         {80.0f, 80.0f});
        UiBuilder::paintButton(chip, kSecondary);
    }
    // The caption is left empty because the button's label is handed to the RewardIndex below as
    // its RewardText.
    Button& claim = action(ui, holder, "updateReward", "", kGold, {0.5f, 0.5f}, {0.0f, -20.0f},
                           [&index] { index.updateReward(); });
    // Narrows the standard 340 to the full width of the offer panel.
    claim.gameObject().rect().sizeDelta = {280.0f, 96.0f};
    index.RewardText = claim.gameObject().getComponentInChildren<Text>();
    index.RewardText->fontSize = 24;
    // Preselects the double payout. It has to come after RewardText is set, so that the choice has
    // a label to work with, and it gives RewardValue a chosen state before the run first asks for
    // it.
    index.Index2();
    // The run sees the offer only through these two callbacks and needs no knowledge of
    // RewardIndex. They hold a reference into this panel, so they may be called only while the
    // panel exists. The value is read at call time, so a later chip choice counts.
    run.rewardMultiplier = [&index] { return index.RewardValue; };
    run.closeRewardMultiplier = [&index] { index.disableThis(); };
}

// Each direct child of the room is placed twice: once for a wide window by its normal placement,
// and once for an upright one by an entry in the portrait layout. A new child needs both, or it
// keeps its wide position on an upright phone.
void buildLevelClear(UiBuilder& ui, GameObject& canvas, LevelManager& run) {
    run.LevelClearPanel = &ui.panel(canvas, "LevelClearPanel", false, UiBuilder::kBackdrop);
    // Home and restart left of the card, the multiplier right of it, the way on under it; on a
    // phone held upright all of them under the card.
    GameObject& panel = roomBesideMrec(ui, *run.LevelClearPanel, "LevelClearRoom", {1760, 1080});
    // The room's parent is the area made by roomBesideMrec, whose keepClear call is what puts an
    // AdSafeArea there. The result is used without a null check, so this depends on that helper
    // keeping its structure.
    PortraitLayout& tall = panel.parent()->getComponent<AdSafeArea>()->portrait;
    tall.add(panel, {0.5f, 0.5f}, {}, {1160, 1500});
    tall.add(title(ui, panel, "LevelClearTitle", "LEVEL CLEARED", kGood).gameObject(), {0.5f, 1.0f},
             {0.0f, -170.0f}, {1000, 100});
    GameObject& coins = ui.panel(panel, "CoinBalance");
    UiBuilder::place(coins, {1.0f, 1.0f}, {-190.0f, -70.0f}, {300.0f, 70.0f});
    text(ui, coins, "CoinBalanceCaption", "COINS", 30, {0.0f, 0.5f}, {60.0f, 0.0f}, {120, 60});
    run.totalCoins = &text(ui, coins, "totalCoins", "0", 40, {1.0f, 0.5f}, {-90.0f, 0.0f},
                           {180, 60}, TextAlign::Right);
    run.totalCoins->color = kGold;
    tall.add(coins, {1.0f, 1.0f}, {-150.0f, -60.0f}, {300.0f, 70.0f});

    GameObject& box = card(ui, panel, "LevelClearCard", {1100, 650});
    // Upright, the parts stack down a room 1500 high. Taking positions as box centres, the card
    // covers 230 to 880 from the top, the hint 885 to 935, the way on 942 to 1038, home and
    // restart 1062 to 1158, and the multiplier 1180 to 1480. A taller card means moving everything
    // below it.
    tall.add(box, {0.5f, 1.0f}, {0.0f, -555.0f}, {1100, 650});
    const Row distance =
        row(ui, box, 0, "Distance", "LC_TotalDistanceCovered", "LC_TotalDistanceCoveredAward");
    const Row nearMiss = row(ui, box, 1, "Near misses", "LC_NearMiss", "LC_NearMissAward");
    const Row fast = row(ui, box, 2, "Above 100 km/h", "LC_KeepAbove100", "LC_KeepAbove100Award");
    const Row opposite =
        row(ui, box, 3, "Opposite direction", "LC_OppositeDirection", "LC_OppositeDirectionAward");
    // No count belongs to this row or the next two, so their done pointers are null and only paid
    // is handed to the run.
    const Row award = row(ui, box, 4, "Level award", "", "LevelClearRewardedCoinsTxt");
    const Row bonus = row(ui, box, 5, "Early finish bonus", "", "BonusGoldTxt");
    const Row total = row(ui, box, 6, "TOTAL", "", "LC_TotalBonus");
    total.paid->fontSize = 48;
    // The Row values are temporary, but the labels they point to stay in the card. Copying the
    // pointers into run is what lets it write the results later.
    run.LC_TotalDistanceCovered = distance.done;
    run.LC_TotalDistanceCoveredAward = distance.paid;
    run.LC_NearMiss = nearMiss.done;
    run.LC_NearMissAward = nearMiss.paid;
    run.LC_KeepAbove100 = fast.done;
    run.LC_KeepAbove100Award = fast.paid;
    run.LC_OppositeDirection = opposite.done;
    run.LC_OppositeDirectionAward = opposite.paid;
    run.LevelClearRewardedCoinsTxt = award.paid;
    run.BonusGoldTxt = bonus.paid;
    run.LC_TotalBonus = total.paid;
    run.LevelClearFillBar = &levelBar(ui, box, "LC_PlayerLevelNumberText", "LevelClearFillBar",
                                      run.LC_PlayerLevelNumberText, 60.0f);

    // Narrower, beside the card.
    const Vec2 backSize{260.0f, 96.0f};
    Button& home = action(ui, panel, "LevelClearHome", "HOME", kSecondary, {0.0f, 0.5f},
                          {160.0f, 60.0f}, [&run] { run.Home(); });
    Button& restart = action(ui, panel, "LevelClearRestart", "RESTART", kSecondary, {0.0f, 0.5f},
                             {160.0f, -60.0f}, [&run] { run.Restart(); });
    home.gameObject().rect().sizeDelta = restart.gameObject().rect().sizeDelta = backSize;
    tall.add(home.gameObject(), {0.5f, 1.0f}, {-150.0f, -1110.0f}, backSize);
    tall.add(restart.gameObject(), {0.5f, 1.0f}, {150.0f, -1110.0f}, backSize);
    // The run keeps the button's object rather than its Button, so that it can switch the whole
    // button on and off, caption included.
    run.doublerewardButton =
        &action(ui, panel, "doublerewardButton", "x2 COINS (AD)", kGold, {0.5f, 0.0f},
                {-kButtonStep, 90.0f}, [&run] { run.DoubleReward(); })
             .gameObject();
    run.nextButton =
        &action(ui, panel, "nextButton", "NEXT LEVEL", kGood, {0.5f, 0.0f}, {0.0f, 90.0f}, [&run] {
             run.NextLevel();
         }).gameObject();
    run.skipLevelButton1 = &action(ui, panel, "skipLevelButton1", "SKIP (AD)", kSecondary,
                                   {0.5f, 0.0f}, {kButtonStep, 90.0f}, [&run] { run.SkipLevel(); })
                                .gameObject();
    run.HandPointing =
        &text(ui, panel, "HandPointing", "TAP NEXT", 34, {0.5f, 0.0f}, {0.0f, 175.0f}, {300, 50})
             .gameObject();
    run.HandPointing->getComponent<Text>()->color = kGood;
    // Hidden until the run turns it on. It sits just above the next button in both layouts, so it
    // has to move with that button.
    run.HandPointing->setActive(false);
    // Read back from the finished button, so the upright entries follow if action() changes its
    // standard size. nextButton has to be built before this.
    const Vec2 wayOnSize = run.nextButton->rect().sizeDelta;
    tall.add(*run.doublerewardButton, {0.5f, 1.0f}, {-kButtonStep, -990.0f}, wayOnSize);
    tall.add(*run.nextButton, {0.5f, 1.0f}, {0.0f, -990.0f}, wayOnSize);
    tall.add(*run.skipLevelButton1, {0.5f, 1.0f}, {kButtonStep, -990.0f}, wayOnSize);
    tall.add(*run.HandPointing, {0.5f, 1.0f}, {0.0f, -910.0f}, {300, 50});
    Button& rate = action(ui, panel, "btn_RateUsLink", "RATE US", kSecondary, {0.0f, 1.0f},
                          {180.0f, -70.0f}, [&run] { run.btn_RateUsLink(); });
    rate.gameObject().rect().sizeDelta = {280.0f, 96.0f};
    tall.add(rate.gameObject(), {0.0f, 1.0f}, {160.0f, -60.0f}, {280.0f, 96.0f});

    buildRewardMultiplier(ui, panel, run);
    // The offer is a child of this room, so its upright place is added here, after
    // buildRewardMultiplier has set the pointer.
    tall.add(*run.x2rewardpanel, {0.5f, 1.0f}, {0.0f, -1330.0f}, {280.0f, 300.0f});
}

// There is no button here, so nothing on this panel closes it; the run has to take it down through
// the stored pointer.
void buildCongratulation(UiBuilder& ui, GameObject& canvas, LevelManager& run) {
    run.congratultionPanel = &ui.panel(canvas, "congratultionPanel", false);
    GameObject& room =
        roomBesideMrec(ui, *run.congratultionPanel, "CongratulationRoom", {1600, 1080});
    Text& banner = text(ui, room, "CongratulationText", "CONGRATULATIONS!", 110, {0.5f, 0.6f}, {},
                        {1600, 160});
    banner.bold = true;
    banner.color = kGold;
    // Shares the banner's anchor at 0.6 of the height and hangs 120 below it, so the two lines
    // keep their distance when the room changes size.
    text(ui, room, "CongratulationSub", "MISSION COMPLETE", 52, {0.5f, 0.6f}, {0.0f, -120.0f},
         {1200, 80});
}

// Vehicle reward --------------------------------------------------------------------------------

void buildCarReward(UiBuilder& ui, GameObject& canvas, LevelManager& run) {
    // The offer is split into three children, for the texts and buttons, the camera and the cars.
    // Each has its own pointer in run, so showing the outer panel alone is not enough to show its
    // contents.
    run.CarRewardPanel = &ui.panel(canvas, "CarRewardPanel", false, UiBuilder::kDim);
    run.CarRewardPanelCanvas = &ui.panel(*run.CarRewardPanel, "CarRewardPanelCanvas", false);
    run.CarRewardPanelCamera = &ui.panel(*run.CarRewardPanel, "CarRewardPanelCamera", false);
    run.CarRewardParent = &ui.panel(*run.CarRewardPanel, "CarRewardParent", false);
    GameObject& page = *run.CarRewardPanelCanvas;
    title(ui, page, "CarRewardTitle", "FREE CAR!", kGold);
    text(ui, page, "CarRewardOffer", "Watch a short video and this car is yours to drive.", 40,
         {0.5f, 0.0f}, {0.0f, 250.0f}, {1200, 70})
        .wrap = true;
    action(ui, page, "GiveCarReward", "GET IT (AD)", kGood, {0.5f, 0.0f}, {180.0f, 110.0f},
           [&run] { run.GiveCarReward(); });
    action(ui, page, "GiveCarRewardNO", "NO THANKS", kSecondary, {0.5f, 0.0f}, {-180.0f, 110.0f},
           [&run] { run.GiveCarRewardNO(); })
        .gameObject()
        .addComponent<BackKey>();

    const auto& vehicles = VehicleCatalog::shipped().vehicles;
    // One car per slot of run.CarReward, matched to the catalogue by position: slot 0 becomes
    // CarReward1 and shows the first vehicle. Reordering the catalogue therefore changes which car
    // each slot shows.
    for (size_t i = 0; i < run.CarReward.size(); ++i) {
        GameObject& car =
            ui.panel(*run.CarRewardParent, "CarReward" + std::to_string(i + 1), false);
        // All the cars are placed on the same spot, so the run should show one at a time.
        UiBuilder::place(car, {0.5f, 0.55f}, {}, {640.0f, 300.0f});
        GameObject& body = ui.panel(car, "CarBody");
        UiBuilder::place(body, {0.5f, 0.6f}, {}, {520.0f, 170.0f});
        auto& paint = body.addComponent<Image>();
        paint.sprite = "Rounded";
        // A slot beyond the end of the catalogue still gets an object, with the accent colour and
        // a plain name, so every entry of run.CarReward is set.
        paint.color = i < vehicles.size() ? vehicles[i].bodyColor : UiBuilder::kAccent;
        const std::string name = i < vehicles.size() ? vehicles[i].name : "Car";
        text(ui, car, "CarName", name, 48, {0.5f, 0.0f}, {0.0f, 30.0f}, {640, 70}).bold = true;
        run.CarReward[i] = &car;
    }
}

// Level fail ------------------------------------------------------------------------------------

void buildLevelFail(UiBuilder& ui, GameObject& canvas, LevelManager& run) {
    run.LevelFailPanel = &ui.panel(canvas, "LevelFailPanel", false, UiBuilder::kBackdrop);
    GameObject& panel = roomBesideMrec(ui, *run.LevelFailPanel, "LevelFailRoom", {1200, 1080});
    title(ui, panel, "LevelFailTitle", "LEVEL FAILED", kBad);
    // The time-out message is the default and stays until the run writes another reason. Game over
    // has a separate label that starts empty.
    run.FailureReasonText = &text(ui, panel, "FailureReasonText", "TIME'S UP!", 48, {0.5f, 1.0f},
                                  {0.0f, -160.0f}, {1000, 70});
    GameObject& box = card(ui, panel, "LevelFailCard", {1000, 420});
    // These four lines are kept as objects, unlike the labels on the level clear card, so a line
    // can be hidden as a whole. To write one, fetch the Text from its object.
    run.LF_DistanceReward =
        &text(ui, box, "LF_DistanceReward", "", 34, {0.5f, 1.0f}, {0.0f, -60.0f}, {800, 50})
             .gameObject();
    run.LF_NearMissReward =
        &text(ui, box, "LF_NearMissReward", "", 34, {0.5f, 1.0f}, {0.0f, -110.0f}, {800, 50})
             .gameObject();
    run.LF_OverSpeedReward =
        &text(ui, box, "LF_OverSpeedReward", "", 34, {0.5f, 1.0f}, {0.0f, -160.0f}, {800, 50})
             .gameObject();
    run.LF_OppositeDirectionReward = &text(ui, box, "LF_OppositeDirectionReward", "", 34,
                                           {0.5f, 1.0f}, {0.0f, -210.0f}, {800, 50})
                                          .gameObject();
    text(ui, box, "LF_TotalBonusCaption", "COINS EARNED", 40, {0.5f, 0.5f}, {0.0f, 70.0f},
         {800, 60})
        .color = kRowInk;
    run.LF_TotalBonusReward =
        &text(ui, box, "LF_TotalBonusReward", "0", 84, {0.5f, 0.5f}, {0.0f, -20.0f}, {800, 110});
    run.LF_TotalBonusReward->color = kGold;
    run.LF_TotalBonusReward->bold = true;
    // The counting component sits on the total's own object, next to the Text whose number it
    // animates.
    run.LF_TotalBonusReward->gameObject().addComponent<NumberCountAnimation>().duration = 1.5f;
    run.LevelFailedFillBar = &levelBar(ui, box, "LF_PlayerLevelNumberText", "LevelFailedFillBar",
                                       run.LF_PlayerLevelNumberText, 50.0f);

    action(ui, panel, "LevelFailHome", "HOME", kSecondary, {0.5f, 0.0f}, {-kButtonStep, 100.0f},
           [&run] { run.Home(); });
    // Stored as a Button, while the skip beside it is stored as an object; code using the two
    // fields has to treat them differently.
    run.restartBtn = &action(ui, panel, "restartBtn", "RESTART", kGood, {0.5f, 0.0f},
                             {0.0f, 100.0f}, [&run] { run.Restart(); });
    run.skipLevelButton = &action(ui, panel, "skipLevelButton", "SKIP (AD)", kGold, {0.5f, 0.0f},
                                  {kButtonStep, 100.0f}, [&run] { run.SkipLevel(); })
                               .gameObject();
}

// Revive ----------------------------------------------------------------------------------------

void buildRevive(UiBuilder& ui, GameObject& canvas, LevelManager& run) {
    run.RevivePanel = &ui.panel(canvas, "RevivePanel", false, UiBuilder::kDim);
    GameObject& box = card(ui, roomBesideMrec(ui, *run.RevivePanel, "ReviveRoom", {1000, 560}),
                           "ReviveCard", {1000, 560});
    text(ui, box, "ReviveTitle", "REVIVE?", 72, {0.5f, 1.0f}, {0.0f, -80.0f}, {900, 100}).color =
        kBad;
    text(ui, box, "ReviveOffer",
         "Revive and carry on where you stopped: your clock and "
         "distance stay as they were.",
         38, {0.5f, 0.5f}, {0.0f, 40.0f}, {820, 140})
        .wrap = true;
    // Nothing is captured: the revive manager is looked up on each tap, so it need not exist yet
    // when this panel is built.
    action(ui, box, "ReviveWithGold", "10 GOLD", kGold, {0.5f, 0.0f}, {-190.0f, 150.0f}, [] {
        ReviveManager::instance.call("ReviveWithGold",
                                     [](ReviveManager& r) { r.ReviveWithGold(); });
    });
    action(ui, box, "ReviveWithAd", "FREE (AD)", kGood, {0.5f, 0.0f}, {190.0f, 150.0f}, [] {
        // The revive itself asks for no ad; its button does.
        askAds([](AdsManager& ads) { ads.showInterstitialAd_WithTimer(2); });
        // Called in the same tap, straight after the ad request, and no result is passed from one
        // to the other.
        ReviveManager::instance.call("ReviveWithAd", [](ReviveManager& r) { r.ReviveWithAd(); });
    });
    // Declining goes to the run and not to the revive manager, and the back key takes the same
    // path.
    action(ui, box, "CrashPanelNoBtn", "NO THANKS", kSecondary, {0.5f, 0.0f}, {0.0f, 40.0f},
           [&run] { run.CrashPanelNoBtn(); })
        .gameObject()
        .addComponent<BackKey>();

    // A second panel for a crash without a choice: it has a bar in place of the buttons. The two
    // have separate pointers, and the run picks which one to show.
    run.RevivePanelWithoutButtons =
        &ui.panel(canvas, "RevivePanelWithoutButtons", false, UiBuilder::kDim);
    GameObject& wait =
        card(ui, roomBesideMrec(ui, *run.RevivePanelWithoutButtons, "ReviveWaitRoom", {900, 300}),
             "ReviveWaitCard", {900, 300});
    text(ui, wait, "ReviveWaitText", "CAR CRASHED!", 64, {0.5f, 1.0f}, {0.0f, -80.0f}, {800, 90})
        .color = kBad;
    GameObject& track = ui.panel(wait, "ReviveFillTrack");
    UiBuilder::place(track, {0.5f, 0.0f}, {0.0f, 80.0f}, {700.0f, 28.0f});
    track.addComponent<Image>().color = kQuiet;
    GameObject& fill = ui.panel(track, "ReviveFillBarWithOutBtn");
    auto& bar = fill.addComponent<Image>();
    bar.color = kBad;
    bar.type = ImageType::Filled;
    bar.raycastTarget = false;
    // Starts empty and is advanced from outside through ReviveFillBarWithOutBtn; nothing in this
    // builder moves it.
    bar.setFillAmount(0.0f);
    run.ReviveFillBarWithOutBtn = &bar;
}

// Game over ---------------------------------------------------------------------------------------

void buildGameOver(UiBuilder& ui, GameObject& canvas, LevelManager& run) {
    run.GameOverPanel = &ui.panel(canvas, "GameOverPanel", false, UiBuilder::kBackdrop);
    GameObject& panel = roomBesideMrec(ui, *run.GameOverPanel, "GameOverLayout", {1200, 1000});
    title(ui, panel, "GameOverTitle", "GAME OVER", kBad);
    // Empty until the run gives a reason, so write it before the panel is shown.
    run.txtFailureReason =
        &text(ui, panel, "txtFailureReason", "", 48, {0.5f, 1.0f}, {0.0f, -160.0f}, {1000, 70});
    // Only two buttons, so they are placed at -180 and 180, which leaves a gap of 20 between them.
    action(ui, panel, "GameOverHome", "HOME", kSecondary, {0.5f, 0.0f}, {-180.0f, 100.0f},
           [&run] { run.Home(); });
    action(ui, panel, "GameOverRestart", "RESTART", kGood, {0.5f, 0.0f}, {180.0f, 100.0f},
           [&run] { run.Restart(); });
}

// Loading ---------------------------------------------------------------------------------------

void buildLoadingIn(UiBuilder& ui, GameObject& canvas, LevelManager& run) {
    run.LoadingPanelIn = &ui.panel(canvas, "LoadingPanelIn", false, UiBuilder::kBackdrop);
    // Placed straight in the panel, with no room kept clear for the ad rectangle, so the text
    // stays in the middle of the whole canvas.
    text(ui, *run.LoadingPanelIn, "LoadingInText", "Loading...", 56, {0.5f, 0.5f}, {}, {800, 100});
}

}  // namespace

// run.Canvas has to be set before this call, because it is dereferenced at once. The builders fill
// in the panel, label and bar pointers of run, so the run may use them only afterwards. Many
// button callbacks hold run by reference, so it has to outlive the panels. A second call would
// build a second set and leave the pointers on the new one.
void buildEndPanels(UiBuilder& ui, LevelManager& run) {
    GameObject& canvas = *run.Canvas;
    buildLevelFail(ui, canvas, run);
    buildLevelClear(ui, canvas, run);
    buildGameOver(ui, canvas, run);
    buildRevive(ui, canvas, run);
    buildCarReward(ui, canvas, run);
    buildDoubleReward(ui, canvas, run);
    buildCongratulation(ui, canvas, run);
    buildLoadingIn(ui, canvas, run);
}

}  // namespace nm
