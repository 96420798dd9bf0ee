/*
 * Decides whether two fixtures may touch by looking up their objects' layers in a table with one
 * row per layer and one bit per other layer. Both rows of a pair are written together, so the
 * order of the two layers makes no difference.
 */
#include "platform/physics/LayerFilter.h"

#include <box2d/b2_fixture.h>

#include "platform/GameObject.h"
#include "platform/physics/BoxCollider.h"

namespace nm {

namespace {
bool validLayer(int layer) {
    return layer >= 0 && layer < LayerFilter::kLayers;
}
}  // namespace

bool LayerFilter::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    return collide(layerOf(a), layerOf(b));
}

void LayerFilter::setCollide(int layerA, int layerB, bool collide) {
    if (!validLayer(layerA) || !validLayer(layerB)) return;
    const uint32_t bitA = 1u << layerA;
    const uint32_t bitB = 1u << layerB;
    if (collide) {
        rows_[layerA] |= bitB;
        rows_[layerB] |= bitA;
    } else {
        rows_[layerA] &= ~bitB;
        rows_[layerB] &= ~bitA;
    }
}

bool LayerFilter::collide(int layerA, int layerB) const {
    // Layers outside the table are left unfiltered.
    if (!validLayer(layerA) || !validLayer(layerB)) return true;
    // With layers 2 and 5 kept apart, row 2 lacks bit 5 and this gives 0.
    return (rows_[layerA] >> layerB) & 1u;
}

int LayerFilter::layerOf(b2Fixture* fixture) const {
    auto it = colliders_.find(static_cast<uint32_t>(fixture->GetUserData().pointer));
    // An id with no registered collider counts as layer 0.
    return it == colliders_.end() ? 0 : it->second->gameObject().layer();
}

}  // namespace nm
