// A remote-configuration body as a server might send it: either a whole table or a rejection
// that never quotes the body.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/services/RemoteConfigParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    const nm::RemoteConfigParser::Result result = nm::RemoteConfigParser::parse(body);
    if (result.ok != result.error.empty()) std::abort();
    if (!result.ok && !result.values.empty()) std::abort();
    return 0;
}
