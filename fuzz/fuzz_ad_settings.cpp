// The simulated ad networks' settings file (`--ads FILE`).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "ads/sdk/SimulatedAdSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto settings = nm::SimulatedAdSettings::fromJson(text, error);
    // A result and an error message must exclude each other: settings come with an empty error, a
    // refusal with a non-empty one. Both or neither aborts, which the fuzzer reports as a crash.
    if (settings.has_value() == !error.empty()) std::abort();
    return 0;
}
