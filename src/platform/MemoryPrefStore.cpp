/*
 * Keeps preferences in a PrefMap and reports changes to the listener. Reads go straight to the
 * table; the setters meet in write, which stores first and notifies second.
 */
#include "platform/MemoryPrefStore.h"

#include <string>
#include <utility>

namespace nm {

int MemoryPrefStore::getInt(std::string_view key, int fallback) const {
    return values_.getInt(key, fallback);
}

float MemoryPrefStore::getFloat(std::string_view key, float fallback) const {
    return values_.getFloat(key, fallback);
}

std::string MemoryPrefStore::getString(std::string_view key, std::string_view fallback) const {
    return values_.getString(key, fallback);
}

std::optional<PrefStore::Value> MemoryPrefStore::get(std::string_view key) const {
    return values_.get(key);
}

void MemoryPrefStore::setInt(std::string_view key, int value) {
    write(key, value);
}
void MemoryPrefStore::setFloat(std::string_view key, float value) {
    write(key, value);
}
void MemoryPrefStore::setString(std::string_view key, std::string_view value) {
    write(key, std::string(value));
}

bool MemoryPrefStore::hasKey(std::string_view key) const {
    // True whatever the stored type, so a key may exist while a getter of another type returns its
    // fallback.
    return values_.find(key) != nullptr;
}

void MemoryPrefStore::deleteKey(std::string_view key) {
    if (values_.erase(key)) notifyWrite(key, std::nullopt);
}

void MemoryPrefStore::deleteAll() {
    // The table is already empty when the first notice goes out, and the notices follow the sorted
    // key order.
    for (const std::string& key : values_.clear()) notifyWrite(key, std::nullopt);
}

void MemoryPrefStore::write(std::string_view key, Value value) {
    // Passes a copy, because the value is needed again for the notice.
    values_.set(key, value);
    notifyWrite(key, value);
}

}  // namespace nm
