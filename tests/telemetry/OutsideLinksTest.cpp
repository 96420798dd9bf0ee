/*
 * Checks the places where the game reaches outside itself: store links opened by two managers, the
 * cross-promotion panel, and the start of crash reporting. The fixture swaps the device's link
 * opener for one that appends each URL to opened, so the tests can compare links without launching
 * anything.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/services/CrashReporter.h"
#include "support/EngineFixture.h"
#include "telemetry/CrashReportingStarter.h"
#include "telemetry/StoreLink.h"
#include "telemetry/StoreLinkConfig.h"
#include "telemetry/UTMCrossPromotionManager.h"
#include "telemetry/UTMManager.h"

namespace nm {
namespace {

class OutsideLinks : public test::EngineTest {
  protected:
    OutsideLinks() {
        engine.device().setLinkOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        // This flag is static and outlives each test's engine; left set by an earlier test, it
        // would keep the panel hidden in the next one.
        UTMManager::hasShown = false;
    }

    // The panel is assigned before the frame runs, and by the end of that frame the manager has
    // settled whether it shows. Each call creates another panel and points panel at it, so later
    // checks look at the newest one.
    UTMManager& utmWithPanel() {
        panel = &engine.world().create("CrossPromotionPanel");
        auto& utm = engine.world().create("UTMManager").addComponent<UTMManager>();
        utm.CrossPromotionPanel = panel;
        frames(1);
        return utm;
    }

    std::vector<std::string> opened;
    GameObject* panel = nullptr;
};

// The referrer's own value is a name=value pair, so its equals sign is written as %3D to keep it
// inside one query parameter.
TEST_F(OutsideLinks, TheStoreLinkNamesThisGameAsReferrer) {
    EXPECT_EQ(storeLink("com.other.game", "com.nearmiss.game"),
              std::string(StoreLinkConfig::storeHost) +
                  "/store/apps/details?id=com.other.game&referrer=utm_source%3Dcom.nearmiss.game");
    // A name cannot add query parameters of its own.
    EXPECT_NE(storeLink("a&b=c", "x").find("id=a%26b%3Dc&"), std::string::npos);
}

TEST_F(OutsideLinks, BothManagersOpenTheStoreLink) {
    auto& utm = utmWithPanel();
    utm.UTM("com.other.game");
    auto& cross = engine.world().create("Cross").addComponent<UTMCrossPromotionManager>();
    cross.OpenLinkUTM("com.third.game");
    ASSERT_EQ(opened.size(), 2u);
    // The expected links take the referrer from the device's app identifier, which shows that the
    // managers do not use a fixed name.
    EXPECT_EQ(opened[0], storeLink("com.other.game", engine.device().facts().appIdentifier));
    EXPECT_EQ(opened[1], storeLink("com.third.game", engine.device().facts().appIdentifier));
    EXPECT_EQ(UTMCrossPromotionManager::instance.get(), &cross);
}

TEST_F(OutsideLinks, ThePanelShowsOncePerRun) {
    auto& utm = utmWithPanel();
    EXPECT_TRUE(panel->activeSelf());
    utm.CloseUTMCrossPromotion();
    EXPECT_FALSE(panel->activeSelf());

    auto& again = utmWithPanel();  // the scene started a second time in the same run
    // hasShown is still set from the first panel, so this new one stays hidden.
    EXPECT_FALSE(panel->activeSelf());
    again.isShowOnce = false;
    UTMManager::hasShown = false;  // a new launch
    utmWithPanel();
    EXPECT_TRUE(panel->activeSelf());
}

// CrossPromotionPanel is left unset, so both the first frame and the close must cope without it.
// hasShown ends up true even though nothing was shown.
TEST_F(OutsideLinks, NoPanelMakesEveryPanelOperationANoOp) {
    auto& utm = engine.world().create("UTMManager").addComponent<UTMManager>();
    frames(1);
    utm.CloseUTMCrossPromotion();
    EXPECT_TRUE(UTMManager::hasShown);
}

TEST_F(OutsideLinks, AnUnavailableCrashDirectoryLeavesReportingOff) {
    const auto blocker = std::filesystem::path(testing::TempDir()) / "crash-blocker";
    // Clears what an earlier run left at this path, which could otherwise stop the plain file from
    // being written.
    std::filesystem::remove_all(blocker);
    std::ofstream(blocker) << "a file where the directory should be";
    CrashReporter& reporter = CrashReporter::defaultInstance();
    // The parent of this path is a file, so the directory cannot be created.
    reporter.setDirectory((blocker / "crashes").string());
    engine.services().crashReporter = &reporter;
    LogCapture log;
    engine.world().create("CrashReportingStarter").addComponent<CrashReportingStarter>();
    frames(3);
    EXPECT_FALSE(reporter.fatalCrashesEnabled());
    int errors = 0;
    for (const auto& line : log.lines()) {
        // rfind with position 0 tests for a prefix, and a match adds 1. One error over three
        // frames means the failure is not reported again each frame.
        errors += line.rfind("Could not resolve all crash reporting dependencies: ", 0) == 0;
    }
    EXPECT_EQ(errors, 1);
}

}  // namespace
}  // namespace nm
