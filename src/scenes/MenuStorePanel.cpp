#include <array>
#include <string>

#include "menu/LevelSelectionManager.h"
#include "menu/MainManager.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "profile/PrefKeys.h"
#include "rewards/RewardedOffer.h"
#include "rewards/StoreManager.h"
#include "rewards/StoreRewardedController.h"
#include "scenes/MainMenuPanels.h"
#include "scenes/MenuWidgets.h"
#include "scenes/RewardPanelWidgets.h"
#include "scenes/UiBuilder.h"

namespace nm {
namespace {

using namespace menuwidgets;
using rewardwidgets::disc;

constexpr Vec2 kOffer{400.0f, 460.0f};
constexpr float kTabRow = 0.86f;
// High enough to keep clear of the MREC in the bottom right corner.
constexpr float kOffersRow = 0.53f;
constexpr float kOffersSlide = 900.0f;
constexpr Color kTabLabel{0.45f, 0.68f, 1.0f, 1.0f};

using Request = void (StoreRewardedController::*)();

// What an offer card shows: its title, a badge of `accent` with a short mark, and a line
// under it.
struct OfferLook {
    std::string name;
    std::string title;
    std::string badge;
    std::string line;
    Color accent;
};

// The card at `column` of `columns` of a tab page, with the button that asks for its ad.
Button& offerCard(MenuScene& menu, GameObject& page, const OfferLook& look, int column, int columns,
                  std::function<void()> request) {
    const float x = (static_cast<float>(column) - (static_cast<float>(columns) - 1.0f) / 2.0f) *
                    (kOffer.x + 40.0f);
    Image& card =
        plate(menu, page, look.name + "Card", {0.5f, kOffersRow}, {x, 0.0f}, kOffer, kCard);
    GameObject& face = card.gameObject();
    label(menu, face, look.name + "Title", look.title, 44, {0.5f, 0.86f}, {},
          {kOffer.x - 30.0f, 70.0f})
        .bold = true;
    Image& badge = disc(menu, face, look.name + "Badge", 150.0f, look.accent, {0.0f, 50.0f});
    Text& mark = label(menu, badge.gameObject(), look.name + "Mark", look.badge, 48, {0.5f, 0.5f},
                       {}, {150.0f, 150.0f});
    mark.bold = true;
    mark.raycastTarget = false;
    // Dark ink on the light badges, white on the others.
    const bool light = look.accent == kGold || look.accent == kGreen;
    mark.color = light ? UiBuilder::kButtonInk : UiBuilder::kInk;
    Text& price = label(menu, face, look.name + "Price", look.line, 32, {0.5f, 0.3f}, {},
                        {kOffer.x - 30.0f, 50.0f});
    price.color = kMuted;
    return button(menu, face, look.name, "WATCH AD", std::move(request), {0.5f, 0.12f},
                  {kOffer.x - 80.0f, 90.0f}, kGreen);
}

struct CoinOffer {
    Request request;
    const char* name;
    const char* amount;
    const char* badge;
};

void buildCoinPage(MenuScene& menu, GameObject& page, StoreRewardedController& offers,
                   const std::array<CoinOffer, 3>& packs) {
    for (size_t i = 0; i < packs.size(); ++i) {
        const CoinOffer pack = packs[i];
        offerCard(menu, page,
                  {pack.name, std::string(pack.amount) + " COINS", pack.badge, "Watch 1 ad", kGold},
                  static_cast<int>(i), 3, [&offers, pack] { (offers.*pack.request)(); });
    }
}

// The unlock items are paid under their reward codes, each for one rewarded ad.
void buildBundlePage(MenuScene& menu, GameObject& page, StoreRewardedController& offers) {
    Button& removeAds = offerCard(menu, page, {"AdsUnlockGameButton", "NO ADS", "AD", "", kRed}, 0,
                                  4, [&offers] { offers.RemoveAdsFor10Reward(); });
    offers.AdsUnlockGameButton = &removeAds;
    offers.AdsUnlockText =
        removeAds.gameObject().parent()->child("AdsUnlockGameButtonPrice")->getComponent<Text>();
    offers.AdsUnlockText->setText(
        std::to_string(menu.engine.prefs().getInt(PrefKeys::REMOVEAD_PP)) + "/10");
    offers.UnlockAllLevelsButton =
        &offerCard(menu, page, {"UnlockAllLevelsButton", "ALL LEVELS", "60", "Watch 1 ad", kBlue},
                   1, 4, [] { askForRewardedAd(6); });
    offers.UnlockAllCarsButton =
        &offerCard(menu, page, {"UnlockAllCarsButton", "ALL CARS", "8", "Watch 1 ad", kGreen}, 2, 4,
                   [] { askForRewardedAd(7); });
    offers.UnlockAllGameButton =
        &offerCard(menu, page, {"UnlockAllGameButton", "FULL GAME", "ALL", "Watch 1 ad", kGold}, 3,
                   4, [] { askForRewardedAd(8); });
}

// A tab: its image (the sprite marks the chosen one) and its label.
void buildTab(MenuScene& menu, GameObject& storePage, const std::string& name,
              const std::string& caption, float x, std::function<void()> select, Image*& tab,
              Text*& text) {
    Button& b = button(menu, storePage, name, caption, std::move(select), {x, kTabRow},
                       {340.0f, 90.0f}, kBlue);
    tab = b.graphic();
    text = b.gameObject().getComponentInChildren<Text>();
    text->bold = true;
}

void wireMenuCalls(MenuScene& menu, StoreRewardedController& offers, StoreManager& tabs) {
    MainManager& main = menu.main;
    LevelSelectionManager& levels = menu.levels;
    MenuCalls calls;
    calls.RefreshCoinsText = [&main] { main.RefreshCoinsText(); };
    calls.AddCoinsQuietly = [&main](int amount) { main.AddCoinsQuietly(amount); };
    calls.UnlockAllLevels = [&main] { main.UnlockAllLevels(); };
    calls.ShowLevelsPanel = [&main] { main.ShowLevelsPanel(); };
    calls.ShowCurrentLevelSpecsPanel = [&main] { main.ShowCurrentLevelSpecsPanel(); };
    calls.ShowGaragePanel = [&main] { main.ShowGaragePanel(); };
    calls.UnlockAllVehicles = [&main] {
        MenuPeers::run(main.peers.UnlockAllVehicles, "GarageManager", "UnlockAllVehicles");
    };
    calls.SelectLevel = [&levels](int n) { levels.SelectLevel(n); };
    // The confirmation panel is built after the store, so it is looked up when a grant pays.
    calls.ShowRewardConfirm = [&main](const std::string& text) {
        if (main.RewardConfirmText) main.RewardConfirmText->setText(text);
        if (main.RewardConfirmPanel) main.RewardConfirmPanel->setActive(true);
    };
    offers.menu = calls;
    tabs.menu = calls;
    offers.StorePanel = main.StorePanel;
}

}  // namespace

// The watch-ads store page: coin packs on two tabs, the removal of ads and the unlocks on the
// third. Its two components sit on objects of their own, so that they start with the menu.
void buildStorePanel(MenuScene& menu) {
    MainManager& main = menu.main;
    GameObject& page = menuwidgets::page(menu, "StorePanel", "STORE");
    main.StorePanel = &page;
    menuwidgets::backButton(menu, page, "shopBack", [&main] { main.shopBack(); });

    auto& offers =
        menu.world.create("StoreRewardedController").addComponent<StoreRewardedController>();
    auto& tabs = menu.world.create("StoreManager").addComponent<StoreManager>();
    // The chosen tab is a blue pill with a white label; the others a faint glow, labelled blue.
    tabs.SelectedSprite = "Rounded";
    tabs.UnselectedSprite = "Glow";
    tabs.BlueColor = kTabLabel;
    buildTab(
        menu, page, "ShowGoldOffers", "GOLD", 0.3f, [&tabs] { tabs.ShowGoldOffers(); },
        tabs.GoldButton, tabs.GoldButtonText);
    buildTab(
        menu, page, "ShowCashOffers", "CASH", 0.5f, [&tabs] { tabs.ShowCashOffers(); },
        tabs.CashButton, tabs.CashButtonText);
    buildTab(
        menu, page, "ShowBundleOffers", "BUNDLES", 0.7f, [&tabs] { tabs.ShowBundleOffers(); },
        tabs.BundleButton, tabs.BundleButtonText);

    tabs.GoldOffers = &menu.ui.panel(page, "GoldOffers", false);
    tabs.CashOffers = &menu.ui.panel(page, "CashOffers", false);
    tabs.BundleOffers = &menu.ui.panel(page, "BundleOffers", false);
    // Each tab's offers come in from the right as it opens.
    for (GameObject* offersPage : {tabs.GoldOffers, tabs.CashOffers, tabs.BundleOffers}) {
        menuwidgets::slideInOnShow(*offersPage, {kOffersSlide, 0.0f});
    }
    buildCoinPage(menu, *tabs.GoldOffers, offers,
                  {{{&StoreRewardedController::Gold1, "Gold1", "2,000", "2K"},
                    {&StoreRewardedController::Gold2, "Gold2", "6,000", "6K"},
                    {&StoreRewardedController::Gold3, "Gold3", "15,000", "15K"}}});
    buildCoinPage(menu, *tabs.CashOffers, offers,
                  {{{&StoreRewardedController::Gold4, "Gold4", "25,000", "25K"},
                    {&StoreRewardedController::Gold5, "Gold5", "30,000", "30K"},
                    {&StoreRewardedController::Gold6, "Gold6", "50,000", "50K"}}});
    buildBundlePage(menu, *tabs.BundleOffers, offers);
    wireMenuCalls(menu, offers, tabs);
}

}  // namespace nm
