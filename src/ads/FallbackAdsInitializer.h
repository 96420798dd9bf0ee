#pragma once

#include <string>

#include "platform/Component.h"

namespace nm {

// Holds the game id of a third ad network kept as a fallback. No network is attached to it: it
// makes no request, and nothing in the game calls it.
class FallbackAdsInitializer : public Component {
  public:
    void InitializeAds() {}
    // The network's initialisation listener.
    void OnInitializationComplete();

    void setGameId(std::string gameId) { _gameId = std::move(gameId); }
    const std::string& gameId() const { return _gameId; }

  private:
    std::string _gameId;
};

}  // namespace nm
