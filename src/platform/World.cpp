/*
 * Owns the object tree and decides when component callbacks run. A registered component is
 * activated once its object is active and no build is open: `awake` runs the first time, then
 * `onEnable`, and `start` is queued. The update passes and broadcasts reach only components that
 * `runStarts` has started. Destruction has two steps: `destroy` marks and queues, `flushDestroys`
 * runs the last callbacks and frees the memory. The component lists hold plain pointers into the
 * tree, so they must be purged before objects are freed.
 */
#include "platform/World.h"

#include <algorithm>
#include <utility>

#include "platform/Engine.h"
#include "platform/InstanceSlot.h"

namespace nm {

// Done in the body, while the lists and listeners still exist for the callbacks to use.
World::~World() {
    destroyEverything();
}

GameObject& World::create(std::string name, GameObject* parent) {
    auto owned = std::make_unique<GameObject>(engine_, std::move(name));
    // The reference outlives the moves below: only the owning pointer changes hands, the object
    // stays where it is.
    GameObject& object = *owned;
    if (parent) {
        object.parent_ = parent;
        // As for components: scenes build a few children under most parents.
        if (parent->children_.empty()) parent->children_.reserve(4);
        parent->children_.push_back(std::move(owned));
        // Taken over at once, so a component added under a hidden parent does not wake.
        object.activeInHierarchy_ = parent->activeInHierarchy_;
    } else {
        roots_.push_back(std::move(owned));
    }
    return object;
}

GameObject& World::createUI(std::string name, GameObject* parent) {
    GameObject& object = create(std::move(name), parent);
    object.makeRect();
    return object;
}

void World::setParent(GameObject& object, GameObject* parent) {
    if (object.parent_ == parent) return;
    auto& from = object.parent_ ? object.parent_->children_ : roots_;
    auto it = std::find_if(from.begin(), from.end(), [&](auto& p) { return p.get() == &object; });
    if (it == from.end()) return;
    auto owned = std::move(*it);
    // Ownership is taken out before the erase, which would otherwise delete the object.
    from.erase(it);
    object.parent_ = parent;
    (parent ? parent->children_ : roots_).push_back(std::move(owned));
    // Runs last, against the new parent's state; a root has nothing above it that could hide it.
    object.refreshActive(parent ? parent->activeInHierarchy_ : true);
}

void World::setFirstSibling(GameObject& object) {
    auto& siblings = object.parent_ ? object.parent_->children_ : roots_;
    auto it =
        std::find_if(siblings.begin(), siblings.end(), [&](auto& p) { return p.get() == &object; });
    // Rotating keeps the order of the others: with c chosen, a b c d becomes c a b d.
    if (it != siblings.end()) std::rotate(siblings.begin(), it, it + 1);
}

void World::destroy(GameObject& object) {
    // Under a destroyed parent it goes with the parent.
    for (GameObject* o = &object; o; o = o->parent_) {
        // The walk starts at the object itself, so a second call does not queue it twice, which
        // would free it twice.
        if (o->destroyPending_) return;
    }
    object.destroyPending_ = true;
    destroyQueue_.push_back(&object);
}

GameObject* World::find(std::string_view path) const {
    for (auto& root : roots_) {
        if (root->destroyPending_) continue;
        if (root->matchesPath(path)) return root.get();
        if (auto* found = root->find(path)) return found;
    }
    return nullptr;
}

std::vector<GameObject*> World::findAll(std::string_view path) const {
    std::vector<GameObject*> found;
    std::function<void(const GameObject&)> visit = [&](const GameObject& o) {
        // Returning here leaves out the whole subtree, since children go with their parent.
        if (o.destroyPending_) return;
        if (o.matchesPath(path)) found.push_back(const_cast<GameObject*>(&o));
        for (auto& c : o.children_) visit(*c);
    };
    for (auto& root : roots_) visit(*root);
    return found;
}

void World::beginBuild() {
    building_ = true;
}

void World::endBuild() {
    // Cleared first because `activate` does nothing while it is set. The list is then taken out
    // whole, so callbacks that start another build cannot change the one being walked.
    building_ = false;
    auto built = std::exchange(builtComponents_, {});
    for (Component* c : built) {
        if (!c->destroyed_ && c->gameObject_->activeInHierarchy_) activate(*c);
    }
}

void World::registerComponent(Component& c) {
    // Listed even when hidden or still being built; the passes check its state each time.
    live_.push_back(&c);
    if (building_) {
        builtComponents_.push_back(&c);
    } else if (c.gameObject_->activeInHierarchy_) {
        activate(c);
    }
}

void World::activate(Component& c) {
    if (c.destroyed_ || building_) return;
    if (!c.awoken_) {
        // Set before the call, so an activation from inside `awake` does not run it again.
        c.awoken_ = true;
        c.awake();
    }
    // `awake` may have hidden the object or destroyed itself.
    if (c.enabled_ && !c.destroyed_ && c.gameObject_->activeInHierarchy_) {
        c.onEnable();
        enqueueStart(c);
    }
}

void World::deactivate(Component& c) {
    // A component that never woke has nothing to undo.
    if (c.destroyed_ || !c.awoken_) return;
    if (c.enabled_) c.onDisable();
    c.stopAllRoutines();
}

void World::enqueueStart(Component& c) {
    // Showing an object repeatedly before its first start must queue it only once.
    if (c.started_ || c.startQueued_) return;
    c.startQueued_ = true;
    startQueue_.push_back(&c);
}

void World::runStarts() {
    // Components queued by a `start` form the next batch and start within this same call.
    while (!startQueue_.empty()) {
        auto batch = std::exchange(startQueue_, {});
        for (Component* c : batch) {
            // Cleared before the check: one that is hidden now is skipped, and can be queued again
            // when it is next shown.
            c->startQueued_ = false;
            if (c->started_ || !c->isActiveAndEnabled()) continue;
            c->started_ = true;
            c->start();
        }
    }
}

template <class Fn>
void World::forEachLive(Fn&& fn) {
    // Components added during the pass join next frame, after their `start`.
    const size_t n = live_.size();
    // Goes by index because a callback may add components, and growing the vector would invalidate
    // iterators.
    for (size_t i = 0; i < n; ++i) {
        Component* c = live_[i];
        if (c->started_ && !c->destroyed_ && c->enabled_ && c->gameObject_->activeInHierarchy_ &&
            !c->gameObject_->destroyPending_) {
            fn(*c);
        }
    }
}

void World::runFixedUpdate() {
    forEachLive([](Component& c) { c.fixedUpdate(); });
}

void World::runUpdate() {
    forEachLive([](Component& c) { c.update(); });
}

void World::runLateUpdate() {
    forEachLive([](Component& c) { c.lateUpdate(); });
}

void World::broadcastPause(bool paused) {
    // Components still waiting for `start` do not hear of the pause.
    forEachLive([&](Component& c) { c.onApplicationPause(paused); });
}

void World::broadcastFocus(bool focused) {
    forEachLive([&](Component& c) { c.onApplicationFocus(focused); });
}

void World::broadcastQuit() {
    forEachLive([](Component& c) { c.onApplicationQuit(); });
}

void World::addDestroyListener(std::function<void(GameObject&)> listener) {
    destroyListeners_.push_back(std::move(listener));
}

// Parents are handled before their children, and nothing is freed here, so callbacks and listeners
// can still reach the whole tree.
void World::destroyTree(GameObject& object) {
    object.destroyPending_ = true;
    for (auto& listener : destroyListeners_) listener(object);
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        // An object queued along with its parent is visited twice; this keeps its components from
        // being torn down again.
        if (c.destroyed_) continue;
        // `onDisable` is for components that were showing, `onDestroy` for any that woke.
        if (c.awoken_ && c.enabled_ && object.activeInHierarchy_) c.onDisable();
        if (c.awoken_) c.onDestroy();
        c.destroyed_ = true;
        c.stopAllRoutines();
        c.cancelInvoke();
        // The list is emptied before the walk, so a release does not act on the vector being
        // iterated.
        for (InstanceSlotBase* slot : std::exchange(c.slots_, {})) slot->release();
    }
    object.activeInHierarchy_ = false;
    // The children's own active flags are still untouched here, so visible ones get their
    // `onDisable` too.
    for (size_t i = 0; i < object.children_.size(); ++i) destroyTree(*object.children_[i]);
}

void World::eraseObject(GameObject& object) {
    auto& from = object.parent_ ? object.parent_->children_ : roots_;
    auto it = std::find_if(from.begin(), from.end(), [&](auto& p) { return p.get() == &object; });
    if (it != from.end()) from.erase(it);
}

void World::compactLive() {
    auto dead = [](Component* c) { return c->destroyed_; };
    std::erase_if(live_, dead);
    std::erase_if(startQueue_, dead);
    std::erase_if(builtComponents_, dead);
}

void World::flushDestroys() {
    // Callbacks may destroy further objects; those land in the fresh queue and are handled in
    // another round.
    while (!destroyQueue_.empty()) {
        auto batch = std::exchange(destroyQueue_, {});
        for (GameObject* object : batch) destroyTree(*object);
        compactLive();
        // A parent and its child may both be queued: erase children of erased parents first.
        std::vector<GameObject*> tops;
        // With A and its child B both queued, only A is kept: erasing it frees B, and a later
        // erase of B would use freed memory. The list is complete before the first erase because
        // the parent walk needs every object alive.
        for (GameObject* object : batch) {
            bool underQueued = false;
            for (GameObject* p = object->parent_; p; p = p->parent_) {
                if (std::find(batch.begin(), batch.end(), p) != batch.end()) underQueued = true;
            }
            if (!underQueued) tops.push_back(object);
        }
        for (GameObject* object : tops) eraseObject(*object);
    }
}

void World::unloadScene() {
    // `destroy` only marks and queues, so the roots do not change during this loop.
    for (auto& root : roots_) {
        if (!root->survivesLoads_) destroy(*root);
    }
    flushDestroys();
}

void World::destroyEverything() {
    for (auto& root : roots_) destroy(*root);
    flushDestroys();
}

}  // namespace nm
