/*
 * Builds a garage, its upgrade bar and the menu's message panels in code, so that garage tests can
 * run without loading the menu scene. The constructor creates and names every object and fills the
 * managers' lists in catalog order, which makes list index n - 1 belong to vehicle n. A test then
 * calls start() to run the scene-start calls and usually open() to put the stored selection on
 * display. The helpers look objects up again by the names given here, so a renamed object has to
 * be renamed in the tests too.
 */
#pragma once

#include <string>
#include <vector>

#include "driving/VehicleCatalog.h"
#include "menu/GarageManager.h"
#include "menu/MainManager.h"
#include "menu/VehicleUpgradationManager.h"
#include "platform/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"

namespace nm::test {

// The garage and its upgrade bar for the eight shipped vehicles, wired as the menu scene wires
// them, with the main menu's message panels. Nothing has started until start() runs a frame.
struct GarageTest : EngineTest {
    GarageTest() {
        World& world = engine.world();
        // Everything down to endBuild() is one build: the managers' fields and lists are filled
        // before any scene-start call can read them.
        world.beginBuild();
        menu = &world.create("MainManager").addComponent<MainManager>();
        // The two panels begin inactive, so a test that finds one shown knows that a manager
        // opened it.
        menu->NotEnoughCoinsPanel = &hidden("NotEnoughCoinsPanel");
        menu->GoldRewardedPanel = &hidden("GoldRewardedPanel");
        menu->GoldFromRewardedAdText = &text("GoldFromRewardedAdText");

        garage = &world.create("GarageManager").addComponent<GarageManager>();
        for (const VehicleSpec& spec : VehicleCatalog::shipped().vehicles) {
            // The number is taken before this pass adds its vehicle: with an empty list it is 1,
            // with seven entries it is 8. Moving the line below the first push would shift all the
            // names by one.
            const std::string n = std::to_string(garage->Vehicles.size() + 1);
            garage->Vehicles.push_back(&world.create("Vehicle" + n));
            garage->VehiclePanels.push_back(&world.create("VehiclePanel" + n));
            garage->VehicleLocks.push_back(&world.create("VehicleLock" + n));
            garage->VehicleLocksImage.push_back(&world.create("VehicleLockImage" + n));
            garage->VehicleLocksSliderImages.push_back(&world.create("VehicleLockSlider" + n));
            garage->SelectVehicleButtons.push_back(&world.create("SelectVehicle" + n));
            garage->SelectedMarks.push_back(&world.create("SelectedMark" + n));
            garage->buyButton.push_back(&world.create("BuyVehicle" + n));
            // Prices and names come from the same catalog entry as the objects, so
            // VehiclePrices[4] is the price of vehicle 5.
            garage->VehiclePrices.push_back(spec.price);
            garage->VehicleNames.push_back(spec.name);
        }
        garage->txtCar3Watched = &text("txtCar3Watched");
        garage->txtCar4Watched = &text("txtCar4Watched");
        garage->VehicleUpgradeBar = &world.create("VehicleUpgradeBar");

        auto& u =
            world.create("VehicleUpgradationManager").addComponent<VehicleUpgradationManager>();
        upgrades = &u;
        // One record per vehicle, in the same order as the garage's lists. Just the three maximum
        // levels are filled in; the other fields keep their defaults.
        for (const VehicleSpec& spec : VehicleCatalog::shipped().vehicles) {
            VehicleCredentials record;
            record.MaxLvlSpeed = spec.maxSpeedLvl;
            record.MaxLvlBraking = spec.maxBrakeLvl;
            record.MaxLvlHandling = spec.maxHandlingLvl;
            u.vehicleCredentials.push_back(record);
        }
        // Makes twelve objects, a maximum and a current bar and text for each of the three
        // abilities. They have to exist before the find() calls below, which spell the same names
        // out in full.
        for (const char* a : {"Speed", "Brake", "Handling"}) {
            const std::string name(a);
            image("MaxLvl" + name + "Bar");
            image("CurrentLvl" + name + "Bar");
            text("MaxLvl" + name + "Text");
            text("CurrentLvl" + name + "Text");
        }
        u.MaxLvlSpeedBar = find<Image>("MaxLvlSpeedBar");
        u.MaxLvlBrakeBar = find<Image>("MaxLvlBrakeBar");
        u.MaxLvlHandlingBar = find<Image>("MaxLvlHandlingBar");
        u.CurrentLvlSpeedBar = find<Image>("CurrentLvlSpeedBar");
        u.CurrentLvlBrakeBar = find<Image>("CurrentLvlBrakeBar");
        u.CurrentLvlHandlingBar = find<Image>("CurrentLvlHandlingBar");
        u.MaxLvlSpeedText = find<Text>("MaxLvlSpeedText");
        u.MaxLvlBrakeText = find<Text>("MaxLvlBrakeText");
        u.MaxLvlHandlingText = find<Text>("MaxLvlHandlingText");
        u.CurrentLvlSpeedText = find<Text>("CurrentLvlSpeedText");
        u.CurrentLvlBrakeText = find<Text>("CurrentLvlBrakeText");
        u.CurrentLvlHandlingText = find<Text>("CurrentLvlHandlingText");
        // The price texts are not part of the loop above; they are created and wired in one step.
        u.IncreaseSpeedLVLPrice = &text("IncreaseSpeedLVLPrice");
        u.IncreaseBrakeLVLPrice = &text("IncreaseBrakeLVLPrice");
        u.IncreaseHandlingLVLPrice = &text("IncreaseHandlingLVLPrice");
        u.IncreasesSpeedLvlReached = &world.create("IncreasesSpeedLvlReached");
        u.IncreasesBrakeLvlReached = &world.create("IncreasesBrakeLvlReached");
        u.IncreasesHandlingLvlReached = &world.create("IncreasesHandlingLvlReached");
        u.MaxSpeedLvlReached = &world.create("MaxSpeedLvlReached");
        u.MaxBrakeLvlReached = &world.create("MaxBrakeLvlReached");
        u.MaxHandlingLvlReached = &world.create("MaxHandlingLvlReached");
        world.endBuild();
    }

    // Runs the scene-start calls.
    void start() { frames(1); }
    // The garage opened as the main menu opens it.
    void open() {
        // SetDefaultVehicle() puts the stored selection on display, then UnlockVehicles() brings
        // locks and select buttons in line with the store.
        garage->SetDefaultVehicle();
        garage->UnlockVehicles();
    }

    GameObject& object(const std::string& name) {
        GameObject* found = engine.world().find(name);
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    // Reads the object's own active flag and ignores its parents, which suits objects that are
    // created here without a parent.
    bool shown(const std::string& name) { return object(name).activeSelf(); }
    std::string label(const std::string& name) { return find<Text>(name)->text(); }
    float fill(const std::string& name) { return find<Image>(name)->fillAmount(); }
    // Which of the eight objects named `prefix` + n are shown, as "1.......".
    std::string pattern(const std::string& prefix) {
        std::string marks;
        // Character n - 1 stands for object n: ".111.111" means that objects 1 and 5 are hidden
        // and the other six are shown. The prefix has to be the whole name before the number, so
        // "Vehicle" does not pick up "VehiclePanel1".
        for (int n = 1; n <= 8; ++n) marks += shown(prefix + std::to_string(n)) ? '1' : '.';
        return marks;
    }

    template <class T>
    T* find(const std::string& name) {
        return object(name).getComponent<T>();
    }

    // The world owns these components and the pointers merely refer to them. Once a test destroys
    // the garage object, its pointer must not be used again.
    MainManager* menu = nullptr;
    GarageManager* garage = nullptr;
    VehicleUpgradationManager* upgrades = nullptr;

  private:
    GameObject& hidden(const std::string& name) {
        GameObject& o = engine.world().create(name);
        // Switched off by hand after creation, which leaves it to the code under test to show the
        // object.
        o.setActive(false);
        return o;
    }
    Text& text(const std::string& name) {
        return engine.world().createUI(name).addComponent<Text>();
    }
    Image& image(const std::string& name) {
        Image& i = engine.world().createUI(name).addComponent<Image>();
        // These images serve as bars: what a test reads back through fill() is their fill amount,
        // so they are made the filled type.
        i.type = ImageType::Filled;
        return i;
    }
};

}  // namespace nm::test
