#include "app/AutopilotDriver.h"

#include "packages/traffic/Autopilot.h"
#include "packages/traffic/GameplayModeHandler.h"
#include "packages/vehicles/MobileControls.h"
#include "platform/Debug.h"
#include "platform/Engine.h"
#include "profile/Scene.h"

namespace nm {

void AutopilotDriver::install(Engine& engine, std::shared_ptr<const bool> on) {
    // The scene is built and not yet started: the car gets its driver before its first step.
    engine.scenes().addLoadListener([on](int index, const std::string&) {
        if (index != Scene::Gameplay || (on && !*on)) return;
        GameplayModeHandler* hub = GameplayModeHandler::instance.get();
        if (!hub || !hub->player) {
            Debug::warning("Autopilot: the gameplay scene has no player vehicle");
            return;
        }
        // Both would write the car's input; the autopilot's must be the one the car reads.
        if (hub->controls) hub->controls->setEnabled(false);
        hub->player->addComponent<Autopilot>();
    });
}

}  // namespace nm
