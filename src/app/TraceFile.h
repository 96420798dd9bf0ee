#pragma once

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/Trace.h"

namespace nm {

// Writes the trace to a file, one line per event, for as long as it lives. Each line is flushed
// so that a run that dies still leaves its trace behind.
class TraceFile {
  public:
    // Truncates the file; check `isOpen()` and `problem()`.
    explicit TraceFile(const std::filesystem::path& path);
    ~TraceFile();
    TraceFile(const TraceFile&) = delete;
    TraceFile& operator=(const TraceFile&) = delete;

    bool isOpen() const { return file_ != nullptr; }
    const std::string& problem() const { return problem_; }

  private:
    void write(std::string_view line);

    std::FILE* file_ = nullptr;
    std::string problem_;
    Trace::Writer previous_;
    bool writeFailed_ = false;
};

}  // namespace nm
