#pragma once

#include <string>
#include <vector>

namespace nm {

class SimulatedAdNetworks;

// Applies one command that steers the simulated ad networks, from a `nearmiss sim` script or the
// command line; `args` holds every word, the command's own first:
//
//   ads fill FORMAT RATE                 share of answered loads that fill
//   ads latency FORMAT SECONDS           real time from a load to its answer
//   ads fail FORMAT load|display RATE    share of loads that fail / of shows that fail
//   ads hang FORMAT RATE                 share of loads that never answer
//   ads close                            close the full-screen ad on screen
//   consent form on|off                  whether a consent form is available
//   consent error [TEXT...]              consent updates fail with TEXT; no text: they succeed
//   consent outcome agree|refuse|error   how the player answers the form
//
// FORMAT is interstitial, rewarded, appopen, banner, mrec or all. Returns "" when applied, else
// a message saying what is wrong; nothing changes then.
std::string applyAdScriptCommand(SimulatedAdNetworks& networks,
                                 const std::vector<std::string>& args);

}  // namespace nm
