/*
 * Only logs that initialisation has finished; no state changes here.
 */
#include "ads/FallbackAdsInitializer.h"

#include "platform/Debug.h"

namespace nm {

void FallbackAdsInitializer::OnInitializationComplete() {
    Debug::log("Fallback ads initialization complete.");
}

}  // namespace nm
