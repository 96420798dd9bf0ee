#pragma once

namespace nm {

class AdsPanelLender;
class Engine;
class GameObject;
class LevelSelectionManager;
class MainManager;
class UiBuilder;
class World;

// What every panel builder of the main menu works with: the scene's canvas (panels are drawn
// in the order they are built) and the menu's two controllers, whose fields the builders set
// as a scene file would.
struct MenuScene {
    Engine& engine;
    World& world;
    UiBuilder& ui;
    GameObject& canvas;
    MainManager& main;
    LevelSelectionManager& levels;
    // The wheel and calendar panels the ad manager shows.
    AdsPanelLender& adPanels;
};

// One builder per panel, each in its own file (MenuTopBar.cpp, MenuHomePanel.cpp, ...), called
// in draw order by buildMainMenuScene.
void buildHomePanel(MenuScene& menu);
void buildGaragePanel(MenuScene& menu);
void buildModesPanel(MenuScene& menu);
void buildStagesPanel(MenuScene& menu);
void buildLevelsPanel(MenuScene& menu);
void buildStorePanel(MenuScene& menu);
void buildSettingsPanel(MenuScene& menu);
void buildProfilePanel(MenuScene& menu);
void buildWheelPanel(MenuScene& menu);
void buildDailyCalendarPanel(MenuScene& menu);
void buildTopBar(MenuScene& menu);
void buildMessagePanels(MenuScene& menu);
void buildQuitPanel(MenuScene& menu);
void buildLoadingPanel(MenuScene& menu);
void buildCrossPromotionPanel(MenuScene& menu);
// The welcome dialog and the tutorial's hint and arrows (MenuTutorial.cpp).
void buildTutorial(MenuScene& menu);
// Only with the debug flag of the command line.
void buildDebugPanel(MenuScene& menu);

}  // namespace nm
