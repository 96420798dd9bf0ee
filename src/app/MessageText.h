#pragma once

#include <string>
#include <string_view>

namespace nm {

// Outside input quoted in a message is cut to its first 80 bytes (at a character boundary),
// followed by "...", so that a 20 MB word does not make a 20 MB message.
std::string clipForMessage(std::string_view text);

}  // namespace nm
