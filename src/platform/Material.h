#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace nm {

struct Texture;

// What a surface is drawn with: textures and numbers by property name ("_MainTex"). Shared by
// everything drawn with it, so a change shows on all of them; the textures must outlive it.
class Material {
  public:
    explicit Material(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }

    void setTexture(std::string_view property, const Texture* texture);
    // Null when the property holds none.
    const Texture* texture(std::string_view property) const;
    void setFloat(std::string_view property, float value);
    float getFloat(std::string_view property, float fallback = 0.0f) const;

  private:
    std::string name_;
    std::map<std::string, const Texture*, std::less<>> textures_;
    std::map<std::string, float, std::less<>> floats_;
};

}  // namespace nm
