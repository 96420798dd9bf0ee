/*
 * Turns a stage number into a full set of scenery, sky, sun and fog values. Every call fills a
 * fresh WorldEnvironment and shares no state, so a caller may change its copy freely.
 */
#include "scenes/StageLooks.h"

namespace nm {

WorldEnvironment StageLooks::environment(int stage) {
    WorldEnvironment env;
    switch (stage) {
        case 1:
            env.scenery = Scenery::SnowyCity;
            env.skyTop = {0.46f, 0.58f, 0.74f, 1.0f};
            env.skyHorizon = {0.86f, 0.90f, 0.95f, 1.0f};
            env.sunColor = {0.92f, 0.95f, 1.0f, 1.0f};
            // Within 0.02 per channel of the horizon colour, so distant ground fades into the sky
            // without a visible edge.
            env.fogColor = {0.84f, 0.88f, 0.93f, 1.0f};
            env.fogStart = 40.0f;
            env.fogEnd = 240.0f;
            // The other cases leave `snow` at the struct's default.
            env.snow = true;
            break;
        case 2:
            env.scenery = Scenery::Desert;
            env.skyTop = {0.20f, 0.50f, 0.86f, 1.0f};
            env.skyHorizon = {0.98f, 0.86f, 0.66f, 1.0f};
            env.sunColor = {1.0f, 0.92f, 0.78f, 1.0f};
            env.fogColor = {0.96f, 0.84f, 0.66f, 1.0f};
            env.fogStart = 90.0f;
            env.fogEnd = 320.0f;
            break;
        // A new stage needs its own case above, or it silently gets this look.
        default:
            env.scenery = Scenery::Forest;
            env.skyTop = {0.22f, 0.48f, 0.88f, 1.0f};
            env.skyHorizon = {0.72f, 0.86f, 0.98f, 1.0f};
            env.sunColor = {1.0f, 0.98f, 0.90f, 1.0f};
            env.fogColor = {0.70f, 0.82f, 0.90f, 1.0f};
            env.fogStart = 70.0f;
            env.fogEnd = 300.0f;
            break;
    }
    return env;
}

}  // namespace nm
