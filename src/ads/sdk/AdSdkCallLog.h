#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ads/sdk/AdSdkRecord.h"

namespace nm {

// Every call a scripted SDK double received, in order, for tests to assert on. Safe to use from
// any thread.
class AdSdkCallLog {
  public:
    void record(std::string_view network, std::string name, AdSdkRecord::Details details = {});

    std::vector<AdSdkRecord> all() const;
    std::vector<std::string> names() const;
    int count(std::string_view name) const;
    // The latest call of that name.
    std::optional<AdSdkRecord> last(std::string_view name) const;
    void clear();

  private:
    mutable std::mutex mutex_;
    std::vector<AdSdkRecord> records_;
};

}  // namespace nm
