#pragma once

#include "platform/PrefMap.h"
#include "platform/PrefStore.h"

namespace nm {

// A PrefStore that lives only as long as the object: tests and the simulator.
class MemoryPrefStore final : public PrefStore {
  public:
    int getInt(std::string_view key, int fallback = 0) const override;
    float getFloat(std::string_view key, float fallback = 0.0f) const override;
    std::string getString(std::string_view key, std::string_view fallback = {}) const override;
    std::optional<Value> get(std::string_view key) const override;

    void setInt(std::string_view key, int value) override;
    void setFloat(std::string_view key, float value) override;
    void setString(std::string_view key, std::string_view value) override;

    bool hasKey(std::string_view key) const override;
    // The listener hears only keys that were present.
    void deleteKey(std::string_view key) override;
    void deleteAll() override;
    void save() override {}

  private:
    void write(std::string_view key, Value value);

    PrefMap values_;
};

}  // namespace nm
