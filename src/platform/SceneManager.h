#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace nm {

class Engine;

// Scenes by build index. A load waits for the end of the frame, destroys every object that
// does not survive loads, then builds the new scene. A builder may leave the rest of its work
// for the start of the next frame, before anything else of that frame runs, so no frame pays
// for a whole large scene; creation calls wait until the whole scene is built.
class SceneManager {
  public:
    using Builder = std::function<void(Engine&)>;
    using LoadListener = std::function<void(int index, const std::string& name)>;

    explicit SceneManager(Engine& engine) : engine_(engine) {}

    void registerScene(int index, std::string name, Builder builder);
    void loadScene(int index);
    // Loads through the current engine, as game code does.
    static void LoadScene(int index);

    int activeSceneIndex() const { return active_; }
    std::string activeSceneName() const;
    bool loadPending() const { return pending_ >= 0; }
    int loadCount() const { return loads_; }

    // While a scene builds: `step` runs at the start of the next frame, after the steps already
    // left for it (a step left by a step runs right after it).
    void buildNextFrame(Builder step);

    void performPendingLoad();
    // The rest of the scene's build left by its builder, if any.
    void finishBuild();
    void addLoadListener(LoadListener listener) { listeners_.push_back(std::move(listener)); }

  private:
    struct Entry {
        std::string name;
        Builder builder;
    };
    void completeBuild();

    Engine& engine_;
    std::map<int, Entry> scenes_;
    std::vector<Builder> steps_;
    std::vector<LoadListener> listeners_;
    int active_ = -1;
    int pending_ = -1;
    bool finishing_ = false;
    int loads_ = 0;
};

}  // namespace nm
