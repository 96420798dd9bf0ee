/*
 * Links a slot and its component in both directions, so that neither keeps a pointer to the other
 * once one goes away.
 */
#include "platform/InstanceSlot.h"

#include "platform/Component.h"

namespace nm {

InstanceSlotBase::~InstanceSlotBase() {
    if (bound_) bound_->detachSlot(this);
}

void InstanceSlotBase::bind(Component* component) {
    if (bound_ == component) return;
    // Leave the old component first; it would otherwise still list this slot.
    if (bound_) bound_->detachSlot(this);
    bound_ = component;
    if (bound_) bound_->attachSlot(this);
}

void InstanceSlotBase::logSkipped(std::string_view action) const {
    Debug::warning(label_ + " is empty: " + std::string(action) + " skipped");
}

}  // namespace nm
