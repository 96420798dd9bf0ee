#pragma once

#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>

#include "platform/FrameTimeRecorder.h"

namespace nm {

class Engine;

// `--frame-times FILE`: every frame of the run by phase as CSV, and the worst frames on the
// console when the run ends.
class FrameTimesFile {
  public:
    FrameTimesFile(const std::optional<std::filesystem::path>& file, std::ostream& console);
    ~FrameTimesFile();
    FrameTimesFile(const FrameTimesFile&) = delete;
    FrameTimesFile& operator=(const FrameTimesFile&) = delete;

    // Empty when no file was asked for or it opened; otherwise why it cannot be written.
    const std::string& problem() const { return problem_; }
    void attach(Engine& engine);
    // Stops measuring and prints the worst frames; the destructor does it if nobody did.
    void finish();

  private:
    std::ostream& console_;
    std::optional<std::filesystem::path> path_;
    std::ofstream csv_;
    FrameTimeRecorder recorder_;
    Engine* engine_ = nullptr;
    std::string problem_;
};

}  // namespace nm
