#pragma once

#include <functional>
#include <memory>

#include "app/SoakRecord.h"
#include "platform/PrefStore.h"

namespace nm {

// A store that tells every write before it makes it and once it has returned, around the store
// it wraps, so that a watcher can tell after a hard kill what the file must hold.
class SoakJournalStore final : public PrefStore {
  public:
    using Sink = std::function<void(const SoakRecord&)>;

    SoakJournalStore(std::unique_ptr<PrefStore> inner, Sink sink);

    int getInt(std::string_view key, int fallback = 0) const override;
    float getFloat(std::string_view key, float fallback = 0.0f) const override;
    std::string getString(std::string_view key, std::string_view fallback = {}) const override;
    std::optional<Value> get(std::string_view key) const override;

    void setInt(std::string_view key, int value) override;
    void setFloat(std::string_view key, float value) override;
    void setString(std::string_view key, std::string_view value) override;

    bool hasKey(std::string_view key) const override;
    void deleteKey(std::string_view key) override;
    void deleteAll() override;
    void save() override;

  private:
    void intent(SoakRecord::Kind kind, std::string_view key, const Value* value);
    void done();

    std::unique_ptr<PrefStore> inner_;
    Sink sink_;
};

}  // namespace nm
