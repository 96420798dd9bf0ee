#include "platform/services/RemoteConfigValues.h"

namespace nm {

bool RemoteConfigValues::activate() {
    if (!fetched_) return false;
    active_ = std::move(*fetched_);
    fetched_.reset();
    return true;
}

std::string RemoteConfigValues::get(std::string_view key) const {
    const auto found = active_.find(key);
    return found == active_.end() ? std::string() : found->second;
}

}  // namespace nm
