/*
 * Builds a fresh error, a code with its message, for each way a simulated call can fail, and keeps
 * no state.
 */
#pragma once

#include "ads/sdk/AdError.h"

namespace nm {

// The errors the simulated networks report, with codes in the style of real ad SDKs.
struct SimulatedAdErrors {
    static AdError noFill() { return {204, "No fill"}; }
    // A banner load answers with this for an outcome that is neither a fill nor a no-fill.
    static AdError loadFailed() { return {-5001, "Ad failed to load: simulated network error"}; }
    static AdError notInitialized() { return {-1, "SDK not initialized"}; }
    // The banner view checks this before initialisation, so an empty id wins.
    static AdError emptyUnitId() { return {-2, "Ad unit id is empty"}; }
    static AdError displayFailed() { return {-23, "Ad failed to display: simulated error"}; }
    static AdError notReady() { return {-24, "Ad not ready"}; }
    static AdError screenBusy() { return {-25, "Another full-screen ad is already showing"}; }
    static AdError noScreen() { return {-27, "No screen to show the ad on"}; }
    static AdError alreadyShown() { return {-26, "The ad has already been shown"}; }
    static AdError formShowing() { return {2, "A consent form is already being shown"}; }
};

}  // namespace nm
