#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ads/RewardGrants.h"
#include "platform/Component.h"
#include "platform/InstanceSlot.h"

namespace nm {

class Image;
class Text;

// The garage panel: browses the vehicles, shows which are owned, sells them for coins, unlocks
// vehicles 2, 3 and 4 for rewarded ads and stores the vehicle the next run spawns. Ownership is
// "VehicleLock" + n = 1, the selection "CurrentVehicle"; vehicle n is entry n - 1 of every array.
class GarageManager : public Component {
  public:
    static InstanceSlot<GarageManager> instance;
    // Reward codes of the ad unlocks of vehicles 2, 3 and 4.
    static constexpr int kCar2UnlockReward = 17;
    static constexpr int kCar3UnlockReward = 18;
    static constexpr int kCar4UnlockReward = 19;
    // Rewarded ads that vehicles 3 and 4 take (vehicle 2 takes one).
    static constexpr int kCar3AdsNeeded = 2;
    static constexpr int kCar4AdsNeeded = 3;

    // The display model of each vehicle; its length is the vehicle count N.
    std::vector<GameObject*> Vehicles;
    std::vector<GameObject*> VehiclePanels;
    std::vector<GameObject*> VehicleLocks;
    std::vector<GameObject*> VehicleLocksImage;
    std::vector<GameObject*> VehicleLocksSliderImages;
    std::vector<GameObject*> SelectVehicleButtons;
    std::vector<int> VehiclePrices;
    std::vector<Image*> VehicleSprites;
    std::vector<std::string> VehicleNames;
    std::vector<GameObject*> buyButton;
    Text* txtCar3Watched = nullptr;
    Text* txtCar4Watched = nullptr;
    Image* CurrentVehicleImage = nullptr;
    Text* CurrentVehicleText = nullptr;
    GameObject* VehicleUpgradeBar = nullptr;

    int currentVehicle = 1;  // the vehicle being browsed, 1..N

    // The start routine; the main menu's top-bar back action runs it again.
    void Start();
    void UnlockVehicles();
    void UnlockAllVehicles();
    void ChangeVehicle(int step);
    void ChangeVehicleDirect(int n);
    void SetVehicle(int n);
    void SetVehiclePlayerPref();
    void BuyVehicle(int n);
    void Car2Unlock();
    void Car3Unlock();
    void Car4Unlock();
    void _Car2Unlock();
    void _Car3Unlock();
    void _Car4Unlock();
    void BuyVehicleWithAd(int n);
    void _BuyVehicleWithAd(int n);
    bool IsVehicleUnLocked(int n) const;
    void SetDefaultVehicle();
    void SetCurrentVehicleSpec();
    void storeButton();
    void closeButton();

  protected:
    void awake() override;
    void start() override;

  private:
    int vehicleCount() const { return static_cast<int>(Vehicles.size()); }
    void showOwned(int n, bool owned);
    // Grants vehicle `n` and puts it on display, as every paid unlock ends.
    void grant(int n);
    // One more ad towards vehicle `n`, which needs `needed` of them.
    void countAdTowards(int n, int needed, std::string_view counterKey, Text* progress,
                        const char* videos);
    static void showRewardedAd(int code);

    RewardGrants::Registration rewardGrants_;
};

}  // namespace nm
