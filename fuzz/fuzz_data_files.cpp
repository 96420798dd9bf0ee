// The game's data files: every reader takes the same text, so a corpus of the shipped files
// mutates into each reader's neighbourhood. A reader either gives a whole catalogue or an
// error naming its file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "driving/LevelCatalog.h"
#include "driving/VehicleCatalog.h"
#include "rewards/WheelSectorTable.h"

namespace {

template <typename Reader>
void read(std::string_view text) {
    std::string error;
    const auto parsed = Reader::parse(text, error);
    if (parsed.has_value() == !error.empty()) std::abort();
    if (!parsed && !error.starts_with(Reader::kFileName)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    read<nm::LevelCatalog>(text);
    read<nm::VehicleCatalog>(text);
    read<nm::WheelSectorTable>(text);
    return 0;
}
