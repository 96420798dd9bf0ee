/*
 * Streams frame times to a CSV file while an engine is attached, then detaches and prints a
 * summary. The engine pointer is set only after a good opening, so it also tells whether there is
 * anything to finish.
 */
#include "app/FrameTimesFile.h"

#include <cerrno>
#include <cstring>

#include "platform/Engine.h"

namespace nm {

FrameTimesFile::FrameTimesFile(const std::optional<std::filesystem::path>& file,
                               std::ostream& console)
    : console_(console), path_(file) {
    if (!path_) return;
    csv_.open(*path_, std::ios::trunc);
    if (!csv_) {
        problem_ = "cannot write frame times to " + path_->string() + ": " + std::strerror(errno);
        return;
    }
    recorder_.streamTo(&csv_);
}

void FrameTimesFile::attach(Engine& engine) {
    if (!path_ || !problem_.empty()) return;
    engine_ = &engine;
    engine.setFrameTimes(&recorder_);
}

FrameTimesFile::~FrameTimesFile() {
    finish();
}

void FrameTimesFile::finish() {
    // Clearing the pointer below makes a second call, such as the destructor's, do nothing.
    if (!engine_) return;
    engine_->setFrameTimes(nullptr);
    engine_ = nullptr;
    csv_.flush();
    // Checked after the flush, so that buffered rows that fail to reach the disk are noticed too.
    if (!csv_) console_ << "Frame times " << path_->string() << " not fully written\n";
    console_ << "Frame times in " << path_->string() << ": " << recorder_.summary();
}

}  // namespace nm
