#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/Debug.h"

namespace nm {

// What the reward screens ask of the main menu's controller, garage and level list, which sit
// beside them: the menu scene fills these in when it wires the panels, as an editor would bind
// a button's action. One left empty is logged and skipped.
struct MenuCalls {
    std::function<void()> RefreshCoinsText;
    std::function<void(int)> AddCoinsQuietly;
    std::function<void()> UnlockAllLevels;
    std::function<void()> ShowLevelsPanel;
    std::function<void()> ShowCurrentLevelSpecsPanel;
    std::function<void()> ShowGaragePanel;
    std::function<void()> UnlockAllVehicles;
    std::function<void(int)> SelectLevel;
    // Shows the menu's RewardConfirmPanel with this text in its RewardConfirmText.
    std::function<void(std::string)> ShowRewardConfirm;

    // Runs `call(args...)`, or logs "<name> is not wired: skipped".
    template <class... Args>
    static void run(const std::function<void(Args...)>& call, std::string_view name, Args... args) {
        if (call) {
            call(std::forward<Args>(args)...);
        } else {
            Debug::warning(std::string(name) + " is not wired: skipped");
        }
    }
};

}  // namespace nm
