#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/MainThreadQueue.h"
#include "platform/services/RemoteConfigService.h"

namespace nm {

// The two tables of a remote-configuration service: the last fetched one, waiting for
// activation, and the active one that reads see.
class RemoteConfigValues {
  public:
    void setFetched(RemoteConfigTable values) { fetched_ = std::move(values); }
    // Makes the waiting fetched table active; false when nothing was waiting.
    bool activate();
    // Activation as both services do it: later, from the main-thread queue, unless the service
    // that owns these tables (`owner`) is gone by then.
    void activateLater(MainThreadQueue& mainThread, const std::shared_ptr<int>& owner,
                       RemoteConfigService::ActivateContinuation continuation);
    std::string get(std::string_view key) const;

  private:
    std::optional<RemoteConfigTable> fetched_;
    RemoteConfigTable active_;
};

}  // namespace nm
