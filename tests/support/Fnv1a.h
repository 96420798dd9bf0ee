#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace nm::test {

// FNV-1a over the exact bits of what is added: pins a run's outcome in one number.
class Fnv1a {
public:
    template <class T>
    void add(const T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
        for (size_t i = 0; i < sizeof(T); ++i) hash_ = (hash_ ^ bytes[i]) * 1099511628211ull;
    }
    uint64_t value() const { return hash_; }

private:
    uint64_t hash_ = 1469598103934665603ull;
};

}  // namespace nm::test
