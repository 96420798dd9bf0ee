/*
 * Switches scenes in two stages. loadScene only records an index; performPendingLoad later tears
 * down the old world and runs the new scene's builder. If the builder left steps, finishBuild runs
 * them before the build ends and the load listeners are called.
 */
#include "platform/SceneManager.h"

#include "platform/Debug.h"
#include "platform/Engine.h"

namespace nm {

void SceneManager::registerScene(int index, std::string name, Builder builder) {
    scenes_[index] = Entry{std::move(name), std::move(builder)};
}

void SceneManager::loadScene(int index) {
    // Rejected here so that scenes_.at() finds its entry during the load; a load already pending
    // stays.
    if (!scenes_.contains(index)) {
        Debug::error("Scene " + std::to_string(index) + " is not in the build");
        return;
    }
    pending_ = index;
}

void SceneManager::LoadScene(int index) {
    Engine::current().scenes().loadScene(index);
}

std::string SceneManager::activeSceneName() const {
    auto it = scenes_.find(active_);
    return it == scenes_.end() ? std::string() : it->second.name;
}

void SceneManager::performPendingLoad() {
    if (pending_ < 0) return;
    const int index = pending_;
    // Cleared before the builder runs, so a load it requests stays pending for later.
    pending_ = -1;
    World& world = engine_.world();
    engine_.tweens().killUnlinked();
    world.unloadScene();
    engine_.worldView().clear();
    active_ = index;
    ++loads_;
    const Entry& entry = scenes_.at(index);
    world.beginBuild();
    entry.builder(engine_);
    // With steps left over, the world stays in its building state until finishBuild() has run
    // them.
    if (steps_.empty()) completeBuild();
}

void SceneManager::buildNextFrame(Builder step) {
    if (!engine_.world().building()) {
        Debug::error("A scene build step was left outside a scene build");
        return;
    }
    steps_.push_back(std::move(step));
}

void SceneManager::finishBuild() {
    // A click from inside a step waits for the build it is part of.
    if (steps_.empty() || finishing_) return;
    finishing_ = true;
    // A step may leave more steps: they run now too, in order.
    for (size_t i = 0; i < steps_.size(); ++i) {
        // Copied, because a step that leaves another may make the vector reallocate and move the
        // function being run.
        const Builder step = steps_[i];
        step(engine_);
    }
    steps_.clear();
    finishing_ = false;
    completeBuild();
}

void SceneManager::completeBuild() {
    engine_.world().endBuild();
    const std::string& name = scenes_.at(active_).name;
    for (auto& listener : listeners_) listener(active_, name);
}

}  // namespace nm
