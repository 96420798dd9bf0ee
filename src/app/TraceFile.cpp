/*
 * Stands in as the trace's writer while its file is open and puts the earlier writer back at the
 * end, so nested instances must be destroyed in reverse order.
 */
#include "app/TraceFile.h"

#include <cerrno>
#include <cstring>

#include "platform/Debug.h"

namespace nm {

TraceFile::TraceFile(const std::filesystem::path& path) {
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) {
        problem_ = std::strerror(errno);
        return;
    }
    previous_ = Trace::setWriter([this](std::string_view line) { write(line); });
}

TraceFile::~TraceFile() {
    if (!file_) return;
    // The writer is swapped out before the file closes, so no line reaches a closed stream.
    Trace::setWriter(std::move(previous_));
    std::fclose(file_);
}

void TraceFile::write(std::string_view line) {
    // The flag is set before the error is logged, so if that log line comes back here as a trace
    // event it stops at once.
    if (writeFailed_) return;
    const bool ok = std::fwrite(line.data(), 1, line.size(), file_) == line.size() &&
                    std::fputc('\n', file_) != EOF && std::fflush(file_) == 0;
    if (!ok) {
        // Once: a full disk must not turn every later event into another error line.
        writeFailed_ = true;
        Debug::error(std::string("Trace file write failed: ") + std::strerror(errno));
    }
}

}  // namespace nm
