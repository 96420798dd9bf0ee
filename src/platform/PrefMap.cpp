/*
 * Holds the lookups and edits of the typed table; the other methods build on find or repeat its
 * search by view.
 */
#include "platform/PrefMap.h"

#include <algorithm>
#include <utility>

namespace nm {

std::string PrefMap::getString(std::string_view key, std::string_view fallback) const {
    const Value* value = find(key);
    const std::string* text = value ? std::get_if<std::string>(value) : nullptr;
    return text ? *text : std::string(fallback);
}

const PrefMap::Value* PrefMap::find(std::string_view key) const {
    auto it = values_.find(key);
    // The pointer stays good while other keys are added, but not after this key is erased or the
    // table cleared.
    return it == values_.end() ? nullptr : &it->second;
}

void PrefMap::set(std::string_view key, Value value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        // A key string is built only for a new key; an existing entry is overwritten and may
        // change type.
        values_.emplace(std::string(key), std::move(value));
    } else {
        it->second = std::move(value);
    }
}

bool PrefMap::erase(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return false;
    values_.erase(it);
    return true;
}

std::vector<std::string> PrefMap::clear() {
    std::vector<std::string> keys;
    keys.reserve(values_.size());
    // Copied out before clearing, which destroys the originals.
    for (auto& entry : values_) keys.push_back(entry.first);
    std::sort(keys.begin(), keys.end());
    values_.clear();
    return keys;
}

}  // namespace nm
