/*
 * Swaps in handlers that only set a process-wide flag, and puts the previous ones back on
 * destruction; since the flag is shared, a new object clears it for all.
 */
#include "app/QuitSignal.h"

namespace nm {
namespace {

// A type that a signal handler may write to.
volatile std::sig_atomic_t g_received = 0;

void onSignal(int) {
    g_received = 1;
}

}  // namespace

QuitSignal::QuitSignal() {
    g_received = 0;
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    sigaction(SIGINT, &action, &previousInt_);
    sigaction(SIGTERM, &action, &previousTerm_);
}

QuitSignal::~QuitSignal() {
    sigaction(SIGINT, &previousInt_, nullptr);
    sigaction(SIGTERM, &previousTerm_, nullptr);
}

bool QuitSignal::received() const {
    return g_received != 0;
}

}  // namespace nm
