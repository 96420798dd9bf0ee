#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/GameObject.h"

namespace nm {

class Engine;

// The object tree and the per-component lifecycle passes of the frame loop.
class World {
  public:
    explicit World(Engine& engine) : engine_(engine) {}
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    GameObject& create(std::string name, GameObject* parent = nullptr);
    GameObject& createUI(std::string name, GameObject* parent = nullptr);
    void setParent(GameObject& object, GameObject* parent);
    // Moves it before its siblings, so it is drawn behind them.
    void setFirstSibling(GameObject& object);
    // Deferred to the end of the frame; the object is hidden from `find` at once.
    void destroy(GameObject& object);

    // First match in tree order, active or not; a name or a path with '/' whose last segments
    // name the object and its nearest ancestors.
    GameObject* find(std::string_view path) const;
    std::vector<GameObject*> findAll(std::string_view path) const;
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    Engine& engine() const { return engine_; }

    // While building a scene, creation and shown calls wait until every object and field is
    // set, as when a scene file is loaded.
    void beginBuild();
    void endBuild();
    bool building() const { return building_; }

    void runStarts();
    void runFixedUpdate();
    void runUpdate();
    void runLateUpdate();
    void broadcastPause(bool paused);
    void broadcastFocus(bool focused);
    void broadcastQuit();

    // Destroys what was marked this frame; with `unload`, also every object that does not
    // survive scene loads.
    void flushDestroys();
    void unloadScene();
    void destroyEverything();

    size_t componentCount() const { return live_.size(); }
    // Told of every object about to be destroyed (tweens let go of their targets).
    void addDestroyListener(std::function<void(GameObject&)> listener);

  private:
    friend class GameObject;
    friend class Component;

    void registerComponent(Component& c);
    void activate(Component& c);
    void deactivate(Component& c);
    void enqueueStart(Component& c);
    void destroyTree(GameObject& object);
    void eraseObject(GameObject& object);
    void compactLive();
    template <class Fn>
    void forEachLive(Fn&& fn);

    Engine& engine_;
    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<Component*> live_;
    std::vector<Component*> startQueue_;
    std::vector<Component*> builtComponents_;
    std::vector<GameObject*> destroyQueue_;
    std::vector<std::function<void(GameObject&)>> destroyListeners_;
    bool building_ = false;
};

}  // namespace nm
