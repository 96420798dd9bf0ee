// The first-run guidance of the menu: the welcome dialog with its bonus, the hint over the home
// page and the arrows that point the way play → mode → level.
#include "menu/FTUEManager.h"
#include "menu/MainManager.h"
#include "menu/OnEnableKillThis.h"
#include "menu/RotateAround.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/MainMenuPanels.h"
#include "scenes/MenuWidgets.h"
#include "scenes/UiBuilder.h"

namespace nm {
namespace {

using namespace menuwidgets;

constexpr Vec2 kWelcomeSize{1000.0f, 560.0f};
constexpr Vec2 kArrowSize{90.0f, 70.0f};
constexpr float kArrowBounce = 24.0f;
constexpr Color kShine{1.0f, 0.8f, 0.2f, 0.16f};
constexpr const char* kGiftText = "+100 COINS   +100 GOLD";

// A gold marker over what to tap next; it bobs so the eye finds it.
GameObject& arrow(MenuScene& menu, GameObject& parent, std::string name, Vec2 anchor, Vec2 at) {
    Image& plate = menuwidgets::plate(menu, parent, std::move(name), anchor, at, kArrowSize, kGold);
    plate.raycastTarget = false;
    Text& mark = label(menu, plate.gameObject(), plate.gameObject().name() + "Label", "TAP", 30,
                       {0.5f, 0.5f}, {}, kArrowSize);
    mark.color = UiBuilder::kBackdrop;
    mark.bold = true;
    tweens::anchorPos(plate.gameObject(), {at.x, at.y + kArrowBounce}, 0.5)
        .setEase(Ease::InOutSine)
        .setLoops(-1, LoopType::Yoyo);
    return plate.gameObject();
}

// Under the balances once the bonus is paid, for a few seconds.
GameObject& giftToast(MenuScene& menu) {
    Image& toast = plate(menu, menu.canvas, "WelcomeGiftPaid", {0.5f, 1.0f}, {0.0f, -170.0f},
                         {720.0f, 90.0f}, kPanel);
    toast.raycastTarget = false;
    Text& text = label(menu, toast.gameObject(), "WelcomeGiftPaidText", kGiftText, 44, {0.5f, 0.5f},
                       {}, {700.0f, 80.0f});
    text.color = kGold;
    text.bold = true;
    toast.gameObject().setActive(false);
    toast.gameObject().addComponent<OnEnableKillThis>();
    return toast.gameObject();
}

GameObject& buildWelcomePanel(MenuScene& menu, FTUEManager& ftue) {
    GameObject& panel = dialog(menu, "welcomePanel", "WELCOME, DRIVER!", kWelcomeSize);
    GameObject& card = *panel.child("welcomePanelCard");
    // Two squares an eighth of a turn apart make an eight-pointed star that turns behind the gift.
    Image& shine = plate(menu, card, "WelcomeShine", {0.5f, 0.58f}, {}, {200.0f, 200.0f}, kShine);
    shine.sprite.clear();
    shine.raycastTarget = false;
    shine.gameObject().addComponent<RotateAround>().eular = {0.0f, 0.0f, 30.0f};
    Image& level = plate(menu, shine.gameObject(), "WelcomeShineLevel", {0.5f, 0.5f}, {},
                         {200.0f, 200.0f}, kShine);
    level.sprite.clear();
    level.raycastTarget = false;
    level.gameObject().transform().localEulerAngles = {0.0f, 0.0f, 45.0f};
    Text& gift = label(menu, card, "WelcomeGift", kGiftText, 48, {0.5f, 0.58f}, {},
                       {kWelcomeSize.x - 80.0f, 80.0f});
    gift.color = kGold;
    gift.bold = true;
    Text& hint = label(menu, card, "WelcomeText", "A starting bonus for your first garage.", 36,
                       {0.5f, 0.42f}, {}, {kWelcomeSize.x - 100.0f, 60.0f});
    hint.color = kMuted;
    GameObject& paid = giftToast(menu);
    button(
        menu, card, "btn_Continue", "CONTINUE",
        [&ftue, &paid] {
            ftue.btn_Continue();
            paid.setActive(true);
        },
        {0.5f, 0.16f}, {360.0f, 100.0f}, kGreen);
    return panel;
}

}  // namespace

void buildTutorial(MenuScene& menu) {
    MainManager& main = menu.main;
    auto& ftue = menu.world.create("FTUEManager").addComponent<FTUEManager>();

    // The welcome dialog is a tutorial panel too: shown on the first start only, so its bonus
    // is paid once per install.
    GameObject& welcome = buildWelcomePanel(menu, ftue);
    ftue.welcomePanel = &welcome;
    ftue.tutorialPanel.push_back(&welcome);
    if (main.MainPanel) {
        Text& hint = label(menu, *main.MainPanel, "TutorialHint", "Tap PLAY for your first drive",
                           36, {0.5f, 0.27f}, {}, {900.0f, 60.0f});
        hint.color = kGold;
        ftue.tutorialPanel.push_back(&hint.gameObject());
        ftue.tutorialArrow.push_back(
            &arrow(menu, *main.MainPanel, "TutorialArrow0", {0.5f, 0.4f}, {0.0f, 150.0f}));
    }
    if (main.ModesPanel) {
        GameObject& toMode =
            arrow(menu, *main.ModesPanel, "TutorialArrow1", {0.5f, 0.5f}, {0.0f, 190.0f});
        GameObject& toLevel =
            arrow(menu, *main.ModesPanel, "TutorialArrow2", {0.5f, 0.2f}, {0.0f, 100.0f});
        ftue.tutorialArrow.insert(ftue.tutorialArrow.end(), {&toMode, &toLevel});
        main.peers.TutorialArrow1 = &toMode;
        main.peers.TutorialArrow2 = &toLevel;
    }
}

}  // namespace nm
