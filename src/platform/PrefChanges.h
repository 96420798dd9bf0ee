#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/PrefMap.h"
#include "platform/PrefStore.h"

namespace nm {

// Changes to a preference store that its file has not taken yet: values written, keys deleted
// (nullopt), applied after deleting every key when `deletesAll` is set. They travel through the
// store's journal as one record, so that the file never holds half of them.
class PrefChanges {
  public:
    using Value = PrefStore::Value;
    using Values = std::map<std::string, std::optional<Value>, std::less<>>;

    void set(std::string_view key, Value value);
    void erase(std::string_view key);
    void eraseAll();
    // Takes in later changes, as if both had been applied in turn.
    void merge(PrefChanges later);

    bool empty() const { return values_.empty() && !deletesAll_; }
    bool deletesAll() const { return deletesAll_; }
    const Values& values() const { return values_; }
    void applyTo(PrefMap& map) const;

    std::string encode() const;
    // Nullopt for bytes that `encode` did not write.
    static std::optional<PrefChanges> decode(std::string_view record);

  private:
    Values values_;
    bool deletesAll_ = false;
};

}  // namespace nm
