#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/Routine.h"
#include "platform/Transform.h"

namespace nm {

class Engine;
class GameObject;
class InstanceSlotBase;
class PrefStore;

// Base of every game class. Lifecycle calls run only while the component is enabled and its
// object is active in the hierarchy; `awake` once, the first time that holds.
class Component {
  public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    Engine& engine() const;
    PrefStore& prefs() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool isDestroyed() const { return destroyed_; }

    template <class T>
    T* getComponent() const;

    // Routines die with their component and stop when its object is hidden.
    RoutineHandle startRoutine(Routine routine);
    void stopRoutine(RoutineHandle& handle);
    void stopAllRoutines();

    // Calls by name after `delay` seconds of game time.
    void invoke(std::string_view name, double delay, std::function<void()> fn);
    void invokeRepeating(std::string_view name, double delay, double rate,
                         std::function<void()> fn);
    void cancelInvoke(std::string_view name);
    void cancelInvoke();
    bool isInvoking(std::string_view name) const;
    bool isInvoking() const;

  protected:
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void fixedUpdate() {}
    virtual void lateUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onApplicationPause(bool /*paused*/) {}
    virtual void onApplicationFocus(bool /*focused*/) {}
    virtual void onApplicationQuit() {}

  private:
    friend class GameObject;
    friend class World;
    friend class InstanceSlotBase;

    void attachSlot(InstanceSlotBase* slot);
    void detachSlot(InstanceSlotBase* slot);

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyed_ = false;
    std::vector<uint64_t> routines_;
    size_t pruneAt_ = 32;
    std::vector<InstanceSlotBase*> slots_;
};

}  // namespace nm
