#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/AppParts.h"
#include "app/SoakStoreModel.h"

namespace nm {

// `nearmiss soak`: plays many sessions one after another on one store and analytics queue in a
// fresh folder, each in a child process, so that some can be killed hard (SIGKILL) at random
// steps and the next session starts on what the kill left. After every process it checks that the
// store opens and holds every write that had returned; the sessions check the rest after every
// step. Prints a broken invariant with the seed that reproduces it, then a line of what the
// sessions did, and ends with the line "N sessions played, K kills survived, C invariant checks
// made".
class SoakRunner {
  public:
    struct Settings {
        long sessions = 2000;
        long kills = 200;
        uint64_t seed = 1;
    };

    SoakRunner(Settings settings, AppParts parts, std::ostream& out, std::ostream& err);

    // 0 when every invariant held, 1 when one broke or a process crashed, 2 when the soak could
    // not start (no folder to play in).
    int run();

  private:
    // One session in a child process, so that each starts as the app does after a restart;
    // killed at `killStep` when one is given. False when something broke.
    bool playSession(long session, std::optional<long> killStep);
    // What the watcher saw of one child.
    struct Watch {
        std::vector<std::string> faults;
        long step = -1;  // the last step started
        bool killSent = false;
        bool hung = false;
        bool ended = false;
        int rejected = 0;
        SoakRecord::Tally tally;  // the session's, as last told
    };

    [[noreturn]] void playInChild(long session, bool killed, int fd);
    // Reads the child's records until it is gone, killing it at `killStep` or when it hangs.
    Watch watchChild(pid_t child, int fd, std::optional<long> killStep);
    void verifyStore(long session, bool killed);
    std::map<long, long> planKills() const;
    void broken(const std::string& what);

    Settings settings_;
    AppParts parts_;
    std::ostream& out_;
    std::ostream& err_;
    std::filesystem::path folder_;
    SoakStoreModel model_;
    long played_ = 0;
    long killsSurvived_ = 0;
    long checks_ = 0;
    SoakRecord::Tally tally_;
    long writes_ = 0;
    bool broken_ = false;
};

}  // namespace nm
