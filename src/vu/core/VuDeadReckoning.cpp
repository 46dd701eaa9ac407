/*
 * Translates between an entity's separate accessors and the vectors used by the dead-reckoning
 * arithmetic. Writes go through the entity's own setters, so their side effects, such as the grid
 * move and the limit on z, still apply.
 */
#include "vu/core/VuDeadReckoning.h"

#include "vu/core/VuEntity.h"

// Both positions are narrowed before the subtraction, so 16777217 and 16777216 count as 0 apart.
float VuAxisDistance(const VuEntity* a, const VuEntity* b) {
  return VuAxisDistance(VuNarrow(VuPositionOf(a)), VuNarrow(VuPositionOf(b)));
}

VuVec3d VuPositionOf(const VuEntity* entity) { return {entity->XPos(), entity->YPos(), entity->ZPos()}; }

// These accessors are virtual, so a derived class may answer with a velocity other than the stored
// one.
VuVec3f VuVelocityOf(const VuEntity* entity) { return {entity->XDelta(), entity->YDelta(), entity->ZDelta()}; }

VuAngles VuOrientationOf(const VuEntity* entity) { return {entity->Yaw(), entity->Pitch(), entity->Roll()}; }

VuAngles VuRatesOf(const VuEntity* entity) {
  return {entity->YawDelta(), entity->PitchDelta(), entity->RollDelta()};
}

VuAngles VuReceivedOrientationOf(const VuEntity* entity) {
  return {entity->ReceivedYaw(), entity->ReceivedPitch(), entity->ReceivedRoll()};
}

void VuSetPosition(VuEntity* entity, VuVec3d position) { entity->SetPosition(position.x, position.y, position.z); }

void VuSetVelocity(VuEntity* entity, VuVec3f velocity) { entity->SetDelta(velocity.x, velocity.y, velocity.z); }

void VuSetOrientation(VuEntity* entity, VuAngles orientation) {
  entity->SetYPR(orientation.yaw, orientation.pitch, orientation.roll);
}

void VuSetRates(VuEntity* entity, VuAngles rates) { entity->SetRotationRates(rates.yaw, rates.pitch, rates.roll); }

void VuSetReceivedOrientation(VuEntity* entity, VuAngles orientation) {
  // The setter stores all six values together, so the velocity is read back and written unchanged.
  entity->SetReceivedState(orientation.yaw, orientation.pitch, orientation.roll, entity->ReceivedXDelta(),
                           entity->ReceivedYDelta(), entity->ReceivedZDelta());
}
