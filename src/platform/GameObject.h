#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/Transform.h"

namespace nm {

class Engine;

// A named node of the scene tree. Owns its components and its children (in order).
class GameObject {
  public:
    GameObject(Engine& engine, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Showing runs the components' shown calls (and `awake` the first time); hiding runs their
    // hidden calls and stops their routines.
    void setActive(bool active);

    GameObject* parent() const { return parent_; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    GameObject* child(std::string_view name) const;
    // Finds a descendant by name or by a path with '/'.
    GameObject* find(std::string_view path) const;
    std::string path() const;
    // True for its own name, or a path whose last segments are its name and its ancestors'.
    bool matchesPath(std::string_view path) const;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Vec3 position() const;  // in world space, ignoring parent rotation and scale
    bool hasRect() const { return rect_.has_value(); }
    RectTransform& rect();
    const RectTransform* rectIfAny() const { return rect_ ? &*rect_ : nullptr; }
    void makeRect() {
        if (!rect_) rect_.emplace();
    }

    bool survivesLoads() const { return survivesLoads_; }
    void setSurvivesLoads(bool survives) { survivesLoads_ = survives; }
    bool isDestroyed() const { return destroyPending_; }

    Engine& engine() const { return *engine_; }

    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        attach(std::move(owned));
        return ref;
    }
    template <class T>
    T* getComponent() const {
        for (auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    template <class T>
    T* getComponentInChildren() const {
        if (auto* t = getComponent<T>()) return t;
        for (auto& child : children_) {
            if (auto* t = child->getComponentInChildren<T>()) return t;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  private:
    friend class World;

    void attach(std::unique_ptr<Component> component);
    void refreshActive(bool parentActive);

    Engine* engine_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool survivesLoads_ = false;
    bool destroyPending_ = false;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Transform transform_;
    std::optional<RectTransform> rect_;
};

template <class T>
T* Component::getComponent() const {
    return gameObject_->getComponent<T>();
}

// Shows or hides an object that may be missing (a scene field left unset).
inline void setShown(GameObject* object, bool shown) {
    if (object) object->setActive(shown);
}

}  // namespace nm
