/*
 * Stores and looks up a material's properties, with textures and numbers in separate tables, so
 * one name may be in both.
 */
#include "platform/Material.h"

namespace nm {

void Material::setTexture(std::string_view property, const Texture* texture) {
    textures_.insert_or_assign(std::string(property), texture);
}

const Texture* Material::texture(std::string_view property) const {
    // The map compares string views directly, so a lookup builds no temporary string.
    auto it = textures_.find(property);
    return it == textures_.end() ? nullptr : it->second;
}

void Material::setFloat(std::string_view property, float value) {
    floats_.insert_or_assign(std::string(property), value);
}

float Material::getFloat(std::string_view property, float fallback) const {
    auto it = floats_.find(property);
    return it == floats_.end() ? fallback : it->second;
}

}  // namespace nm
