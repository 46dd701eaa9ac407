/*
 * Gives each marker its entity type, found in the class table by its three-part key.
 */
#include "sim/ai/brain/TargetSpot.h"

#include "vortlib/classtable/ClassTable.h"

TargetSpot::TargetSpot() : VortanEntity(TargetSpotType()) {}

uint16_t TargetSpotType() {
  const int index = FindClassIndex(TargetSpot::kKey[0], TargetSpot::kKey[1], TargetSpot::kKey[2], 0, 0, 0, 0, 0);
  return static_cast<uint16_t>(index + 100);
}
