#pragma once

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

#include "app/AppAdNetworks.h"
#include "app/AppParts.h"
#include "app/CommandLine.h"
#include "app/ScriptRunner.h"

namespace nm {

class RunServices;

// `nearmiss sim`: the whole app on a simulated clock, as fast as the machine allows. Runs the
// script, if any, then `--seconds` more (10 without a script), takes the `--screenshot` if one is
// asked for, and ends with the line "N passed, M failed". Returns 0, 1 when a line (or the
// screenshot) failed, 2 when the script, the trace file or the ad settings cannot be used (before
// anything runs).
// The ad networks are the simulated ones; scripts steer them with `ads ...` and `consent ...`,
// and the trace carries their calls and events. Frames are drawn only for screenshots,
// offscreen, by a front end opened at the first one.
class Simulator {
  public:
    Simulator(const CommandLine& options, AppParts parts, std::ostream& out, std::ostream& err);

    // Add commands here before `run`.
    ScriptRunner& scriptRunner() { return runner_; }

    int run();

    // Runs one frame and writes it to a PNG file; empty on success, else what went wrong.
    std::string screenshot(ScriptContext& context, const std::filesystem::path& file);

  private:
    // Prints "where NAME X Y": the centre of the active UI object in pixels, y down.
    void where(ScriptContext& context, const std::string& name);

    static constexpr double kDefaultSeconds = 10.0;

    const CommandLine& options_;
    AppParts parts_;
    std::ostream& out_;
    std::ostream& err_;
    ScriptRunner runner_;
    RunServices* services_ = nullptr;  // while `run` runs
    // Outlives each run's engine.
    std::unique_ptr<AppAdNetworks> ads_;
    std::unique_ptr<FrontEnd> frontEnd_;  // lives within run(), inside the engine's lifetime
};

}  // namespace nm
