#pragma once

namespace nm {

class Engine;
class PrefStore;

// Feeds the engine's own events into the trace while it lives: scene loads ("scene_load"),
// preference writes and deletes ("pref_set", "pref_delete") and log lines ("log"). Takes the
// store's write listener.
class TraceFeed {
  public:
    explicit TraceFeed(Engine& engine);
    ~TraceFeed();
    TraceFeed(const TraceFeed&) = delete;
    TraceFeed& operator=(const TraceFeed&) = delete;

  private:
    PrefStore& prefs_;
    int logListener_;
};

}  // namespace nm
