/*
 * Keeps fetched values apart from those being read until activation replaces the active table as a
 * whole, so keys absent from the new table are gone.
 */
#include "platform/services/RemoteConfigValues.h"

namespace nm {

bool RemoteConfigValues::activate() {
    if (!fetched_) return false;
    active_ = std::move(*fetched_);
    // A moved-from optional still holds a value; without the reset the next activate would install
    // that leftover table.
    fetched_.reset();
    return true;
}

std::string RemoteConfigValues::get(std::string_view key) const {
    const auto found = active_.find(key);
    return found == active_.end() ? std::string() : found->second;
}

void RemoteConfigValues::activateLater(MainThreadQueue& mainThread,
                                       const std::shared_ptr<int>& owner,
                                       RemoteConfigService::ActivateContinuation continuation) {
    std::weak_ptr<int> alive = owner;
    mainThread.post([this, alive, continuation = std::move(continuation)] {
        // Tested first, since this dangles once the owner is gone.
        if (alive.expired()) return;
        const bool activated = activate();
        continuation(TaskOutcome::succeeded(), activated);
    });
}

}  // namespace nm
