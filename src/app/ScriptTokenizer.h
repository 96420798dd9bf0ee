#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace nm {

// One word of a script line. A quoted text has its escapes resolved.
struct ScriptToken {
    std::string text;
    bool quoted = false;
};

// Splits a script line into words and double-quoted texts (escapes \n, \" and \\). A '#' where
// a word would start begins a comment. Throws ScriptError on a broken text.
class ScriptTokenizer {
  public:
    static std::vector<ScriptToken> split(std::string_view line);
};

}  // namespace nm
