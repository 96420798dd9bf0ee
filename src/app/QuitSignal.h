#pragma once

#include <csignal>

namespace nm {

// Turns SIGINT and SIGTERM into a flag the frame loop polls, while it lives. Each handler fires
// once: a second Ctrl+C during a stuck shutdown ends the process the usual way.
class QuitSignal {
  public:
    QuitSignal();
    ~QuitSignal();
    QuitSignal(const QuitSignal&) = delete;
    QuitSignal& operator=(const QuitSignal&) = delete;

    bool received() const;

  private:
    struct sigaction previousInt_ {};
    struct sigaction previousTerm_ {};
};

}  // namespace nm
