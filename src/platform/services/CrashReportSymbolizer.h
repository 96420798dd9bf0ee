#pragma once

#include <string>
#include <string_view>

namespace nm {

// Turns a raw crash report (see CrashHandler) of this or an earlier run into readable text.
// Addresses are mapped through the report's module map to file offsets, then to this
// process's copy of the same module, where dladdr names them (the executable exports its
// symbols); names are demangled. Frames of an executable of another build, or of a module not
// loaded now, are given as module+offset for offline tools.
class CrashReportSymbolizer {
  public:
    struct Result {
        bool ok = false;
        std::string text;
        // One phrase for the log: "SIGSEGV in nm::crashByNullPointer()" or
        // "uncaught exception (std::runtime_error: boom)".
        std::string summary;
        std::string error;
    };

    static Result symbolize(std::string_view raw);
};

}  // namespace nm
