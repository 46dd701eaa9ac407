#pragma once
// TargetSpot: the marker of what an extent of the player's flight attacks. A small distributed
// entity of the class table's target-spot marker class (key 1, 13, 1; never drawn) that the player's
// brain sets on the object, the aircraft moves with it every frame and the brain removes again
// (DigitalBrain::SetTargetSpot, RemoveTargetSpot). Other machines know it by its position.
//
// Its driver, TargetSpotDriver, is the view entity's master: every 2000 ms it compares the spot's
// position with the last check's, and a move below 4000 ft (summed over the axes) lets the entity
// library send an update, the velocity a token 0.001 ft/s on each axis for a move of at least
// 1 ft and 0 otherwise; a larger jump sends nothing at that check.
#include <cstdint>

#include "vortlib/entities/ViewEntity.h"
#include "vortlib/entities/VortanEntity.h"

class TargetSpot : public VortanEntity {
 public:
  // The marker class's key in the class table.
  static constexpr uint8_t kKey[3] = {1, 13, 1};

  TargetSpot();
  // A marker has nothing in the sim to wake or put to sleep.
  void Wake() override {}
  void Sleep() override {}
};

class TargetSpotDriver : public ViewEntityDriver {
 public:
  using ViewEntityDriver::ViewEntityDriver;
};

// The marker class's type (its class-table index + 100; the first entry's when the table has none).
uint16_t TargetSpotType();
