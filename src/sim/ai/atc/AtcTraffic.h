#pragma once
// What the tower reads of an aircraft, taken at once from the entity: its place, heading and
// speeds, whether it stands on the ground, and the approach speed of its flight model. The pattern
// geometry works on this view, so it can be computed for a place an aircraft is not at.
#include "vu/base/VU_ID.h"

class VortanEntity;
class VuEntity;

struct AtcTraffic {
  bool exists = false;
  VU_ID id;
  float x = 0.0f, y = 0.0f, z = 0.0f;
  float yaw = 0.0f;            // radians
  float dx = 0.0f, dy = 0.0f;  // ground velocity, ft/s
  float vt = 0.0f;             // true airspeed, ft/s
  float minSpeed = 0.0f;       // the airframe's approach (minimum) speed, knots
  float maxSpeed = 0.0f;       // its maximum speed, knots
  float groundZ = 0.0f;        // the ground elevation its airframe keeps (0 unknown)
  bool onGround = false;
  bool airplane = false;
};

// The view of an entity (exists false for null).
AtcTraffic ViewOf(const VuEntity* aircraft);
// The entity of an id, as a game entity; null when the database has none.
VortanEntity* FindTraffic(VU_ID id);
// Whether the aircraft is out of the game: gone from the database or killed (sim flag 0x800).
bool IsGoneOrKilled(VU_ID id);
