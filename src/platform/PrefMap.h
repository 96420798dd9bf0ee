#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/PrefStore.h"

namespace nm {

// The typed key-value table behind every PrefStore backend: the whole store of the
// in-memory backend, the read cache of the SQLite one. Lookups by string_view do not
// allocate. A read of another type than the one stored returns the fallback.
class PrefMap {
  public:
    using Value = PrefStore::Value;

    int getInt(std::string_view key, int fallback) const { return read(key, fallback); }
    float getFloat(std::string_view key, float fallback) const { return read(key, fallback); }
    std::string getString(std::string_view key, std::string_view fallback) const;
    const Value* find(std::string_view key) const;
    std::optional<Value> get(std::string_view key) const {
        const Value* value = find(key);
        return value ? std::optional<Value>(*value) : std::nullopt;
    }

    void set(std::string_view key, Value value);
    // Returns whether the key was present.
    bool erase(std::string_view key);
    // Empties the table and returns the keys it held, sorted so observers see a stable order.
    std::vector<std::string> clear();
    std::size_t size() const { return values_.size(); }

  private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const noexcept {
            return std::hash<std::string_view>{}(key);
        }
    };

    template <typename T>
    T read(std::string_view key, T fallback) const {
        const Value* value = find(key);
        const T* typed = value ? std::get_if<T>(value) : nullptr;
        return typed ? *typed : fallback;
    }

    std::unordered_map<std::string, Value, Hash, std::equal_to<>> values_;
};

}  // namespace nm
