#pragma once

#include <string>
#include <string_view>

namespace nm {

// How deep outside JSON may nest before any parser sees it. Parsers and printers walk nested
// values recursively; a body of brackets well under any size cap would otherwise overflow the
// stack of the thread reading it. Nothing the game reads comes close to the limit.
class JsonNesting {
  public:
    static constexpr int kMaxDepth = 64;

    // True when no array or object in `text` lies deeper than `maxDepth` (strings are skipped;
    // the text need not be valid JSON).
    static bool within(std::string_view text, int maxDepth = kMaxDepth);
    // "nests deeper than 64 levels"
    static std::string tooDeepMessage();
};

}  // namespace nm
