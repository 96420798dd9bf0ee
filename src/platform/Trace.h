#pragma once

#include <concepts>
#include <functional>
#include <initializer_list>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

namespace nm {

// One value of a trace field: text, a whole or real number, or a flag.
class TraceValue {
  public:
    using Storage = std::variant<std::string, long long, double, bool>;

    TraceValue(std::string_view text) : value_(std::string(text)) {}
    TraceValue(const std::string& text) : value_(text) {}
    TraceValue(const char* text) : value_(std::string(text)) {}
    TraceValue(bool flag) : value_(flag) {}
    template <std::integral T>
    TraceValue(T number) : value_(wholeNumber(number)) {}
    TraceValue(double number) : value_(number) {}
    // Written as its shortest decimal form (0.1f reads 0.1, not 0.10000000149...).
    TraceValue(float number);

    const Storage& storage() const { return value_; }

  private:
    // Unsigned counts beyond the signed range still print as numbers.
    template <std::integral T>
    static Storage wholeNumber(T number) {
        if constexpr (std::is_unsigned_v<T>) {
            if (number > static_cast<T>(std::numeric_limits<long long>::max())) {
                return static_cast<double>(number);
            }
        }
        return static_cast<long long>(number);
    }

    Storage value_;
};

// The process-wide event trace: one JSON object a line, carrying "kind", "game_time" and
// "real_time" (null when no engine runs) and the event's own fields. Nothing is built unless a
// writer is installed, so game code may emit freely. Main thread only, like Debug.
class Trace {
  public:
    using Field = std::pair<std::string_view, TraceValue>;
    // Receives one complete line, without its newline.
    using Writer = std::function<void(std::string_view line)>;

    static void emit(std::string_view kind, std::initializer_list<Field> fields = {});
    // For events whose fields are only known at run time.
    static void emit(std::string_view kind, std::span<const Field> fields);
    static bool enabled();

    // Replaces the writer (an empty one turns the trace off); returns the previous one.
    static Writer setWriter(Writer writer);
};

}  // namespace nm
