/*
 * Copies colour and stock driving figures; name, price and upgrade limits stay in the spec.
 */
#include "driving/VehicleBody.h"

#include "driving/VehicleSpec.h"

namespace nm {

void VehicleBody::takeFrom(const VehicleSpec& spec) {
    bodyColor = spec.bodyColor;
    baseSpeed = spec.baseSpeed;
    handling = spec.handling;
}

}  // namespace nm
