#pragma once

#include <string_view>

#include "ads/RewardGrants.h"
#include "platform/Component.h"
#include "platform/InstanceSlot.h"
#include "rewards/MenuCalls.h"

namespace nm {

class Button;
class GameObject;
class Text;

// The store's offers paid by rewarded ads: six coin packs, the removal of ads after ten ads,
// and the grants that unlock every level, every vehicle or the whole game.
class StoreRewardedController : public Component {
  public:
    static InstanceSlot<StoreRewardedController> instance;

    // The stored counters behind the labels.
    static constexpr std::string_view Gold1TimeWatched = "Gold1TimesWatched";
    static constexpr std::string_view Gold2TimeWatched = "Gold2TimesWatched";
    static constexpr std::string_view Gold3TimeWatched = "Gold3TimesWatched";
    static constexpr std::string_view Gold4TimeWatched = "Gold4TimesWatched";
    static constexpr std::string_view Gold5TimeWatched = "Gold5TimesWatched";
    static constexpr std::string_view Gold6TimeWatched = "Gold6TimesWatched";
    static constexpr std::string_view UnlockAllLevelsTimesWatched = "UnlockAllLevelsTimesWatched";
    static constexpr std::string_view UnlockAllCarsTimesWatched = "UnlockAllCarsTimesWatched";
    static constexpr std::string_view UnlockAllGameTimesWatched = "UnlockAllGameTimesWatched";
    static constexpr std::string_view AdsUnlockTimesWatched = "AdsUnlockTimesWatched";

    Text* Gold1TimesWatchedText = nullptr;
    Text* Gold2TimesWatchedText = nullptr;
    Text* Gold3TimesWatchedText = nullptr;
    Text* Gold4TimesWatchedText = nullptr;
    Text* Gold5TimesWatchedText = nullptr;
    Text* Gold6TimesWatchedText = nullptr;
    Text* UnlockAllLevelsText = nullptr;
    Text* UnlockAllCarsText = nullptr;
    Text* UnlockAllGameText = nullptr;
    Text* AdsUnlockText = nullptr;
    Button* UnlockAllLevelsButton = nullptr;
    Button* UnlockAllCarsButton = nullptr;
    Button* UnlockAllGameButton = nullptr;
    Button* AdsUnlockGameButton = nullptr;

    // The main menu's store page and the calls the grants make, wired by the menu scene.
    GameObject* StorePanel = nullptr;
    int levelEntries = 60;
    MenuCalls menu;

    // Offers: each stores its reward code and asks for a rewarded ad.
    void Gold1();
    void Gold2();
    void Gold3();
    void Gold4();
    void Gold5();
    void Gold6();
    void RemoveAdsFor10Reward();

    // Grants, paid by the ad manager under their codes.
    void _Gold1();
    void _Gold2();
    void _Gold3();
    void _Gold4();
    void _Gold5();
    void _Gold6();
    void _RemoveAdsFor10Reward();
    void _UnlockAllLevels();
    void _UnlockAllCars();
    void _UnlockAllGame();

    void CheckStoreItems();
    void SetTextTimesWatched();

  protected:
    void awake() override;
    void start() override;
    void onDestroy() override;

  private:
    // Pack 0 to 5.
    void payCoinPack(size_t pack);
    void confirm(std::string_view message);
    void hideBanners();

    RewardGrants::Registration rewardGrants_;
};

}  // namespace nm
