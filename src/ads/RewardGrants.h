#pragma once

#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

namespace nm {

// The reward grants that live screens pay for the ad manager. A screen registers the grants it
// owns when it is created and keeps the registration as a member, so they leave with it; the ad
// manager looks a code up here and never includes the screen. Main thread only.
class RewardGrants {
  public:
    using Grant = std::function<void()>;

    // Removes its grants when destroyed or reset. Move-only.
    class Registration {
      public:
        Registration() = default;
        Registration(Registration&& other) noexcept;
        Registration& operator=(Registration&& other) noexcept;
        Registration(const Registration&) = delete;
        Registration& operator=(const Registration&) = delete;
        ~Registration();
        void reset();

      private:
        friend class RewardGrants;
        explicit Registration(std::vector<int> ids) : ids_(std::move(ids)) {}
        std::vector<int> ids_;
    };

    // A later registration of the same code takes over from an earlier one until it is removed.
    [[nodiscard]] static Registration add(std::initializer_list<std::pair<int, Grant>> grants);
    // Runs the grant of `code`; false when no live owner registered one.
    static bool run(int code);
    static bool has(int code);
};

}  // namespace nm
