#pragma once

#include <box2d/b2_world_callbacks.h>

#include <array>
#include <cstdint>
#include <unordered_map>

namespace nm {

class BoxCollider;

// Which object layers touch each other; all of them do until told otherwise.
class LayerFilter : public b2ContactFilter {
  public:
    static constexpr int kLayers = 32;

    explicit LayerFilter(const std::unordered_map<uint32_t, BoxCollider*>& colliders)
        : colliders_(colliders) {
        rows_.fill(~0u);
    }

    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

    void setCollide(int layerA, int layerB, bool collide);
    bool collide(int layerA, int layerB) const;

  private:
    int layerOf(b2Fixture* fixture) const;

    const std::unordered_map<uint32_t, BoxCollider*>& colliders_;
    std::array<uint32_t, kLayers> rows_;
};

}  // namespace nm
