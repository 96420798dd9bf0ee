/*
 * Cuts one script line into tokens in a single left-to-right pass, keeping no state between calls:
 * the first character after the blanks decides between a comment, a quoted text and a bare word.
 */
#include "app/ScriptTokenizer.h"

#include "app/ScriptError.h"

namespace nm {
namespace {

// A '\r' left at the end of a line counts as a blank, so it does not become part of the last word.
bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

}  // namespace

std::vector<ScriptToken> ScriptTokenizer::split(std::string_view line) {
    std::vector<ScriptToken> tokens;
    size_t i = 0;
    while (i < line.size()) {
        if (isSpace(line[i])) {
            ++i;
            continue;
        }
        // Seen only where a word would start: `a#b` stays one word, while `a #b` gives just `a`.
        if (line[i] == '#') break;
        ScriptToken token;
        if (line[i] == '"') {
            token.quoted = true;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                if (c != '\\') {
                    token.text += c;
                    continue;
                }
                // A backslash as the last character leaves `closed` false, so the line fails below
                // for its missing quote.
                if (i >= line.size()) break;
                char escaped = line[i++];
                if (escaped == 'n') {
                    token.text += '\n';
                } else if (escaped == '"' || escaped == '\\') {
                    token.text += escaped;
                } else {
                    throw ScriptError("unknown escape \\" + std::string(1, escaped) +
                                      " in a text (use \\n, \\\" or \\\\)");
                }
            }
            if (!closed) throw ScriptError("a text is missing its closing quote");
            if (i < line.size() && !isSpace(line[i])) {
                throw ScriptError("a text must be followed by a space");
            }
        } else {
            while (i < line.size() && !isSpace(line[i])) {
                if (line[i] == '"') throw ScriptError("a quote inside a word");
                token.text += line[i++];
            }
        }
        // Reached for `""` too, which gives an empty token with `quoted` set.
        tokens.push_back(std::move(token));
    }
    return tokens;
}

}  // namespace nm
