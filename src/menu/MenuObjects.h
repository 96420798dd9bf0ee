#pragma once

#include <vector>

#include "platform/GameObject.h"

namespace nm {

// Shows or hides editor objects that may be left unset.
inline void setShown(const std::vector<GameObject*>& objects, bool shown) {
    for (GameObject* object : objects) setShown(object, shown);
}

// Element `index` of an editor array, or null when the array is shorter.
template <class T>
T* entry(const std::vector<T*>& objects, int index) {
    if (index < 0 || index >= static_cast<int>(objects.size())) return nullptr;
    return objects[static_cast<size_t>(index)];
}

}  // namespace nm
