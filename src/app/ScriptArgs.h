#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "app/ScriptTokenizer.h"

namespace nm {

// A VALUE of a script: a number or a quoted text.
using ScriptValue = std::variant<double, std::string>;

// The arguments of one script command, taken left to right by the command's parser. Each
// accessor names what it reads (SECONDS, KEY, ...) so that a bad or missing argument throws a
// ScriptError that says which.
class ScriptArgs {
  public:
    ScriptArgs(std::string command, std::vector<ScriptToken> tokens);

    const std::string& command() const { return command_; }
    bool empty() const { return next_ >= tokens_.size(); }

    // An object name or key: a bare word, or a quoted text for one with spaces.
    std::string name(std::string_view what);
    // A quoted text.
    std::string text(std::string_view what);
    double number(std::string_view what);
    long long integer(std::string_view what, long long min, long long max);
    ScriptValue value(std::string_view what);
    // One of the given bare words.
    std::string choice(std::string_view what, std::initializer_list<std::string_view> options);
    // Every argument must have been taken.
    void finish() const;

  private:
    const ScriptToken& take(std::string_view what);
    [[noreturn]] void bad(std::string_view what, const ScriptToken& token,
                          std::string_view expected) const;

    std::string command_;
    std::vector<ScriptToken> tokens_;
    size_t next_ = 0;
};

// How scripts and their messages write values back: numbers in their shortest form, texts
// quoted with the script's escapes.
std::string formatScriptNumber(double value);
std::string formatScriptNumber(float value);
std::string quoteScriptText(std::string_view text);

}  // namespace nm
