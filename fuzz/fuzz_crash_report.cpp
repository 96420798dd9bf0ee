// A raw crash report left by an earlier run, possibly cut short or of another build.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/services/CrashReportSymbolizer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view raw(reinterpret_cast<const char*>(data), size);
    const nm::CrashReportSymbolizer::Result result = nm::CrashReportSymbolizer::symbolize(raw);
    if (result.ok == result.text.empty()) std::abort();
    return 0;
}
