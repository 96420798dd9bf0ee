#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/SoakRecord.h"

namespace nm {

class PrefStore;

// What the soak's store file must hold, rebuilt from the write records of the playing
// processes. Every write that returned is in it; the one intent that had not returned when a
// process was killed may or may not have landed, and `verify` settles it from the file.
class SoakStoreModel {
  public:
    // Takes Write, Delete, Clear and Done records; others are ignored.
    void apply(const SoakRecord& record);

    // Compares the store with the model, one problem a line ("Coins: expected 2100, found 100");
    // empty when it matches with or without the write in flight, which is then settled.
    std::vector<std::string> verify(const PrefStore& store);

    int keys() const { return static_cast<int>(values_.size()); }

  private:
    // A key's value, or nothing once deleted.
    using Values = std::map<std::string, std::optional<SoakRecord::Value>, std::less<>>;

    static void applyTo(Values& values, const SoakRecord& intent);
    static std::vector<std::string> differences(const Values& values, const PrefStore& store);

    Values values_;
    std::optional<SoakRecord> inFlight_;
};

}  // namespace nm
