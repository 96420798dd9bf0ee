#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace nm {

// The persistent typed key-value store every profile value lives in. A key holds one value
// of one type; a read of another type than the one stored returns the reader's default.
// Writes are durable when the call returns. Main thread only.
class PrefStore {
  public:
    using Value = std::variant<int, float, std::string>;
    // Observes every write and delete (the simulator's trace); nullopt means deleted.
    using WriteListener = std::function<void(std::string_view key, const std::optional<Value>&)>;

    virtual ~PrefStore() = default;

    virtual int getInt(std::string_view key, int fallback = 0) const = 0;
    virtual float getFloat(std::string_view key, float fallback = 0.0f) const = 0;
    virtual std::string getString(std::string_view key, std::string_view fallback = {}) const = 0;
    virtual std::optional<Value> get(std::string_view key) const = 0;

    virtual void setInt(std::string_view key, int value) = 0;
    virtual void setFloat(std::string_view key, float value) = 0;
    virtual void setString(std::string_view key, std::string_view value) = 0;

    virtual bool hasKey(std::string_view key) const = 0;
    virtual void deleteKey(std::string_view key) = 0;
    virtual void deleteAll() = 0;
    virtual void save() = 0;

    void setWriteListener(WriteListener listener) { listener_ = std::move(listener); }

  protected:
    void notifyWrite(std::string_view key, const std::optional<Value>& value) const {
        if (listener_) listener_(key, value);
    }

  private:
    WriteListener listener_;
};

}  // namespace nm
