#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <unordered_set>

namespace nm {

class Engine;
class GameObject;
class ManualClock;

// What a script command works on: the running engine and its simulated clock, the log lines
// seen so far, and the tally of the run. Failures are printed as "FILE:LINE: expected ...,
// got ..." and the run goes on.
class ScriptContext {
  public:
    // Records log lines from construction on; both the engine and the clock must outlive it.
    ScriptContext(Engine& engine, ManualClock& clock, double frameSeconds, std::ostream& out);
    ~ScriptContext();
    ScriptContext(const ScriptContext&) = delete;
    ScriptContext& operator=(const ScriptContext&) = delete;

    Engine& engine() { return engine_; }
    // The run's console, for commands that report.
    std::ostream& out() { return out_; }

    // Moves the simulated clock in whole frames. In the background the clock moves but no
    // frame runs, as on a phone; after a quit nothing runs.
    void advance(double seconds);
    void runFrames(long long count);
    void background();
    void foreground();
    bool inBackground() const { return inBackground_; }

    // The one object a NAME or path names; a missing or ambiguous name fails the line.
    GameObject* findOne(std::string_view name);
    bool logged(std::string_view line) const { return logged_.contains(std::string(line)); }

    // Where the running line is, for messages.
    void setLocation(std::string_view file, int line);
    void pass();
    void fail(std::string_view expected, std::string_view got);
    // Counts a pass when `ok`, otherwise fails with the two descriptions.
    void expect(bool ok, std::string_view expected, std::string_view got);

    int passed() const { return passed_; }
    int failed() const { return failed_; }
    // "N passed, M failed"
    std::string summary() const;
    // Writes the summary line and flushes the output, for a run about to end without returning.
    void writeSummary();

  private:
    Engine& engine_;
    ManualClock& clock_;
    double frameSeconds_;
    std::ostream& out_;
    std::unordered_set<std::string> logged_;
    int logListener_;
    bool inBackground_ = false;
    std::string file_;
    int line_ = 0;
    int passed_ = 0;
    int failed_ = 0;
};

}  // namespace nm
