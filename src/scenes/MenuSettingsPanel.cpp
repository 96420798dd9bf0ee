#include "menu/MainManager.h"
#include "menu/SettingsManager.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipSynth.h"
#include "profile/SoundManager.h"
#include "scenes/DesktopSettingsRows.h"
#include "scenes/MainMenuPanels.h"
#include "scenes/MenuWidgets.h"
#include "scenes/SceneSound.h"
#include "scenes/SettingsRows.h"

namespace nm {

// The settings page: the scene's sound and its switches, the steering choice. The menu's
// clicks play on the effects player, so the sound switch and slider are heard on every tap.
void buildSettingsPanel(MenuScene& menu) {
    MainManager& main = menu.main;
    main.SettingsPanel = &menuwidgets::page(menu, "SettingsPanel", "SETTINGS");
    menuwidgets::backButton(menu, *main.SettingsPanel, "SettingBack",
                            [&main] { main.SettingBack(); });

    SoundManager& sound = buildSceneSound(menu.world);
    main.ButtonSound = sound.Sound->getComponent<AudioSource>();
    main.ClickSound = ClipSynth::click();
    auto& settings = menu.world.create("SettingsManager").addComponent<SettingsManager>();

    SettingsRows rows(menu.ui, *main.SettingsPanel);
    rows.addSoundRows(sound);
    rows.addSteeringRow(settings);
    DesktopSettingsRows::add(rows, *main.SettingsPanel);
}

}  // namespace nm
