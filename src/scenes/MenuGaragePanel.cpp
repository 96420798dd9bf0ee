/*
 * Builds the garage page from the vehicle catalogue and connects it to a GarageManager and a
 * VehicleUpgradationManager. For each vehicle it makes a showroom car, a thumbnail and a card, and
 * appends them to the garage's lists, so position n - 1 in these lists belongs to vehicle n.
 * Cards, cars and the upgrade bar start hidden; the managers decide what is shown. Button handlers
 * call the managers, and the main menu reaches the garage through callbacks. Build order matters
 * for drawing and because some steps use objects made by earlier ones.
 */
#include <string>

#include "driving/VehicleCatalog.h"
#include "menu/GarageManager.h"
#include "menu/LeftRightMove.h"
#include "menu/MainManager.h"
#include "menu/VehicleUpgradationManager.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/MainMenuPanels.h"
#include "scenes/MenuPictures.h"
#include "scenes/MenuWidgets.h"
#include "scenes/UiBuilder.h"

namespace nm {
namespace {

using namespace menuwidgets;

// The showroom on the left of the page, the vehicle's card on the right; positions are from
// the page's bottom-left corner. The bottom-right corner stays clear for the medium ad.
constexpr Vec2 kShowroom{620.0f, 560.0f};
constexpr float kCarWidth = 720.0f;
constexpr float kCarSway = 14.0f;
// How far the card column and the thumbnail strip are displaced at the start of their slide; the
// column starts to the right of its place, the strip below it.
constexpr float kColumnSlide = 760.0f;
constexpr float kStripSlide = 300.0f;
constexpr Vec2 kCardAt{1450.0f, 600.0f};
constexpr Vec2 kCardSize{640.0f, 620.0f};
constexpr float kThumbnailY = 130.0f;
// Thumbnails are 104 wide, so this step leaves 12 between neighbours.
constexpr float kThumbnailStep = 116.0f;
constexpr Color kLockShade{0.03f, 0.04f, 0.07f, 0.72f};
constexpr Color kTrack{0.05f, 0.07f, 0.11f, 1.0f};

constexpr Vec2 kBottomLeft{0.0f, 0.0f};

std::string number(int n) {
    return std::to_string(n);
}

// The vehicle as the showroom shows it, with the shade and padlock of a vehicle not owned.
void showroomCar(MenuScene& menu, GarageManager& garage, const VehicleSpec& spec, int n) {
    // Hangs the car under main.VehiclesParent, which buildGaragePanel must have set before the
    // first call. The car therefore moves with the parent's sway.
    Image& body = menupictures::car(menu, *menu.main.VehiclesParent, "Vehicle" + number(n),
                                    kBottomLeft, kShowroom, kCarWidth, spec.bodyColor);
    GameObject& car = body.gameObject();
    car.setActive(false);
    garage.Vehicles.push_back(&car);

    // A child of the car, so it disappears with the car when another vehicle is browsed, whatever
    // its own active state.
    GameObject& lock = menu.ui.panel(car, "VehicleLockImage" + number(n));
    // Draws a car body sprite again in a dark, partly transparent colour, so the shade follows the
    // car's outline and not a rectangle. The height comes from the width and the picture's aspect,
    // which keeps the two in register.
    menupictures::sprite(menu, lock, "VehicleLockShade" + number(n), "CarFrontBody", {0.5f, 0.5f},
                         {}, {kCarWidth, kCarWidth / menupictures::kCarAspect}, kLockShade);
    menupictures::padlock(menu, lock, "VehicleLockImagePadlock" + number(n), {0.5f, 0.5f},
                          {0.0f, 30.0f}, 150.0f, kMuted);
    garage.VehicleLocksImage.push_back(&lock);
}

// One thumbnail of the strip under the showroom: picks the vehicle directly.
void thumbnail(MenuScene& menu, GameObject& page, GarageManager& garage, const VehicleSpec& spec,
               int n) {
    Button& pick = button(
        menu, page, "ChangeVehicleDirect" + number(n), "",
        [&garage, n] { garage.ChangeVehicleDirect(n); }, kBottomLeft, {104.0f, 92.0f}, kCard);
    // The 4.5 centres a strip of eight: vehicle 1 lands at 620 - 3.5 * 116 = 214 and vehicle 8 at
    // 1026, evenly about the showroom's centre. The value does not follow the catalogue, so a
    // different number of vehicles needs a new one.
    pick.gameObject().rect().anchoredPosition = {kShowroom.x + kThumbnailStep * (n - 4.5f),
                                                 kThumbnailY};
    Image& picture = menupictures::car(menu, pick.gameObject(), "VehicleThumb" + number(n),
                                       {0.5f, 0.5f}, {}, 88.0f, spec.bodyColor);
    garage.VehicleSprites.push_back(&picture);
    Image& shade = plate(menu, pick.gameObject(), "VehicleLockSlider" + number(n), {0.5f, 0.5f}, {},
                         {104.0f, 92.0f}, kLockShade);
    // The shade covers the whole thumbnail. Without this it could take the taps meant for the
    // button, and a locked vehicle could not be picked from the strip.
    shade.raycastTarget = false;
    menupictures::padlock(menu, shade.gameObject(), "VehicleLockSliderPadlock" + number(n),
                          {0.5f, 0.5f}, {}, 44.0f, kMuted);
    garage.VehicleLocksSliderImages.push_back(&shade.gameObject());
}

// How vehicle `n` is had when not owned: vehicles 2 to 4 for rewarded ads, the others for
// coins (vehicle 1 is always owned). Every vehicle has a buy button; the garage hides the
// first four.
void lockedOffer(MenuScene& menu, GarageManager& garage, GameObject& lock, const VehicleSpec& spec,
                 int n) {
    menupictures::padlock(menu, lock, "VehicleLockPadlock" + number(n), {0.5f, 1.0f},
                          {0.0f, -90.0f}, 110.0f, kMuted);
    // Made even for vehicles that are not sold for coins, so that buyButton keeps one entry per
    // vehicle and its index stays n - 1.
    Button& buy = button(
        menu, lock, "BuyVehicle" + number(n), "BUY", [&garage, n] { garage.BuyVehicle(n); },
        {0.5f, 0.0f}, {300.0f, 100.0f}, kGreen);
    buy.gameObject().rect().anchoredPosition = {0.0f, 70.0f};
    garage.buyButton.push_back(&buy.gameObject());

    // One row per ad vehicle, starting with vehicle 2, so the row is n - 2. The method pointer
    // lets a single handler below serve all three. An empty text is a label that is handed to the
    // garage to fill in.
    const struct {
        const char* action;
        void (GarageManager::*ask)();
        const char* text;
    } ads[] = {{"Car2Unlock", &GarageManager::Car2Unlock, "WATCH 1 AD TO GET THIS CAR"},
               {"Car3Unlock", &GarageManager::Car3Unlock, ""},
               {"Car4Unlock", &GarageManager::Car4Unlock, ""}};
    if (n >= 2 && n <= 4) {
        const auto& ad = ads[n - 2];
        Text& progress = label(menu, lock, ad.action + std::string("Text"), ad.text, 34,
                               {0.5f, 0.0f}, {0.0f, 200.0f}, {600.0f, 60.0f});
        progress.color = kGold;
        if (n == 3) garage.txtCar3Watched = &progress;
        if (n == 4) garage.txtCar4Watched = &progress;
        // Captures ad by value: the table is local to this call, and a reference to its row would
        // dangle by the time the button is pressed. It sits where the buy button sits, so the two
        // must not be shown together.
        Button& watch = button(
            menu, lock, ad.action, "WATCH AD", [&garage, ad] { (garage.*ad.ask)(); }, {0.5f, 0.0f},
            {340.0f, 100.0f}, UiBuilder::kAccent);
        watch.gameObject().rect().anchoredPosition = {0.0f, 70.0f};
        // Ends the offer here, so vehicles 2 to 4 get no price label or coin; the rest, vehicle 1
        // included, go on to the price.
        return;
    }
    Text& price = label(menu, lock, "VehiclePrice" + number(n), std::to_string(spec.price), 56,
                        {0.5f, 0.0f}, {30.0f, 200.0f}, {300.0f, 70.0f});
    price.bold = true;
    menupictures::coin(menu, lock, "VehiclePriceCoin" + number(n), {0.5f, 0.0f}, {-110.0f, 200.0f},
                       54.0f);
}

// The card of vehicle `n`: its name and place in the line-up, the lock with its offer, and
// the select button of an owned vehicle.
void vehicleCard(MenuScene& menu, GameObject& page, GarageManager& garage, const VehicleSpec& spec,
                 int n, int count) {
    Image& card = plate(menu, page, "VehiclePanel" + number(n), kBottomLeft, kCardAt, kCardSize,
                        {0.11f, 0.14f, 0.22f, 0.97f});
    GameObject& panel = card.gameObject();
    // Hidden like the showroom cars, since all cards lie at the same place and would otherwise be
    // drawn over each other.
    panel.setActive(false);
    garage.VehiclePanels.push_back(&panel);
    label(menu, panel, "VehicleName" + number(n), spec.name, 60, {0.5f, 1.0f}, {0.0f, -60.0f},
          {600.0f, 80.0f})
        .bold = true;
    label(menu, panel, "VehicleNumber" + number(n), "CAR " + number(n) + " OF " + number(count), 30,
          {0.5f, 1.0f}, {0.0f, -115.0f}, {600.0f, 40.0f})
        .color = kMuted;

    GameObject& lock = menu.ui.panel(panel, "VehicleLock" + number(n));
    RectTransform& r = lock.rect();
    // Takes 150 off the height and moves the centre down by half of that, so the bottom edge stays
    // put and only the top comes down. On the 620 high card this leaves 470 for the offer, below
    // the name and number lines.
    r.sizeDelta = {0.0f, -150.0f};
    r.anchoredPosition = {0.0f, -75.0f};
    lockedOffer(menu, garage, lock, spec, n);
    garage.VehicleLocks.push_back(&lock);

    // The handler passes no vehicle number, unlike BuyVehicle, so the choice rests on the vehicle
    // the garage holds as current.
    Button& select = button(
        menu, panel, "SelectVehicle" + number(n), "SELECT",
        [&garage] { garage.SetVehiclePlayerPref(); }, {0.5f, 0.0f}, {300.0f, 100.0f}, kBlue);
    select.gameObject().rect().anchoredPosition = {0.0f, 70.0f};
    garage.SelectVehicleButtons.push_back(&select.gameObject());
    // Has the button's exact size and covers its "SELECT" caption when active. As a child of the
    // button it can only be seen while the button is active too.
    Image& mark = plate(menu, select.gameObject(), "SelectedMark" + number(n), {0.5f, 0.5f}, {},
                        {300.0f, 100.0f}, menuwidgets::kCard);
    label(menu, mark.gameObject(), "SelectedMarkText" + number(n), "SELECTED", 40, {0.5f, 0.5f}, {},
          {300.0f, 100.0f})
        .color = kGold;
    mark.gameObject().setActive(false);
    garage.SelectedMarks.push_back(&mark.gameObject());
}

// One attribute's row of the upgrade bar: name, the maximum and current bars, "current / max"
// and the upgrade button with its price, or the maximum marker in its place.
struct UpgradeRow {
    // Pointers to widgets that belong to the scene; the struct only carries them from upgradeRow
    // to the manager's fields and can be dropped after that.
    Image* maxBar;
    Image* currentBar;
    Text* maxText;
    Text* currentText;
    Text* price;
    // The whole upgrade button with its coin and price, so one setActive call hides them together.
    GameObject* controls;
    GameObject* marker;
};

Image& bar(MenuScene& menu, GameObject& track, const std::string& name, Color color) {
    Image& fill =
        menupictures::sprite(menu, track, name, "", {0.5f, 0.5f}, {}, {180.0f, 26.0f}, color);
    // A filled image shows a level by the share of its width that is drawn, so the bar's rectangle
    // keeps its size at every level.
    fill.type = ImageType::Filled;
    fill.fillMethod = FillMethod::Horizontal;
    return fill;
}

UpgradeRow upgradeRow(MenuScene& menu, GameObject& holder, const std::string& attribute,
                      const std::string& caption, float y, std::function<void()> increase) {
    UpgradeRow row{};
    Text& name = label(menu, holder, attribute + "Caption", caption, 26, {0.5f, 0.0f}, {-215.0f, y},
                       {170.0f, 50.0f});
    name.align = TextAlign::Left;
    name.bold = true;
    Image& track = menupictures::sprite(menu, holder, attribute + "Track", "", {0.5f, 0.0f},
                                        {-40.0f, y}, {180.0f, 26.0f}, kTrack);
    // The maximum bar is made first, so the current bar, of the same size and place, is drawn over
    // it. Swapping the two would put the half-transparent grey over the green.
    row.maxBar = &bar(menu, track.gameObject(), "MaxLvl" + attribute + "Bar",
                      {kMuted.r, kMuted.g, kMuted.b, 0.55f});
    row.currentBar = &bar(menu, track.gameObject(), "CurrentLvl" + attribute + "Bar", kGreen);
    row.currentText = &label(menu, holder, "CurrentLvl" + attribute + "Text", "", 30, {0.5f, 0.0f},
                             {75.0f, y}, {70.0f, 50.0f});
    row.currentText->align = TextAlign::Right;
    row.maxText = &label(menu, holder, "MaxLvl" + attribute + "Text", "", 30, {0.5f, 0.0f},
                         {141.0f, y}, {50.0f, 50.0f});
    row.maxText->align = TextAlign::Left;
    row.maxText->color = kMuted;

    Button& plus = button(menu, holder, "Increase" + attribute + "Level", "", std::move(increase),
                          {0.5f, 0.0f}, {136.0f, 70.0f}, kGreen);
    plus.gameObject().rect().anchoredPosition = {250.0f, y};
    row.controls = &plus.gameObject();
    menupictures::coin(menu, plus.gameObject(), "Increase" + attribute + "Coin", {0.0f, 0.5f},
                       {22.0f, 0.0f}, 26.0f);
    row.price = &label(menu, plus.gameObject(), "Increase" + attribute + "LVLPrice", "", 28,
                       {0.5f, 0.5f}, {20.0f, 0.0f}, {90.0f, 50.0f});
    row.price->bold = true;
    // Has to come after the price label is created, or the label would keep the colour that
    // label() gave it.
    UiBuilder::paintButton(plus, kGreen);  // the price takes the caption's ink
    // Stands almost exactly where the button is, at 248 against 250, because it replaces the
    // button once the attribute is at its maximum.
    Text& max = label(menu, holder, "Max" + attribute + "LvlReached", "MAX", 36, {0.5f, 0.0f},
                      {248.0f, y}, {120.0f, 70.0f});
    max.color = kGold;
    max.bold = true;
    row.marker = &max.gameObject();
    return row;
}

// The upgrade bar over the card of an owned vehicle, and its manager.
void upgradeBar(MenuScene& menu, GameObject& page, GarageManager& garage) {
    auto& u =
        menu.world.create("VehicleUpgradationManager").addComponent<VehicleUpgradationManager>();
    // Adds one record per vehicle in catalogue order, so a record's index matches the garage's
    // lists. Only the maximum levels are set here; the other fields keep their defaults.
    for (const VehicleSpec& spec : VehicleCatalog::shipped().vehicles) {
        VehicleCredentials record;
        record.MaxLvlSpeed = spec.maxSpeedLvl;
        record.MaxLvlBraking = spec.maxBrakeLvl;
        record.MaxLvlHandling = spec.maxHandlingLvl;
        u.vehicleCredentials.push_back(record);
    }
    GameObject& holder = menu.ui.panel(page, "VehicleUpgradeBar");
    // The holder is 360 high around y 550, so its bottom is at 370 and the rows at 300, 200 and
    // 100 land at 670, 570 and 470. The lowest upgrade button, 70 high, ends at 435, just above
    // the select button, whose top is at 410.
    UiBuilder::place(holder, kBottomLeft, {kCardAt.x, kCardAt.y - 50.0f}, {kCardSize.x, 360.0f});
    holder.setActive(false);
    garage.VehicleUpgradeBar = &holder;

    const UpgradeRow speed =
        upgradeRow(menu, holder, "Speed", "SPEED", 300.0f, [&u] { u.IncreaseSpeedLevel(); });
    const UpgradeRow brake =
        upgradeRow(menu, holder, "Brake", "BRAKE", 200.0f, [&u] { u.IncreaseBrakeLevel(); });
    const UpgradeRow handling = upgradeRow(menu, holder, "Handling", "HANDLING", 100.0f,
                                           [&u] { u.IncreaseHandlingLevel(); });
    // The names of the last two fields in each group are easy to mix up: Increases...LvlReached
    // takes the upgrade button, and Max...LvlReached takes the "MAX" marker.
    u.MaxLvlSpeedBar = speed.maxBar;
    u.CurrentLvlSpeedBar = speed.currentBar;
    u.MaxLvlSpeedText = speed.maxText;
    u.CurrentLvlSpeedText = speed.currentText;
    u.IncreaseSpeedLVLPrice = speed.price;
    u.IncreasesSpeedLvlReached = speed.controls;
    u.MaxSpeedLvlReached = speed.marker;
    u.MaxLvlBrakeBar = brake.maxBar;
    u.CurrentLvlBrakeBar = brake.currentBar;
    u.MaxLvlBrakeText = brake.maxText;
    u.CurrentLvlBrakeText = brake.currentText;
    u.IncreaseBrakeLVLPrice = brake.price;
    u.IncreasesBrakeLvlReached = brake.controls;
    u.MaxBrakeLvlReached = brake.marker;
    u.MaxLvlHandlingBar = handling.maxBar;
    u.CurrentLvlHandlingBar = handling.currentBar;
    u.MaxLvlHandlingText = handling.maxText;
    u.CurrentLvlHandlingText = handling.currentText;
    u.IncreaseHandlingLVLPrice = handling.price;
    u.IncreasesHandlingLvlReached = handling.controls;
    u.MaxHandlingLvlReached = handling.marker;
}

// Gives the main menu its calls into the garage as plain functions. They hold the garage by
// reference, so it has to live as long as the menu may use them.
void tellTheMenu(MainManager& main, GarageManager& garage) {
    main.peers.SetDefaultVehicle = [&garage] { garage.SetDefaultVehicle(); };
    main.peers.UnlockVehicles = [&garage] { garage.UnlockVehicles(); };
    main.peers.UnlockAllVehicles = [&garage] { garage.UnlockAllVehicles(); };
    main.peers.GarageStart = [&garage] { garage.Start(); };
}

}  // namespace

// The garage page: the browsed vehicle drawn large in its colours with the browse arrows and a
// strip of every vehicle under it, its card with the lock and offer or the select button, the
// upgrade bar of an owned vehicle, and the way on to the modes.
void buildGaragePanel(MenuScene& menu) {
    MainManager& main = menu.main;
    GameObject& page = menuwidgets::page(menu, "GaragePanel", "GARAGE");
    main.GaragePanel = &page;
    menuwidgets::backButton(menu, page, "GarageBack", [&main] { main.TopBarBackBtn(); });
    auto& garage = menu.world.create("GarageManager").addComponent<GarageManager>();
    tellTheMenu(main, garage);

    menupictures::sprite(menu, page, "ShowroomLight", "Glow", kBottomLeft, kShowroom,
                         {1100.0f, 760.0f}, {0.45f, 0.6f, 1.0f, 0.18f});
    menupictures::sprite(menu, page, "ShowroomFloor", "Glow", kBottomLeft,
                         {kShowroom.x, kShowroom.y - 250.0f}, {900.0f, 160.0f},
                         {1.0f, 1.0f, 1.0f, 0.22f});
    // Both parents must exist before the vehicle loop, which hangs the cars under VehiclesParent.
    // They are created inactive, so no car is visible until they are switched on.
    main.VehiclesGrandParent = &menu.ui.panel(page, "VehiclesGrandParent", false);
    main.VehiclesParent = &menu.ui.panel(*main.VehiclesGrandParent, "VehiclesParent", false);
    // The showroom car floats gently over its floor, as if on a turntable's air cushion.
    auto& sway = main.VehiclesParent->addComponent<LeftRightMove>();
    sway.delta = kCarSway;
    sway.xSpeed = 0.9f;
    sway.Yspeed = 1.8f;

    // As the page opens, the card column comes in from the right and the strip rises.
    GameObject& column = slidingLayer(menu, page, "GarageCardColumn", {kColumnSlide, 0.0f});
    GameObject& strip = slidingLayer(menu, page, "GarageThumbnailStrip", {0.0f, -kStripSlide});
    const auto& vehicles = VehicleCatalog::shipped().vehicles;
    const int count = static_cast<int>(vehicles.size());
    // n is the 1-based number used in names, captions and calls, and n - 1 is the index. Each pass
    // must add exactly one entry to every per-vehicle list; skipping a vehicle in one of them
    // would shift all later entries.
    for (int n = 1; n <= count; ++n) {
        const VehicleSpec& spec = vehicles[static_cast<size_t>(n - 1)];
        showroomCar(menu, garage, spec, n);
        thumbnail(menu, strip, garage, spec, n);
        vehicleCard(menu, column, garage, spec, n, count);
        garage.VehiclePrices.push_back(spec.price);
        garage.VehicleNames.push_back(spec.name);
    }
    // Built after the cards in the same column, so the bar is drawn over whichever card is shown.
    upgradeBar(menu, column, garage);

    // Places the arrows at x 150 and 1090, 470 to each side of the showroom's centre. The car
    // reaches 360 and half an arrow is 55, which leaves 55 free on each side.
    for (const auto& [name, caption, step, x] :
         {std::tuple{"ChangeVehiclePrevious", "<", -1, kShowroom.x - 470.0f},
          std::tuple{"ChangeVehicleNext", ">", 1, kShowroom.x + 470.0f}}) {
        // The step is copied into by because a structured binding cannot be captured by name
        // before C++20.
        Button& browse = button(
            menu, page, name, caption, [&garage, by = step] { garage.ChangeVehicle(by); },
            kBottomLeft, {110.0f, 150.0f}, kCard);
        browse.gameObject().rect().anchoredPosition = {x, kShowroom.y};
        browse.gameObject().getComponentInChildren<Text>()->fontSize = 72;
    }
    Button& next = button(
        menu, column, "GaragePlay", "PLAY",
        [&main] {
            // Closes the garage before going on, so that the page Btn_Play leads to does not open
            // with the garage still up.
            if (main.GaragePanel) main.GaragePanel->setActive(false);
            main.HideVehicle();
            main.Btn_Play();
        },
        kBottomLeft, {300.0f, 110.0f}, kGreen);
    // Spans x 1140 to 1440 under the card's left half, which keeps the corner to its right clear.
    // Its top edge at 255 is 35 below the card's bottom at 290.
    next.gameObject().rect().anchoredPosition = {kCardAt.x - 160.0f, 200.0f};
}

}  // namespace nm
