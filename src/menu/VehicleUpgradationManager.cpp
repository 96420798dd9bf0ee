/*
 * Shows one vehicle's three upgrade levels and sells the next level of each for coins. The records
 * are filled from the store in awake; SetVehicleCredentials then picks the vehicle, draws its bars
 * and captions and refreshes its prices and maximum markers. A purchase pays first, raises the
 * record in memory, redraws from it and then saves the new level. These steps work through
 * attributes(), which ties each attribute to its record fields, widgets, price and store key.
 */
#include "menu/VehicleUpgradationManager.h"

#include <algorithm>

#include "menu/MainManager.h"
#include "menu/MenuObjects.h"
#include "platform/Debug.h"
#include "platform/PrefStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "profile/PrefKeyBuilder.h"
#include "profile/PrefKeys.h"
#include "profile/Wallet.h"

namespace nm {
namespace {

// Each attribute has its own full-bar scale: level 35 with a divisor of 70 fills half the bar.
void setFill(Image* bar, int level, float divisor) {
    if (bar) bar->setFillAmount(static_cast<float>(level) / divisor);
}

void setText(Text* text, std::string value) {
    if (text) text->setText(std::move(value));
}

}  // namespace

InstanceSlot<VehicleUpgradationManager> VehicleUpgradationManager::instance{
    "VehicleUpgradationManager.instance"};

void VehicleUpgradationManager::awake() {
    instance.set(this);
    // Read before any scene start runs: the menu's own start may open the garage first.
    ReadVehiclesData();
}

void VehicleUpgradationManager::start() {
    SetPrices();
}

// Built anew on each call, so it carries the widgets and divisors as they are now. The price is an
// address and the levels are member pointers, so writes through them reach the real fields. The
// Increase methods index this array, so the order speed, brake, handling must stay.
std::array<VehicleUpgradationManager::Attribute, 3> VehicleUpgradationManager::attributes() {
    return {{
        {"Speed", &VehicleCredentials::CurrentSpeedLvl, &VehicleCredentials::MaxLvlSpeed,
         maximumlevelSpeed, MaxLvlSpeedBar, CurrentLvlSpeedBar, MaxLvlSpeedText,
         CurrentLvlSpeedText, IncreaseSpeedLVLPrice, "IncreaseSpeedLVLPrice",
         IncreasesSpeedLvlReached, MaxSpeedLvlReached, &nextSpeedLvlIncPrice,
         &PrefKeyBuilder::vehicleSpeedLvl},
        {"Brake", &VehicleCredentials::CurrentBrakingLvl, &VehicleCredentials::MaxLvlBraking,
         maximumlevelBrake, MaxLvlBrakeBar, CurrentLvlBrakeBar, MaxLvlBrakeText,
         CurrentLvlBrakeText, IncreaseBrakeLVLPrice, "IncreaseBrakeLVLPrice",
         IncreasesBrakeLvlReached, MaxBrakeLvlReached, &nextBrakeLvlIncPrice,
         &PrefKeyBuilder::vehicleBrakeLvl},
        {"Handling", &VehicleCredentials::CurrentHandlingLvl, &VehicleCredentials::MaxLvlHandling,
         maximumlevelHandling, MaxLvlHandlingBar, CurrentLvlHandlingBar, MaxLvlHandlingText,
         CurrentLvlHandlingText, IncreaseHandlingLVLPrice, "IncreaseHandlingLVLPrice",
         IncreasesHandlingLvlReached, MaxHandlingLvlReached, &nextHandlingLvlIncPrice,
         &PrefKeyBuilder::vehicleHandlingLvl},
    }};
}

// CurrentVehicle counts from 1 and the records from 0, so the range is checked before the shift.
// Each caller returns early on null.
VehicleCredentials* VehicleUpgradationManager::displayed() {
    if (CurrentVehicle < 1 || CurrentVehicle > static_cast<int>(vehicleCredentials.size())) {
        Debug::warning("Vehicle " + std::to_string(CurrentVehicle) + " has no upgrade record");
        return nullptr;
    }
    return &vehicleCredentials[static_cast<size_t>(CurrentVehicle - 1)];
}

void VehicleUpgradationManager::ReadVehiclesData() {
    // The flag is 0 only until the first-run levels are written, so later runs keep the levels
    // bought.
    if (prefs().getInt(PrefKeys::HAS_SET_CRENDETIALS_PP) == 0) writeFirstRunLevels();
    for (size_t k = 0; k < vehicleCredentials.size(); ++k) {
        const int index = static_cast<int>(k);
        VehicleCredentials& record = vehicleCredentials[k];
        // No upgrade goes past the maximum or below 0; a stored level outside that is damaged
        // and would overflow the prices and captions made from it.
        for (const Attribute& a : attributes()) {
            // A missing key reads as 1, and a stored 90 with a maximum of 40 becomes 40. The inner
            // max keeps the upper bound from falling below 0, which clamp requires.
            record.*a.current =
                std::clamp(prefs().getInt(a.key(index), 1), 0, std::max(0, record.*a.maximum));
        }
    }
}

void VehicleUpgradationManager::writeFirstRunLevels() {
    for (size_t i = 0; i < kFirstRunLevels.size(); ++i) {
        for (const Attribute& a : attributes()) {
            prefs().setInt(a.key(static_cast<int>(i)), kFirstRunLevels[i]);
        }
    }
    // Set after the loops, so the flag stands for a full set of levels.
    prefs().setInt(PrefKeys::HAS_SET_CRENDETIALS_PP, 1);
}

void VehicleUpgradationManager::SetVehicleCredentials(int n) {
    CurrentVehicle = n;
    const VehicleCredentials* r = displayed();
    if (!r) return;
    for (const Attribute& a : attributes()) {
        setFill(a.maxBar, r->*a.maximum, a.divisor);
        setFill(a.currentBar, r->*a.current, a.divisor);
        // Captions show five points per level: level 6 of 20 reads 30 / beside 100.
        setText(a.maxText, std::to_string(r->*a.maximum * 5));
        setText(a.currentText, std::to_string(r->*a.current * 5) + " /");
    }
    CheckIfReachedMaximumLevel();
    SetPrices();
}

void VehicleUpgradationManager::SetPrices() {
    const VehicleCredentials* r = displayed();
    if (!r) return;
    const auto all = attributes();
    // All three prices are set before any label is touched, so a missing label cannot leave an old
    // price to be charged. Level 3 costs 750.
    for (const Attribute& a : all) *a.price = r->*a.current * kPricePerLevel;
    for (const Attribute& a : all) {
        if (!a.priceText) {
            Debug::error(std::string(a.priceTextName) +
                         " is NULL: the prices after it are not shown");
            return;
        }
        a.priceText->setText(std::to_string(*a.price));
    }
}

void VehicleUpgradationManager::CheckIfReachedMaximumLevel() {
    const VehicleCredentials* r = displayed();
    if (!r) return;
    for (const Attribute& a : attributes()) {
        const bool reached = r->*a.current >= r->*a.maximum;
        // Marker and controls trade places, so an attribute at its maximum shows no way to buy
        // more.
        setShown(a.marker, reached);
        setShown(a.controls, !reached);
    }
    SetPrices();
}

void VehicleUpgradationManager::IncreaseSpeedLevel() {
    increase(attributes()[0]);
}

void VehicleUpgradationManager::IncreaseBrakeLevel() {
    increase(attributes()[1]);
}

void VehicleUpgradationManager::IncreaseHandlingLevel() {
    increase(attributes()[2]);
}

void VehicleUpgradationManager::increase(const Attribute& a) {
    VehicleCredentials* r = displayed();
    // The maximum is checked before paying, so a full attribute costs nothing.
    if (!r || r->*a.current >= r->*a.maximum) return;
    // Charges the price last worked out by SetPrices, so prices must be refreshed after every
    // change of vehicle or level. If the payment fails, the level stays as it was.
    if (!Wallet::trySpend(prefs(), PrefKeys::COINS_PP, *a.price)) {
        MainManager::instance.call("ShowNotEnoughCoinsPanel",
                                   [](MainManager& menu) { menu.ShowNotEnoughCoinsPanel(); });
        return;
    }
    MainManager::instance.call("RefreshCoinsText",
                               [](MainManager& menu) { menu.RefreshCoinsText(); });
    // The record must rise before the redraw, which reads it for the bars and the next price:
    // going from level 4 to 5 moves the price from 1000 to 1250.
    const int level = ++(r->*a.current);
    SetVehicleCredentials(CurrentVehicle);
    prefs().setInt(a.key(CurrentVehicle - 1), level);
    CheckIfReachedMaximumLevel();
}

}  // namespace nm
