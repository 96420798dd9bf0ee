/*
 * Switches scene objects on and off, looks them up by name or path and takes in new components.
 * setActive stores the object's own flag, then refreshActive combines it with the parent's state
 * and carries a real change to the world and down the tree.
 */
#include "platform/GameObject.h"

#include "platform/Engine.h"

namespace nm {

GameObject::GameObject(Engine& engine, std::string name)
    : engine_(&engine), name_(std::move(name)) {}

GameObject::~GameObject() = default;

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // A root has no parent that could hide it, so it counts as having a shown one.
    refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::refreshActive(bool parentActive) {
    const bool now = parentActive && activeSelf_ && !destroyPending_;
    // Children depend on this result and their own flags, so no change here means none below.
    // Showing an object under a hidden parent changes only activeSelf_.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    World& world = engine_->world();
    // Index loops: a shown call may add components or children.
    for (size_t i = 0; i < components_.size(); ++i) {
        if (now) {
            world.activate(*components_[i]);
        } else {
            world.deactivate(*components_[i]);
        }
    }
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->refreshActive(activeInHierarchy_);
}

GameObject* GameObject::child(std::string_view name) const {
    for (auto& c : children_) {
        if (c->name_ == name && !c->destroyPending_) return c.get();
    }
    return nullptr;
}

GameObject* GameObject::find(std::string_view path) const {
    // Depth first: a match deep under the first child wins over a later direct child.
    for (auto& c : children_) {
        if (c->destroyPending_) continue;
        if (c->matchesPath(path)) return c.get();
        if (auto* found = c->find(path)) return found;
    }
    return nullptr;
}

bool GameObject::matchesPath(std::string_view path) const {
    if (path.find('/') == std::string_view::npos) return name_ == path;
    const std::string full = this->path();
    // The character before the matched tail must be a slash: "Menu/Play" matches
    // "Canvas/Menu/Play" but not "SubMenu/Play".
    return full == path || (full.size() > path.size() && full.ends_with(path) &&
                            full[full.size() - path.size() - 1] == '/');
}

std::string GameObject::path() const {
    return parent_ ? parent_->path() + "/" + name_ : name_;
}

Vec3 GameObject::position() const {
    return parent_ ? parent_->position() + transform_.localPosition : transform_.localPosition;
}

RectTransform& GameObject::rect() {
    makeRect();
    return *rect_;
}

void GameObject::attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    // Set before registering, because the component reaches its siblings through this pointer.
    c.gameObject_ = this;
    // Most objects get two to four components: one allocation instead of growing by doubling.
    if (components_.empty()) components_.reserve(4);
    components_.push_back(std::move(component));
    engine_->world().registerComponent(c);
}

}  // namespace nm
