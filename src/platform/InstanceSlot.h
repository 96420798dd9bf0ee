#pragma once

#include <string>
#include <string_view>

#include "platform/Debug.h"

namespace nm {

class Component;

class InstanceSlotBase {
  public:
    explicit InstanceSlotBase(std::string_view label) : label_(label) {}
    InstanceSlotBase(const InstanceSlotBase&) = delete;
    InstanceSlotBase& operator=(const InstanceSlotBase&) = delete;
    const std::string& label() const { return label_; }

  protected:
    ~InstanceSlotBase();
    void bind(Component* component);
    Component* bound() const { return bound_; }
    void logSkipped(std::string_view action) const;

  private:
    friend class Component;
    friend class World;
    void release() { bound_ = nullptr; }  // the component is going away
    std::string label_;
    Component* bound_ = nullptr;
};

// The static single instance of a class (`LoadingManager::instance`). Emptied when the component
// it holds is destroyed, so a late call finds it empty and is skipped with a log line instead of
// touching a dead object.
template <class T>
class InstanceSlot : public InstanceSlotBase {
  public:
    using InstanceSlotBase::InstanceSlotBase;

    void set(T* component) {
        ptr_ = component;
        bind(component);
    }
    void clear() { set(nullptr); }
    T* get() const { return bound() ? ptr_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    bool holds(const T* component) const { return get() == component && component != nullptr; }

    // Runs `fn(instance)` or logs "<label> is empty: <action> skipped".
    template <class Fn>
    bool call(std::string_view action, Fn&& fn) const {
        T* target = get();
        if (!target) {
            logSkipped(action);
            return false;
        }
        fn(*target);
        return true;
    }

  private:
    T* ptr_ = nullptr;
};

}  // namespace nm
